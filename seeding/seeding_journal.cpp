/*
 * Stores one file for each seeding, in a subfolder named by a hash of its database, and numbers
 * the files from a counter in .sequence that the databases share. The number in a file's name
 * gives the order; the counter is raised before the file is written, and listings treat a higher
 * number as a stray. A writer calls prepare (folders, permissions, older layouts), then keep, then
 * tidy, as append does. Readers first move in what an older layout left, then go by the listed
 * names, opening files only as they need them.
 */
#include "seeding/seeding_journal.h"

#include "echo/echoed.h"
#include "seeding/messages.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUuid>
#include <algorithm>
#include <map>
#include <set>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace zestawak::seeding {

namespace {

// How long a move of older layouts waits for another process that holds the lock before it fails
// as busy.
constexpr int kLockWaitMs = 5000;
// Tidying is never worth a wait: the copy that holds the lock tidies the same folder.
constexpr int kTidyLockWaitMs = 100;
// A temporary file older than this was left by a killed write, not one in progress.
constexpr qint64 kAbandonedAfterSeconds = 3600;

// Does not return, so a caller can go on after it as if the condition it checked held.
[[noreturn]] void fail(const QString& path, const std::string& why) {
    throw JournalError(journalMessage(QDir::toNativeSeparators(path).toStdString(), why));
}

const QRegularExpression& namePattern() {
    // parsedName takes the groups by position: number, database key, id, ending. The widths must
    // go with entryName, databaseKey and idInName; a name they build that fails to match here
    // would be listed as a stray.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{12})-([0-9a-f]{16})-([A-Za-z0-9_-]{1,64})\\.(json|unjournalled)$"));
    return pattern;
}

QString hashed(const std::string& text, int digits) {
    // The first `digits` hex digits of the SHA-256. toHex writes lower case, which the [0-9a-f] of
    // namePattern needs.
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
            .toHex()
            .left(digits));
}

QString databaseKey(const std::string& database) {
    // Names both the subfolder and the middle part of each file in it. Another length or hash
    // would leave the existing folders unfound.
    return hashed(database, 16);
}

// The id as it stands in a file's name: itself when it is fit for one, else a hash of it.
QString idInName(const std::string& id) {
    // A UUID without braces has 36 characters and stays as it is. An empty id, one over 40
    // characters or one with a space becomes "h" and 32 hex digits, 33 in all, so any id gives a
    // name that namePattern accepts.
    static const QRegularExpression fit(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    const QString text = QString::fromStdString(id);
    return fit.match(text).hasMatch() ? text : "h" + hashed(id, 32);
}

bool writable(const QString& folder) {
#ifdef Q_OS_WIN
    return QFileInfo(folder).isWritable();
#else
    // Creating a file in a folder needs both the write and the search right on it, hence W_OK and
    // X_OK together.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
#endif
}

std::string permissionDenied(const QString& folder) {
    return journalPermissionMessage(QDir::toNativeSeparators(folder).toStdString());
}

void requireFolderAt(const QString& folder) {
    // mkpath also succeeds when the folder is already there, so this can be called before each
    // write.
    if (!QDir().mkpath(folder)) {
        fail(folder, journalFolderMessage(QDir::toNativeSeparators(folder).toStdString()));
    }
}

// The journal's own lock; `what` says what waits for it.
void takeLock(QLockFile& lock, const QString& path, int waitMs) {
    if (lock.tryLock(waitMs)) {
        return;
    }
    // A lock file that may not be created is no matter of waiting, so it gets the folder's
    // permission message; other failures are told as a busy journal.
    if (lock.error() == QLockFile::PermissionError) {
        fail(path, permissionDenied(QFileInfo(path).absolutePath()));
    }
    fail(path, kJournalBusyMessage);
}

} // namespace

// A file's name taken apart by parsedName. `id` is the form idInName gives, perhaps a hash, so
// compare it with idInName(id) and not with a record's own id.
struct SeedingJournal::Name {
    QString file;
    std::uint64_t sequence = 0;
    QString key;
    QString id;
    bool marker = false;
};

// A folder's entries in order, and the names that are none of ours.
struct SeedingJournal::Listing {
    // Ascending by sequence; tidy and newestFirst walk it backwards to meet the newest first.
    std::vector<Name> names;
    QStringList strays;
};

namespace {

constexpr char kSequenceFile[] = ".sequence";
// Only its presence counts, the file is empty. Neither of these two names matches namePattern, so
// they are not taken for entries.
constexpr char kMovedMark[] = ".by-database";
constexpr std::uint64_t kLastSequence = 999'999'999'999; // twelve digits, always

// The reverse of parsedName. Number 42 becomes 000000000042, so the names sort as text in the
// order of their numbers. The padding widens but does not cut: a number above kLastSequence would
// give thirteen digits, which no longer parse.
QString entryName(std::uint64_t sequence, const QString& key, const QString& id, bool marker) {
    return QString("%1-%2-%3.%4")
        .arg(sequence, 12, 10, QLatin1Char('0'))
        .arg(key, id, marker ? "unjournalled" : "json");
}

std::optional<SeedingJournal::Name> parsedName(const QString& file) {
    const QRegularExpressionMatch match = namePattern().match(file);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Twelve digits cannot overflow the conversion. Whether the key is that of the folder the file
    // lies in is left to list.
    return SeedingJournal::Name{file, match.captured(1).toULongLong(), match.captured(2),
                                match.captured(3), match.captured(4) == "unjournalled"};
}

void sortBySequence(std::vector<SeedingJournal::Name>& names) {
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        // The name breaks a tie of equal numbers, so the order does not hang on how the file
        // system lists the folder.
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.file < b.file;
    });
}

std::string strayNotice(const QString& folder, const QStringList& strays) {
    if (strays.isEmpty()) {
        return {};
    }
    // Of five strays the notice names three and gives the count as five.
    constexpr qsizetype kNamed = 3;
    QStringList named = strays.mid(0, kNamed);
    for (QString& name : named) {
        name = QString::fromStdString(echo::echoed(name.toStdString()));
    }
    return journalStraysMessage(QDir::toNativeSeparators(folder).toStdString(),
                                named.join(QStringLiteral(", ")).toStdString(),
                                static_cast<std::size_t>(strays.size()));
}

} // namespace

SeedingJournal::SeedingJournal(QString path, JournalLimits limits)
    : path_(std::move(path)), limits_(limits) {
    // "journal.json" keeps its entries in "journal", and a path without that ending, "x", in
    // "x.d", so the folder cannot collide with the file. path_ itself stays the place of the
    // version-1 file and the stem of the lock's name.
    folder_ = path_.endsWith(QLatin1String(".json")) ? path_.chopped(5) : path_ + ".d";
}

QString SeedingJournal::defaultPath() {
#ifdef Q_OS_WIN
    const QString stateFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    QString stateFolder = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or empty variable is not an absolute path either, so it falls back to the home
    // folder like a relative one.
    if (!QDir::isAbsolutePath(stateFolder)) {
        stateFolder = QDir::homePath() + "/.local/state";
    }
#endif
    return stateFolder + "/zestawak/journal.json";
}

QString SeedingJournal::databaseFolder(const std::string& database) const {
    return folder_ + '/' + databaseKey(database);
}

// Above the highest written, or in another database's subfolder, a name is no entry of ours.
SeedingJournal::Listing SeedingJournal::list(const QString& folder) const {
    Listing listing;
    const QString key = QFileInfo(folder).fileName();
    // A .sequence that cannot be read stops every write (and writeProblem says why), not a read.
    std::optional<std::uint64_t> highest;
    try {
        highest = highestWritten();
    } catch (const JournalError&) {
    }
    // A folder that does not exist lists as empty, which is what a database with no seedings yet
    // looks like.
    for (const QString& file :
         QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        std::optional<Name> name = parsedName(file);
        // With .sequence at 7, a file numbered 9 is a stray. Taken as an entry it would pass for
        // the newest, and tidy would keep it before real ones. When the counter is missing or
        // unreadable, only the name and the key decide.
        if (name && name->key == key && (!highest || name->sequence <= *highest)) {
            listing.names.push_back(std::move(*name));
        } else {
            listing.strays << file;
        }
    }
    sortBySequence(listing.names);
    return listing;
}

// What .sequence holds; none when it is not there (a journal before it, or none yet).
std::optional<std::uint64_t> SeedingJournal::highestWritten() const {
    const QString file = folder_ + '/' + kSequenceFile;
    const std::optional<QByteArray> bytes = readRegularFile(file, 64);
    if (!bytes) {
        return std::nullopt;
    }
    bool ok = false;
    const std::uint64_t highest = bytes->trimmed().toULongLong(&ok);
    // Empty or garbled text is an error and not a start from 1, which would give out used numbers
    // again and mix up the order. kLastSequence itself is still valid to read; nextSequence
    // refuses to go past it.
    if (!ok || highest > kLastSequence) {
        fail(file, journalSequenceMessage(kLastSequence));
    }
    return highest;
}

// Only works the number out: until the caller writes it to .sequence, another call returns the
// same one.
std::uint64_t SeedingJournal::nextSequence() const {
    if (const std::optional<std::uint64_t> highest = highestWritten()) {
        if (*highest == kLastSequence) {
            fail(folder_ + '/' + kSequenceFile, journalSequenceMessage(kLastSequence));
        }
        return *highest + 1;
    }
    // No .sequence yet: a new journal, or one whose move was cut short (its entries are ours).
    std::uint64_t highest = 0;
    // Looks through the subfolders of all databases, since they share the counter: with 12 as the
    // highest found the next is 13, with nothing found it is 1.
    for (const QString& sub : QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& file : QDir(folder_ + '/' + sub).entryList(QDir::Files)) {
            if (const std::optional<Name> name = parsedName(file)) {
                highest = std::max(highest, name->sequence);
            }
        }
    }
    // The cap keeps the result at twelve digits even when a file already bears kLastSequence.
    return std::min(highest, kLastSequence - 1) + 1;
}

// Does the work that can be slow or be refused, so that keep has only two small files left to
// write. Creating the database's folder creates folder_ above it too.
void SeedingJournal::prepare(const std::string& database) const {
    requireRegularOrMissing(path_);
    requireRegularOrMissing(path_ + ".lock");
    const QString own = databaseFolder(database);
    if (!QDir().mkpath(own)) {
        // Climbs to the nearest folder that exists, to name the one that denies permission. The
        // root is its own parent, which ends the loop.
        QString existing = QFileInfo(own).absolutePath();
        while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).absolutePath()) {
            existing = QFileInfo(existing).absolutePath();
        }
        if (QFileInfo(existing).isDir() && !writable(existing)) {
            fail(path_, permissionDenied(existing));
        }
        fail(path_, journalFolderMessage(QDir::toNativeSeparators(own).toStdString()));
    }
    // mkpath says nothing about rights in a folder that was already there, so these are checked on
    // their own.
    if (!writable(own)) {
        fail(path_, permissionDenied(own));
    }
    if (!writable(folder_)) { // .sequence is written there
        fail(path_, permissionDenied(folder_));
    }
    moveOlderLayouts();
}

// Whether a read must move something in first: the version-1 file, or entries in the folder
// itself (looked for only until the move has been done once).
bool SeedingJournal::olderLayoutLeft() const {
    if (pathKind(path_) != PathKind::Missing) {
        return true;
    }
    // No folder means a new journal, and the mark means the move is done; both spare the listing
    // below.
    if (!QFileInfo(folder_).isDir() || pathKind(folder_ + '/' + kMovedMark) == PathKind::Regular) {
        return false;
    }
    const QStringList files = QDir(folder_).entryList(QDir::Files | QDir::NoDotAndDotDot);
    return std::any_of(files.begin(), files.end(),
                       [](const QString& file) { return parsedName(file).has_value(); });
}

void SeedingJournal::moveOlderLayouts() const {
    // The usual case, decided without the lock: nothing at the old path and the mark in place.
    if (pathKind(path_) == PathKind::Missing &&
        pathKind(folder_ + '/' + kMovedMark) == PathKind::Regular) {
        return;
    }
    QLockFile lock(path_ + ".lock");
    takeLock(lock, path_, kLockWaitMs);
    // Asked again under the lock, as another process may have finished the move during the wait.
    // The flat entries go first: migrate looks for known ids in the subfolders, and so does not
    // write an entry twice that was also lying flat.
    if (pathKind(folder_ + '/' + kMovedMark) != PathKind::Regular) {
        moveFlatEntries();
    }
    if (pathKind(path_) == PathKind::Regular) {
        migrate();
    }
}

// The entries the folder held directly, each into its database's subfolder, oldest first and
// numbered anew from 1, so that no stray number carries over. A file that does not read as an
// entry of the database its name says stays where it is. Done once: the mark says so.
void SeedingJournal::moveFlatEntries() const {
    // read can come here without prepare, so the folder may not exist yet.
    if (!QDir().mkpath(folder_)) {
        fail(path_, journalFolderMessage(QDir::toNativeSeparators(folder_).toStdString()));
    }
    std::vector<Name> flat;
    for (const QString& file : QDir(folder_).entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (std::optional<Name> name = parsedName(file)) {
            flat.push_back(std::move(*name));
        }
    }
    sortBySequence(flat);
    // A move cut short by a crash goes on after what it moved.
    std::uint64_t sequence = nextSequence();
    for (const Name& name : flat) {
        const QString from = folder_ + '/' + name.file;
        try {
            const EntryFile entry = readItem(folder_, name.file);
            const std::string& database = std::holds_alternative<store::SeedingRecord>(entry.item)
                                              ? std::get<store::SeedingRecord>(entry.item).database
                                              : std::get<UnjournalledSeeding>(entry.item).database;
            // The name alone proves nothing: the hash of the database written inside must agree
            // with the key before the file is moved there.
            if (databaseKey(database) != name.key) {
                continue;
            }
        } catch (const JournalError&) {
            continue; // not ours, or damaged: left for the referee, and said by no one
        }
        const QString sub = folder_ + '/' + name.key;
        if (!QDir().mkpath(sub) ||
            !QFile::rename(from, sub + '/' + entryName(sequence, name.key, name.id, name.marker))) {
            fail(from, journalMoveMessage(QDir::toNativeSeparators(sub).toStdString()));
        }
        ++sequence;
    }
    // `sequence` is already one past the last used: two entries numbered 1 and 2 leave 2 here. The
    // mark is written last, so a move cut short before it is taken up again with the files still
    // lying flat.
    writeFileDurably(folder_, kSequenceFile, QByteArray::number(qulonglong(sequence - 1)), {});
    writeFileDurably(folder_, kMovedMark, QByteArray(), {});
}

void SeedingJournal::migrate() const {
    const std::optional<QByteArray> bytes = readRegularFile(path_, limits_.maxOldJournalBytes);
    if (!bytes) {
        return; // another copy moved it meanwhile
    }
    std::vector<store::SeedingRecord> entries;
    try {
        // Read as a whole before anything is written, so a damaged file moves nothing and stays
        // where it is.
        entries = readJournal(*bytes);
    } catch (const JournalError& error) {
        fail(path_, journalDamagedMessage(error.what()));
    }
    // A move cut short by a crash is taken up again without doubling what it wrote.
    std::set<QString> moved;
    for (const QString& sub : QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const Name& name : list(folder_ + '/' + sub).names) {
            moved.insert(name.id);
        }
    }
    std::uint64_t sequence = nextSequence();
    for (const store::SeedingRecord& entry : entries) {
        // insert reports false for an id already in a subfolder or met earlier in this file, and
        // that entry is passed over.
        if (moved.insert(idInName(entry.id)).second) {
            const QString key = databaseKey(entry.database);
            requireFolderAt(folder_ + '/' + key);
            // The counter goes before the entry here too, for the reason given by the order in
            // writeItem.
            writeFileDurably(folder_, kSequenceFile, QByteArray::number(qulonglong(sequence)), {});
            writeFileDurably(folder_ + '/' + key,
                             entryName(sequence++, key, idInName(entry.id), false),
                             writeEntry(entry), {});
        }
    }
    // Removed only once the entries are written. If that fails, the next attempt finds their ids
    // and does not write them again.
    if (!QFile::remove(path_)) {
        fail(path_, journalMovedButKeptMessage(QDir::toNativeSeparators(folder_).toStdString()));
    }
}

// Under the round's locks: .sequence read and written one higher, then the file; no listing.
void SeedingJournal::writeItem(const std::string& database, const std::string& id, bool marker,
                               const QByteArray& bytes) const {
    const QString own = databaseFolder(database);
    requireFolderAt(own);
    const std::uint64_t sequence = nextSequence();
    // From 41, the counter becomes 42 and then the file 000000000042-... is written. A failure
    // between the two only leaves a gap. The other way round it would leave a file above the
    // counter, which list calls a stray, and 42 would be given out twice.
    writeFileDurably(folder_, kSequenceFile, QByteArray::number(qulonglong(sequence)), {});
    writeFileDurably(own, entryName(sequence, databaseKey(database), idInName(id), marker), bytes,
                     observer_);
}

void SeedingJournal::keep(const store::SeedingRecord& record) const {
    const QByteArray bytes = writeEntry(record);
    // Checked before writeItem, so an entry too big uses up no number. readItem reads with the
    // same limit, so what is kept here is not too long to be read back.
    if (bytes.size() > limits_.maxEntryBytes) {
        fail(folder_, journalEntryTooBigMessage(bytes.size(), limits_.maxEntryBytes));
    }
    writeItem(record.database, record.id, false, bytes);
}

void SeedingJournal::markUnjournalled(const UnjournalledSeeding& seeding) const {
    // A marker takes its number from the same counter as the entries, so newestFirst returns it at
    // its place among them.
    writeItem(seeding.database, newEntryId(), true, writeMarker(seeding));
}

// Tells in advance what would keep a write from working, as text and without throwing. It creates
// and changes nothing.
std::optional<std::string> SeedingJournal::writeProblem(const std::string& database) const {
    try {
        // Called only for what it throws; the number is dropped and .sequence stays as it was.
        nextSequence();
    } catch (const JournalError& error) {
        return error.what();
    }
    const QString own = databaseFolder(database);
    // Before a database's first seeding its folder is missing, so the parent is asked. With
    // neither there, the rights are not checked and the space is that of the folder holding path_.
    const QString existing = QFileInfo::exists(own) ? own : folder_;
    if (QFileInfo::exists(existing) && !writable(existing)) {
        return journalMessage(QDir::toNativeSeparators(path_).toStdString(),
                              permissionDenied(existing));
    }
    const QStorageInfo storage(QFileInfo::exists(existing) ? existing
                                                           : QFileInfo(path_).absolutePath());
    constexpr qint64 kRoomForAnEntry = 1 << 20;
    // Less than 1 MiB free counts as full. A size the system cannot tell is no problem to report.
    if (storage.isValid() && storage.bytesAvailable() >= 0 &&
        storage.bytesAvailable() < kRoomForAnEntry) {
        return journalMessage(QDir::toNativeSeparators(path_).toStdString(),
                              kJournalDiskFullMessage);
    }
    return std::nullopt;
}

std::string SeedingJournal::tidy(const std::string& database) const {
    // Something other than a plain file at the lock's path makes tidy give up quietly, as does a
    // lock held elsewhere: the seeding is already written by then.
    if (pathKind(path_ + ".lock") != PathKind::Regular &&
        pathKind(path_ + ".lock") != PathKind::Missing) {
        return {};
    }
    QLockFile lock(path_ + ".lock");
    if (!lock.tryLock(kTidyLockWaitMs)) {
        return {};
    }
    const QString own = databaseFolder(database);
    const QDateTime abandoned = QDateTime::currentDateTimeUtc().addSecs(-kAbandonedAfterSeconds);
    for (const QFileInfo& info :
         QDir(own).entryInfoList({QString(kTemporaryPrefix) + '*'}, QDir::Files | QDir::Hidden)) {
        // keep does not take this lock, so a fresh temporary file may belong to a write going on
        // now; only the age tells them apart.
        if (info.lastModified().toUTC() < abandoned) {
            QFile::remove(info.absoluteFilePath());
        }
    }
    const Listing listing = list(own);
    std::size_t kept = 0;
    std::int64_t bytes = 0;
    for (auto name = listing.names.rbegin(); name != listing.names.rend(); ++name) {
        const QString file = own + '/' + name->file;
        const std::int64_t size = QFileInfo(file).size();
        // The newest stays even if it alone exceeds maxBytes, as long as maxEntries is not 0. With
        // a limit of 100 and sizes 60, 50 and 30 from the newest, 60 stays, 50 would make 110 and
        // goes, and 30 makes 90 and stays. Strays are not in this list, so they are not deleted.
        if (kept < limits_.maxEntries && (kept == 0 || bytes + size <= limits_.maxBytes)) {
            ++kept;
            bytes += size;
        } else {
            QFile::remove(file);
        }
    }
    return strayNotice(own, listing.strays);
}

void SeedingJournal::append(const store::SeedingRecord& record) const {
    prepare(record.database);
    keep(record);
    tidy(record.database);
}

std::function<void(const store::SeedingRecord&)> SeedingJournal::writer() const {
    // The lambda holds its own copy of the journal and may outlive this object. It only keeps:
    // prepare must have run before, and tidy is left to the caller.
    return [journal = *this](const store::SeedingRecord& record) { journal.keep(record); };
}

EntryFile SeedingJournal::readItem(const QString& folder, const QString& name) const {
    const QString file = folder + '/' + name;
    const std::optional<QByteArray> bytes = readRegularFile(file, limits_.maxEntryBytes);
    // Reading takes no lock, so a tidy or a removal elsewhere can delete a file after it was
    // listed. That is an error here, not an entry skipped.
    if (!bytes) {
        fail(file, kJournalEntryVanishedMessage);
    }
    try {
        return readCheckedEntryFile(*bytes);
    } catch (const JournalError& error) {
        fail(file, journalEntryDamagedMessage(error.what()));
    }
}

std::vector<store::SeedingRecord> SeedingJournal::read() const {
    if (olderLayoutLeft()) {
        moveOlderLayouts();
    }
    std::vector<std::pair<Name, QString>> all;
    for (const QString& sub : QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The loop keeps the temporary Listing alive while it runs, so its names can be moved out.
        for (Name& name : list(folder_ + '/' + sub).names) {
            all.emplace_back(std::move(name), folder_ + '/' + sub);
        }
    }
    // Each subfolder is sorted already, but the shared counter lets the seedings of all databases
    // be put in one order.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.first.sequence != b.first.sequence ? a.first.sequence < b.first.sequence
                                                    : a.first.file < b.first.file;
    });
    std::vector<store::SeedingRecord> entries;
    for (const auto& [name, folder] : all) {
        // Markers are passed over without being opened. One entry that cannot be read fails the
        // whole call, unlike newestFirst, which opens a file only when asked for it.
        if (!name.marker) {
            entries.push_back(std::get<store::SeedingRecord>(readItem(folder, name.file).item));
        }
    }
    return entries;
}

// Keeps a pointer to the journal, which must outlive this object.
SeedingJournal::NewestFirst::NewestFirst(const SeedingJournal& journal, QString folder,
                                         std::vector<QString> names, std::string notice)
    : journal_(&journal), folder_(std::move(folder)), names_(std::move(names)),
      notice_(std::move(notice)) {}

std::optional<SeedingJournal::Item> SeedingJournal::NewestFirst::next() {
    if (at_ == names_.size()) {
        return std::nullopt;
    }
    // at_ moves on before the file is read. If readItem throws, lastFile names the file at fault,
    // the next call goes on to the older one, and lastChecksum_ is still that of the last file
    // read well.
    EntryFile file = journal_->readItem(folder_, names_[at_++]);
    lastChecksum_ = file.checksum;
    return std::move(file.item);
}

QString SeedingJournal::NewestFirst::lastFile() const {
    return at_ == 0 ? QString() : folder_ + '/' + names_[at_ - 1];
}

SeedingJournal::NewestFirst SeedingJournal::newestFirst(const std::string& database) const {
    // prepare runs only when something is left to move, so an ordinary read creates no folder and
    // needs no right to write.
    if (olderLayoutLeft()) {
        prepare(database);
    }
    const QString own = databaseFolder(database);
    const Listing listing = list(own);
    std::vector<QString> files;
    for (auto name = listing.names.rbegin(); name != listing.names.rend(); ++name) {
        files.push_back(name->file);
    }
    return NewestFirst(*this, own, std::move(files), strayNotice(own, listing.strays));
}

void SeedingJournal::removeIn(const QString& folder, const std::vector<std::string>& ids) const {
    std::set<QString> named;
    for (const std::string& id : ids) {
        // Hashed the same way as when written, so an id unfit for a file name is found as well.
        named.insert(idInName(id));
    }
    for (const Name& name : list(folder).names) {
        // Markers stay. An id with no file is passed over in silence.
        if (!name.marker && named.count(name.id) != 0) {
            const QString file = folder + '/' + name.file;
            // A file already gone counts as removed; only one that is still there is a failure.
            if (!QFile::remove(file) && QFileInfo::exists(file)) {
                fail(file, kJournalEntryNotRemovedMessage);
            }
        }
    }
}

void SeedingJournal::remove(const std::string& database,
                            const std::vector<std::string>& ids) const {
    removeIn(databaseFolder(database), ids);
}

void SeedingJournal::remove(const std::vector<std::string>& ids) const {
    for (const QString& sub : QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        removeIn(folder_ + '/' + sub, ids);
    }
}

QString journalDatabaseKey(const std::string& database) {
    return databaseKey(database);
}

std::string newEntryId() {
    // 36 characters of hex digits and hyphens, which idInName takes over unchanged.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

std::string currentLocalTime() {
    // Local time without a zone. The journal's order comes from the sequence numbers, so a clock
    // set back does not disturb it.
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

} // namespace zestawak::seeding
