#include "seeding/seeding_journal.h"

#include "seeding/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

namespace zestawak::seeding {

namespace {

constexpr int kLockWaitMs = 5000;

[[noreturn]] void fail(const QString& path, const std::string& why) {
    throw JournalError(journalMessage(QDir::toNativeSeparators(path).toStdString(), why));
}

} // namespace

SeedingJournal::SeedingJournal(QString path) : path_(std::move(path)) {}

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

std::vector<store::SeedingRecord> SeedingJournal::read() const {
    QFile file(path_);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path_, journalUnreadableMessage(file.errorString().toStdString()));
    }
    try {
        return readJournal(file.readAll());
    } catch (const JournalError& error) {
        fail(path_, journalDamagedMessage(error.what()));
    }
}

template <class Change> void SeedingJournal::update(Change&& change) const {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath())) {
        fail(path_,
             journalFolderMessage(QDir::toNativeSeparators(info.absolutePath()).toStdString()));
    }
    QLockFile lock(path_ + ".lock");
    if (!lock.tryLock(kLockWaitMs)) {
        fail(path_, kJournalBusyMessage);
    }
    std::vector<store::SeedingRecord> entries = read();
    change(entries);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(path_, journalUnwritableMessage(file.errorString().toStdString()));
    }
    const QByteArray bytes = writeJournal(entries);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        fail(path_, journalUnwritableMessage(file.errorString().toStdString()));
    }
}

void SeedingJournal::append(const store::SeedingRecord& record) const {
    update([&](std::vector<store::SeedingRecord>& entries) {
        entries.push_back(record);
        if (entries.size() > kMaxEntries) {
            entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(
                                                                 entries.size() - kMaxEntries));
        }
    });
}

void SeedingJournal::remove(const std::vector<std::string>& ids) const {
    update([&](std::vector<store::SeedingRecord>& entries) {
        std::erase_if(entries, [&](const store::SeedingRecord& record) {
            return std::find(ids.begin(), ids.end(), record.id) != ids.end();
        });
    });
}

std::function<void(const store::SeedingRecord&)> SeedingJournal::writer() const {
    return [journal = *this](const store::SeedingRecord& record) { journal.append(record); };
}

std::string newEntryId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

std::string currentLocalTime() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

} // namespace zestawak::seeding
