#include "seeding/seeding_journal.h"

#include "seeding/messages.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <map>
#include <set>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace zestawak::seeding {

namespace {

constexpr int kLockWaitMs = 5000;
// Tidying is never worth a wait: the copy that holds the lock tidies the same folder.
constexpr int kTidyLockWaitMs = 100;
// A temporary file older than this was left by a killed write, not one in progress.
constexpr qint64 kAbandonedAfterSeconds = 3600;

[[noreturn]] void fail(const QString& path, const std::string& why) {
    throw JournalError(journalMessage(QDir::toNativeSeparators(path).toStdString(), why));
}

const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{12})-([0-9a-f]{16})-([A-Za-z0-9_-]{1,64})\\.(json|unjournalled)$"));
    return pattern;
}

QString hashed(const std::string& text, int digits) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
            .toHex()
            .left(digits));
}

// The id as it stands in a file's name: itself when it is fit for one, else a hash of it.
QString idInName(const std::string& id) {
    static const QRegularExpression fit(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    const QString text = QString::fromStdString(id);
    return fit.match(text).hasMatch() ? text : "h" + hashed(id, 32);
}

bool writable(const QString& folder) {
#ifdef Q_OS_WIN
    return QFileInfo(folder).isWritable();
#else
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
#endif
}

std::string permissionDenied(const QString& folder) {
    return "brak uprawnień do zapisu w folderze " + QDir::toNativeSeparators(folder).toStdString() +
           ". Proszę nadać temu użytkownikowi prawo zapisu w nim (albo wskazać inny folder "
           "stanu w XDG_STATE_HOME)";
}

// The journal's own lock; `what` says what waits for it.
void takeLock(QLockFile& lock, const QString& path, int waitMs) {
    if (lock.tryLock(waitMs)) {
        return;
    }
    if (lock.error() == QLockFile::PermissionError) {
        fail(path, permissionDenied(QFileInfo(path).absolutePath()));
    }
    fail(path, "jest zajęty przez inną kopię programu");
}

} // namespace

struct SeedingJournal::Name {
    QString file;
    std::uint64_t sequence = 0;
    QString key;
    QString id;
    bool marker = false;
};

SeedingJournal::SeedingJournal(QString path, JournalLimits limits)
    : path_(std::move(path)), limits_(limits) {
    folder_ = path_.endsWith(QLatin1String(".json")) ? path_.chopped(5) : path_ + ".d";
}

QString SeedingJournal::defaultPath() {
#ifdef Q_OS_WIN
    const QString stateFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    QString stateFolder = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(stateFolder)) {
        stateFolder = QDir::homePath() + "/.local/state";
    }
#endif
    return stateFolder + "/zestawak/journal.json";
}

std::vector<SeedingJournal::Name> SeedingJournal::names() const {
    std::vector<Name> found;
    const QStringList files =
        QDir(folder_).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& file : files) {
        const QRegularExpressionMatch match = namePattern().match(file);
        if (match.hasMatch()) {
            found.push_back(Name{file, match.captured(1).toULongLong(), match.captured(2),
                                 match.captured(3), match.captured(4) == "unjournalled"});
        }
    }
    std::sort(found.begin(), found.end(), [](const Name& a, const Name& b) {
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.file < b.file;
    });
    return found;
}

void SeedingJournal::requireFolder() const {
    if (!QDir().mkpath(folder_)) {
        fail(path_,
             "nie można utworzyć folderu " + QDir::toNativeSeparators(folder_).toStdString());
    }
}

void SeedingJournal::prepare() const {
    requireRegularOrMissing(path_);
    requireRegularOrMissing(path_ + ".lock");
    if (!QDir().mkpath(folder_)) {
        QString existing = QFileInfo(folder_).absolutePath();
        while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).absolutePath()) {
            existing = QFileInfo(existing).absolutePath();
        }
        if (QFileInfo(existing).isDir() && !writable(existing)) {
            fail(path_, permissionDenied(existing));
        }
        fail(path_,
             "nie można utworzyć folderu " + QDir::toNativeSeparators(folder_).toStdString());
    }
    if (!writable(folder_)) {
        fail(path_, permissionDenied(folder_));
    }
    if (pathKind(path_) == PathKind::Regular) {
        migrate();
    }
}

void SeedingJournal::migrate() const {
    QLockFile lock(path_ + ".lock");
    takeLock(lock, path_, kLockWaitMs);
    const std::optional<QByteArray> bytes = readRegularFile(path_, limits_.maxOldJournalBytes);
    if (!bytes) {
        return; // another copy moved it meanwhile
    }
    std::vector<store::SeedingRecord> entries;
    try {
        entries = readJournal(*bytes);
    } catch (const JournalError& error) {
        fail(path_, journalDamagedMessage(error.what()));
    }
    // A move cut short by a crash is taken up again without doubling what it wrote.
    std::set<QString> moved;
    std::uint64_t sequence = 1;
    for (const Name& name : names()) {
        moved.insert(name.id);
        sequence = std::max(sequence, name.sequence + 1);
    }
    for (const store::SeedingRecord& entry : entries) {
        if (moved.insert(idInName(entry.id)).second) {
            writeFileDurably(folder_,
                             QString("%1-%2-%3.json")
                                 .arg(sequence++, 12, 10, QLatin1Char('0'))
                                 .arg(journalDatabaseKey(entry.database), idInName(entry.id)),
                             writeEntry(entry), {});
        }
    }
    if (!QFile::remove(path_)) {
        fail(path_, "przeniesiono go do folderu " +
                        QDir::toNativeSeparators(folder_).toStdString() +
                        ", ale nie można go usunąć; proszę go usunąć");
    }
}

void SeedingJournal::writeItem(const QString& key, const std::string& id, bool marker,
                               const QByteArray& bytes) const {
    requireFolder();
    const std::vector<Name> existing = names();
    const std::uint64_t sequence = existing.empty() ? 1 : existing.back().sequence + 1;
    writeFileDurably(folder_,
                     QString("%1-%2-%3.%4")
                         .arg(sequence, 12, 10, QLatin1Char('0'))
                         .arg(key, idInName(id), marker ? "unjournalled" : "json"),
                     bytes, observer_);
}

void SeedingJournal::keep(const store::SeedingRecord& record) const {
    const QByteArray bytes = writeEntry(record);
    if (bytes.size() > limits_.maxEntryBytes) {
        fail(folder_, "wpis tego rozstawienia ma " + std::to_string(bytes.size() >> 20) +
                          " MB, więcej niż " + std::to_string(limits_.maxEntryBytes >> 20) +
                          " MB, które dziennik przyjmuje");
    }
    writeItem(journalDatabaseKey(record.database), record.id, false, bytes);
}

void SeedingJournal::markUnjournalled(const UnjournalledSeeding& seeding) const {
    writeItem(journalDatabaseKey(seeding.database), newEntryId(), true, writeMarker(seeding));
}

void SeedingJournal::tidy() const {
    if (pathKind(path_ + ".lock") != PathKind::Regular &&
        pathKind(path_ + ".lock") != PathKind::Missing) {
        return;
    }
    QLockFile lock(path_ + ".lock");
    if (!lock.tryLock(kTidyLockWaitMs)) {
        return;
    }
    const QDir folder(folder_);
    const QDateTime abandoned = QDateTime::currentDateTimeUtc().addSecs(-kAbandonedAfterSeconds);
    for (const QFileInfo& info :
         folder.entryInfoList({QString(kTemporaryPrefix) + '*'}, QDir::Files | QDir::Hidden)) {
        if (info.lastModified().toUTC() < abandoned) {
            QFile::remove(info.absoluteFilePath());
        }
    }
    std::map<QString, std::vector<Name>> byDatabase;
    for (Name& name : names()) {
        byDatabase[name.key].push_back(std::move(name));
    }
    for (auto& [key, group] : byDatabase) {
        std::size_t kept = 0;
        std::int64_t bytes = 0;
        for (auto name = group.rbegin(); name != group.rend(); ++name) {
            const QString file = folder_ + '/' + name->file;
            const std::int64_t size = QFileInfo(file).size();
            if (kept < limits_.maxEntries && (kept == 0 || bytes + size <= limits_.maxBytes)) {
                ++kept;
                bytes += size;
            } else {
                QFile::remove(file);
            }
        }
    }
}

void SeedingJournal::append(const store::SeedingRecord& record) const {
    prepare();
    keep(record);
    tidy();
}

std::function<void(const store::SeedingRecord&)> SeedingJournal::writer() const {
    return [journal = *this](const store::SeedingRecord& record) { journal.keep(record); };
}

SeedingJournal::Item SeedingJournal::readItem(const QString& name) const {
    const QString file = folder_ + '/' + name;
    const std::optional<QByteArray> bytes = readRegularFile(file, limits_.maxEntryBytes);
    if (!bytes) {
        fail(file, "zniknął w czasie czytania dziennika (zmieniła go inna kopia programu); "
                   "proszę spróbować ponownie");
    }
    try {
        return readEntryFile(*bytes);
    } catch (const JournalError& error) {
        fail(file, std::string("jest uszkodzony: ") + error.what() +
                       ". Proszę go przenieść lub usunąć; rozstawienia w nim zapisanego nie da "
                       "się wtedy cofnąć.");
    }
}

std::vector<store::SeedingRecord> SeedingJournal::read() const {
    if (pathKind(path_) != PathKind::Missing) {
        prepare();
    }
    std::vector<store::SeedingRecord> entries;
    for (const Name& name : names()) {
        if (!name.marker) {
            entries.push_back(std::get<store::SeedingRecord>(readItem(name.file)));
        }
    }
    return entries;
}

SeedingJournal::NewestFirst::NewestFirst(const SeedingJournal& journal, std::vector<QString> names)
    : journal_(&journal), names_(std::move(names)) {}

std::optional<SeedingJournal::Item> SeedingJournal::NewestFirst::next() {
    if (at_ == names_.size()) {
        return std::nullopt;
    }
    return journal_->readItem(names_[at_++]);
}

SeedingJournal::NewestFirst SeedingJournal::newestFirst(const std::string& database) const {
    if (pathKind(path_) != PathKind::Missing) {
        prepare();
    }
    const QString key = journalDatabaseKey(database);
    std::vector<QString> files;
    const std::vector<Name> all = names();
    for (auto name = all.rbegin(); name != all.rend(); ++name) {
        if (name->key == key) {
            files.push_back(name->file);
        }
    }
    return NewestFirst(*this, std::move(files));
}

void SeedingJournal::remove(const std::vector<std::string>& ids) const {
    std::set<QString> named;
    for (const std::string& id : ids) {
        named.insert(idInName(id));
    }
    for (const Name& name : names()) {
        if (!name.marker && named.count(name.id) != 0) {
            const QString file = folder_ + '/' + name.file;
            if (!QFile::remove(file) && QFileInfo::exists(file)) {
                fail(file, "nie można go usunąć");
            }
        }
    }
}

QString journalDatabaseKey(const std::string& database) {
    return hashed(database, 16);
}

std::string newEntryId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

std::string currentLocalTime() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

} // namespace zestawak::seeding
