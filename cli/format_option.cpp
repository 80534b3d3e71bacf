#include "format_option.h"

#include "report/messages.h"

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
    // The folder as the referee wrote it, not as this system spells it.
    const QFileInfo file(path);
    const QString problem = report::pathProblem(file, file.path());
    return problem.isEmpty() ? problem : QStringLiteral("--output %1: %2").arg(path, problem);
}

QString writeOutputFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QFileInfo target(path);
        return report::writeFailure(target, target.path(), file.error());
    }
    return {};
}

} // namespace zestawak::cli
