#include "format_option.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace zestawak::cli {

void writeBytes(QTextStream& out, const QByteArray& bytes) {
    out.flush();
    std::fflush(stdout);
#ifdef _WIN32
    // The bytes as they are: text mode would turn the csv's CRLF into CR CR LF.
    const int previousMode = _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
#ifdef _WIN32
    if (previousMode != -1) {
        _setmode(_fileno(stdout), previousMode);
    }
#endif
}

QString outputPathProblem(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) {
        return QStringLiteral("--output %1: to folder, a nie plik").arg(path);
    }
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) {
        return QStringLiteral("--output %1: nie ma folderu %2").arg(path, folder.filePath());
    }
    // The file is written beside its target and renamed over it: the folder must take a file.
    if (!folder.isWritable()) {
        return QStringLiteral("--output %1: w folderze %2 nie można zapisywać")
            .arg(path, folder.filePath());
    }
    if (file.exists() && !file.isWritable()) {
        return QStringLiteral("--output %1: tego pliku nie można zastąpić").arg(path);
    }
    return {};
}

QString writeOutputFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace zestawak::cli
