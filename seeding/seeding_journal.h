#pragma once

#include "seeding/journal_format.h"
#include "store/seeding_record.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace zestawak::seeding {

// The user's journal of written seedings, kept so that `zestawak-cli undo` can take them back.
// Every change replaces the whole file atomically (a temporary file, flushed to disk, renamed
// over the old one), so a crash at any moment leaves the old journal or the new one; changes
// by two copies of the tool at once take turns through a lock file beside it. Reading needs no
// lock. Every failure throws JournalError with a Polish text naming the file.
class SeedingJournal {
public:
    // The oldest entries go once the journal holds this many.
    static constexpr std::size_t kMaxEntries = 200;

    explicit SeedingJournal(QString path);

    // zestawak/journal.json in the user's state folder: $XDG_STATE_HOME (when an absolute
    // path), else ~/.local/state; on Windows the local application-data folder.
    static QString defaultPath();

    const QString& path() const { return path_; }

    // Oldest first; none when the file does not exist yet.
    std::vector<store::SeedingRecord> read() const;
    void append(const store::SeedingRecord& record) const;
    // Drops the entries with these ids; the others stay as they are.
    void remove(const std::vector<std::string>& ids) const;
    // append, for a seeding attempt (SeedingRequest::journal).
    std::function<void(const store::SeedingRecord&)> writer() const;

private:
    template <class Change> void update(Change&& change) const;

    QString path_;
};

// A fresh id and the local time, for a record about to be journalled.
std::string newEntryId();
std::string currentLocalTime();

} // namespace zestawak::seeding
