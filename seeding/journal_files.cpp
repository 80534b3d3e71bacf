/*
 * Reads and writes whole files for the journal, with one branch for Windows and one for POSIX
 * systems. Reading opens the path first and then checks what was opened, its size and the growth
 * during the read, except on Windows, where the kind is looked up before opening. Writing goes
 * through a temporary file that takes the target's name only once its bytes are on disk. Failures
 * end in an exception that names the path, while a missing file is an ordinary result of reading.
 */
#include "seeding/journal_files.h"

#include "seeding/journal_format.h"
#include "seeding/messages.h"
#include "settings/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <string>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zestawak::seeding {

namespace {

[[noreturn]] void fail(const QString& path, const std::string& why) {
    throw JournalError(journalMessage(QDir::toNativeSeparators(path).toStdString(), why));
}

#ifndef Q_OS_WIN

std::string systemError(int number) {
    return settings::systemErrorReason(number);
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // The number is forgotten before closing, so the destructor cannot close it a second time,
    // when it might already belong to another open file. The result matters because some write
    // errors show up only at close.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The new name is recorded in the folder, not in the file, so syncing the file alone would not
// make a rename survive a crash.
void syncFolder(const QString& folder) {
    const Descriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        fail(folder, journalFolderUnsyncedMessage(systemError(errno)));
    }
}

#endif

} // namespace

PathKind pathKind(const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    return !info.exists() ? PathKind::Missing : info.isFile() ? PathKind::Regular : PathKind::Other;
#else
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // ENOTDIR means that a part of the path is not a folder, so nothing can be there; a link
        // to a missing target gives ENOENT. Other errors, such as a folder that may not be
        // searched, count as Other, so requireRegularOrMissing refuses the path instead of taking
        // it for free.
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Other;
    }
    return S_ISREG(status.st_mode) ? PathKind::Regular : PathKind::Other;
#endif
}

void requireRegularOrMissing(const QString& path) {
    if (pathKind(path) == PathKind::Other) {
        fail(path, kJournalNotRegularMessage);
    }
}

std::optional<QByteArray> readRegularFile(const QString& path, std::int64_t maxBytes) {
    const std::string tooBig = journalTooBigMessage(maxBytes);
#ifdef Q_OS_WIN
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Missing) {
        return std::nullopt;
    }
    if (kind == PathKind::Other) {
        fail(path, kJournalNotRegularMessage);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path, journalUnreadableMessage(settings::fileReadReason(path, file.error())));
    }
    if (file.size() > maxBytes) {
        fail(path, tooBig);
    }
    // One byte over the limit is asked for, so that a file that grew after the size check is
    // noticed and not cut short.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        fail(path, tooBig);
    }
    return bytes;
#else
    // Non-blocking, so that a FIFO put in the journal's place is seen before any wait.
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        if (errno == ENXIO) { // a socket
            fail(path, kJournalNotRegularMessage);
        }
        fail(path, journalUnreadableMessage(systemError(errno)));
    }
    struct stat status {};
    // The open descriptor is asked, not the path, so the kind and size belong to the very file
    // that is read even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &status) != 0) {
        fail(path, journalUnreadableMessage(systemError(errno)));
    }
    if (!S_ISREG(status.st_mode)) {
        fail(path, kJournalNotRegularMessage);
    }
    if (status.st_size > maxBytes) {
        fail(path, tooBig);
    }
    QByteArray bytes;
    // The spare byte lets an unchanged file end without growing the buffer: 100 bytes get room for
    // 101, the first read may bring 100 and the next brings 0. An empty file gives empty bytes,
    // not none.
    bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled,
                                   static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(path, journalUnreadableMessage(systemError(errno)));
        }
        if (got == 0) {
            break;
        }
        filled += got;
        if (filled == bytes.size()) { // it grew while being read
            if (filled > maxBytes) {
                fail(path, tooBig);
            }
            // Room doubles but stops one byte over the limit. With a limit of 150, a full buffer
            // of 101 grows to 151, not 202, and filling all 151 proves the file too big.
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, maxBytes + 1));
        }
    }
    bytes.resize(filled);
    return bytes;
#endif
}

void writeFileDurably(const QString& folder, const QString& name, const QByteArray& bytes,
                      const std::function<void(WriteStep)>& afterStep) {
    const auto step = [&](WriteStep done) {
        // Calling an empty std::function would throw, so the test is made here once for all steps.
        if (afterStep) {
            afterStep(done);
        }
    };
    const QString target = folder + '/' + name;
#ifdef Q_OS_WIN
    // QSaveFile writes beside the target, flushes to disk and renames.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fail(target, journalUnwritableMessage(settings::fileWriteReason(target, file.error())));
    }
    step(WriteStep::TempWritten);
    step(WriteStep::TempSynced);
    // When this or the write above fails, the file was not committed, so QSaveFile drops its
    // temporary file and the old target stays.
    if (!file.commit()) {
        fail(target, journalUnwritableMessage(settings::fileWriteReason(target, file.error())));
    }
    step(WriteStep::Renamed);
    step(WriteStep::FolderSynced);
#else
    const QString temporary =
        folder + '/' + kTemporaryPrefix + QUuid::createUuid().toString(QUuid::Id128) + ".tmp";
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // Only this write's own file: a failure takes it away, a kill leaves it to the tidying.
    const auto failWriting = [&](int number) {
        ::unlink(temporaryName.constData());
        // `number` was taken from errno before the unlink, which may change errno itself.
        fail(target, journalUnwritableMessage(systemError(number)));
    };
    // O_EXCL makes the open fail if the name already exists, so another write's file is never
    // overwritten. A failure here goes to fail() and not to failWriting(), as there is no file of
    // this write to remove.
    Descriptor fd(::open(temporaryName.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        fail(target, journalUnwritableMessage(systemError(errno)));
    }
    // A write may take fewer bytes than asked for, so the loop goes on from where it stopped: of
    // 10000 bytes with 4096 taken, 5904 are offered next.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t put = ::write(fd.get(), bytes.constData() + written,
                                    static_cast<std::size_t>(bytes.size() - written));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            failWriting(errno);
        }
        written += put;
    }
    step(WriteStep::TempWritten);
    // The bytes must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(fd.get()) != 0 || !fd.close()) {
        failWriting(errno);
    }
    step(WriteStep::TempSynced);
    if (::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0) {
        failWriting(errno);
    }
    step(WriteStep::Renamed);
    // The target already has its new content here, so an exception from this call does not mean
    // that the old file is still in place.
    syncFolder(folder);
    step(WriteStep::FolderSynced);
#endif
}

} // namespace zestawak::seeding
