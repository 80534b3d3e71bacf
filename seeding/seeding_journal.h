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
// A folder with a subfolder per database (its key, a hash of the database's name), one file per
// entry, named "<sequence>-<database key>-<id>.json" (a marker of a seeding written without its
// entry ends in ".unjournalled" instead): the sequence, twelve digits, orders them, and
// ".sequence" in the folder holds the highest the journal wrote. A seeding and an undo touch
// only their own database's subfolder, and a seeding lists nothing with the round's rows locked:
// there it reads ".sequence", writes it one higher and then its own entry, each durably
// (journal_files.h), so a crash leaves the folder readable and the entry whole or absent. A
// name that does not fit, or whose number is above the highest written, is no entry of ours:
// it is skipped, and the command that met it says so (`notice`). Everything else happens
// outside the locked write, under a lock file of the journal's own, so that two copies of the
// tool take turns and never prune what the other just wrote: moving the older layouts in, once
// (the version-1 file `path`, then the entries the folder held directly, each checked and
// renumbered in order), and pruning a database's entries to the newest kMaxEntries within
// kMaxBytes. Every failure throws JournalError with a Polish text naming the file or folder.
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
    // The subfolder of one database's entries.
    QString databaseFolder(const std::string& database) const;

    // Before a seeding's write, outside its locks: the older layouts moved in, the database's
    // subfolder made and writable. A seeding whose journal cannot be prepared is not journalled.
    void prepare(const std::string& database) const;
    // Under the round's locks: this entry alone, durably, newest of all.
    void keep(const store::SeedingRecord& record) const;
    // After the commit: prunes the database's entries and clears what killed writes left; what
    // it skipped, for the command to say (empty: nothing). Gives up quietly when another copy
    // holds the journal's lock (it tidies the same).
    std::string tidy(const std::string& database) const;
    // After the commit of a seeding that `keep` could not journal: its marker.
    void markUnjournalled(const UnjournalledSeeding& seeding) const;
    // prepare, keep and tidy.
    void append(const store::SeedingRecord& record) const;
    // keep, for a seeding attempt (runSeedingAttempt's JournalWriter).
    std::function<void(const store::SeedingRecord&)> writer() const;
    // Why nothing could be journalled now (the database's subfolder cannot be written, the disk
    // is full); none when it could.
    std::optional<std::string> writeProblem(const std::string& database) const;

    // Every entry of every database, oldest first; none without a journal.
    std::vector<store::SeedingRecord> read() const;

    // One database's entries and markers, newest first, read one file at a time.
    using Item = std::variant<store::SeedingRecord, UnjournalledSeeding>;
    class NewestFirst {
    public:
        std::optional<Item> next();
        // Of the item next() gave last: its file, and whether its checksum matched.
        QString lastFile() const;
        Checksum lastChecksum() const { return lastChecksum_; }
        // The files of the subfolder that are no entries of ours, said once (empty: none).
        const std::string& notice() const { return notice_; }

    private:
        friend class SeedingJournal;
        NewestFirst(const SeedingJournal& journal, QString folder, std::vector<QString> names,
                    std::string notice);
        const SeedingJournal* journal_;
        QString folder_;
        std::vector<QString> names_;
        std::string notice_;
        std::size_t at_ = 0;
        Checksum lastChecksum_ = Checksum::Absent;
    };
    NewestFirst newestFirst(const std::string& database) const;

    // Drops one database's entries with these ids; the others stay as they are.
    void remove(const std::string& database, const std::vector<std::string>& ids) const;
    // The same in every database's subfolder.
    void remove(const std::vector<std::string>& ids) const;

    // A test's view of keep's steps, to stop the program after one as a kill would.
    void setStepObserver(std::function<void(WriteStep)> observer) {
        observer_ = std::move(observer);
    }

    // What a file's name says, and a folder's names in order with those that are none of ours.
    struct Name;
    struct Listing;

private:
    Listing list(const QString& folder) const;
    std::optional<std::uint64_t> highestWritten() const;
    std::uint64_t nextSequence() const;
    EntryFile readItem(const QString& folder, const QString& name) const;
    bool olderLayoutLeft() const;
    void moveOlderLayouts() const;
    void migrate() const;
    void moveFlatEntries() const;
    void writeItem(const std::string& database, const std::string& id, bool marker,
                   const QByteArray& bytes) const;
    void removeIn(const QString& folder, const std::vector<std::string>& ids) const;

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
