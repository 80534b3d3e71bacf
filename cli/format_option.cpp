/*
 * Delivers a command's finished bytes, either to standard output or to a file the user named. A
 * path is meant to be checked with outputPathProblem before any work starts, and writeOutputFile
 * still reports what fails later, at the writing itself.
 */
#include "format_option.h"

#include "command_line.h"
#include "database/engine_folders.h"
#include "report/messages.h"
#include "report/output_target.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace zestawak::cli {

// Both flushes come first, since QTextStream and stdio each keep a buffer; without them earlier
// text could come out after these bytes.
void writeBytes(QTextStream& out, const QByteArray& bytes) {
    out.flush();
    std::fflush(stdout);
#ifdef _WIN32
    // The bytes as they are: text mode would turn the csv's CRLF into CR CR LF.
    const int previousMode = _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    // Flushed before the mode is put back, or bytes still buffered would go out in text mode.
    std::fflush(stdout);
#ifdef _WIN32
    // _setmode returns -1 when it fails, and then there is no earlier mode to restore.
    if (previousMode != -1) {
        _setmode(_fileno(stdout), previousMode);
    }
#endif
}

QString outputPathProblem(const QString& path,
                          const std::optional<database::ConnectionTarget>& database) {
    report::GuardedPaths guarded;
    for (const std::string& folder : database::engineWorkFolders()) {
        guarded.folders << QString::fromStdString(folder);
    }
    if (database) {
        if (const std::optional<std::string> file = database::localDatabaseFile(*database)) {
            guarded.files << QString::fromStdString(*file);
        }
    }
    static const QStringList suffixes{QStringLiteral("txt"), QStringLiteral("csv"),
                                      QStringLiteral("html"), QStringLiteral("htm"),
                                      QStringLiteral("json")};
    // The folder as the referee wrote it, not as this system spells it.
    const QFileInfo file(path);
    const QString problem = report::targetProblem(path, file.path(), suffixes, guarded);
    return problem.isEmpty() ? problem
                             : QStringLiteral("--output %1: %2").arg(echoedText(path), problem);
}

QString writeOutputFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The order matters: commit() is reached only once every byte was accepted. On a short write
    // QSaveFile drops its temporary file and an existing target stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QFileInfo target(path);
        return report::writeFailure(target, target.path(), file.error());
    }
    return {};
}

} // namespace zestawak::cli
