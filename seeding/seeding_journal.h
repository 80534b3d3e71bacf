#pragma once

#include "seeding/journal_files.h"
#include "seeding/journal_format.h"
#include "store/seeding_record.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zestawak::seeding {

// How much the journal keeps and reads.
struct JournalLimits {
    std::size_t maxEntries = 200;                // per database
    std::int64_t maxBytes = 64ll << 20;          // per database, the newest entry always kept
    std::int64_t maxEntryBytes = 16ll << 20;     // one entry; a bigger one is not journalled
    std::int64_t maxOldJournalBytes = 1ll << 30; // the version-1 file, read once
};

// The user's journal of written seedings, kept so that an undo, in a window or on the command line,
// can take them back.
//
// A folder with one file per entry, named "<sequence>-<database key>-<id>.json" (a marker of a
// seeding written without its entry ends in ".unjournalled" instead): the sequence, twelve
// digits, orders them, the key (a hash of the database's name) lets an undo read only the
// files of its own database, newest first, and no more of them than it needs. A seeding writes
// only its own entry, with the round's rows locked; each file is written durably
// (journal_files.h), so a crash leaves the folder readable and the entry whole or absent.
// Everything else happens outside the locked write: moving the journal of version 1 (one file,
// `path`) into the folder, once, and pruning each database's entries to the newest
// kMaxEntries within kMaxBytes, both under a lock file of the journal's own, so that two copies
// of the tool take turns and never prune what the other just wrote. Every failure throws
// JournalError with a Polish text naming the file or folder.
class SeedingJournal {
public:
    using Limits = JournalLimits;
    static constexpr std::size_t kMaxEntries = JournalLimits{}.maxEntries;
    static constexpr std::int64_t kMaxBytes = JournalLimits{}.maxBytes;

    // `path`: the journal of version 1 (journal.json); the entries are kept in the folder of
    // the same name without ".json" (journal).
    explicit SeedingJournal(QString path, JournalLimits limits = {});

    // zestawak/journal.json in the user's state folder: $XDG_STATE_HOME (when an absolute
    // path), else ~/.local/state; on Windows the local application-data folder.
    static QString defaultPath();

    const QString& path() const { return path_; }
    const QString& folder() const { return folder_; }

    // Before a seeding's write, outside its locks: the folder made and writable, the journal of
    // version 1 moved in. A seeding whose journal cannot be prepared is not journalled.
    void prepare() const;
    // Under the round's locks: this entry alone, durably, newest of all.
    void keep(const store::SeedingRecord& record) const;
    // After the commit: prunes each database's entries and clears what killed writes left.
    // Gives up quietly when another copy holds the journal's lock (it tidies the same).
    void tidy() const;
    // After the commit of a seeding that `keep` could not journal: its marker.
    void markUnjournalled(const UnjournalledSeeding& seeding) const;
    // prepare, keep and tidy.
    void append(const store::SeedingRecord& record) const;
    // keep, for a seeding attempt (runSeedingAttempt's JournalWriter).
    std::function<void(const store::SeedingRecord&)> writer() const;

    // Every entry, oldest first (the version-1 file moved in first); none without a journal.
    std::vector<store::SeedingRecord> read() const;

    // One database's entries and markers, newest first, read one file at a time.
    using Item = std::variant<store::SeedingRecord, UnjournalledSeeding>;
    class NewestFirst {
    public:
        std::optional<Item> next();

    private:
        friend class SeedingJournal;
        NewestFirst(const SeedingJournal& journal, std::vector<QString> names);
        const SeedingJournal* journal_;
        std::vector<QString> names_;
        std::size_t at_ = 0;
    };
    NewestFirst newestFirst(const std::string& database) const;

    // Drops the entries with these ids; the others stay as they are.
    void remove(const std::vector<std::string>& ids) const;

    // A test's view of keep's steps, to stop the program after one as a kill would.
    void setStepObserver(std::function<void(WriteStep)> observer) {
        observer_ = std::move(observer);
    }

private:
    struct Name;
    std::vector<Name> names() const;
    Item readItem(const QString& name) const;
    void requireFolder() const;
    void migrate() const;
    void writeItem(const QString& key, const std::string& id, bool marker,
                   const QByteArray& bytes) const;

    QString path_;
    QString folder_;
    JournalLimits limits_;
    std::function<void(WriteStep)> observer_;
};

// The database's key in the journal's file names (a hash of its name); other files of ours kept
// per database are named by it too.
QString journalDatabaseKey(const std::string& database);

// A fresh id and the local time, for a record about to be journalled.
std::string newEntryId();
std::string currentLocalTime();

} // namespace zestawak::seeding
