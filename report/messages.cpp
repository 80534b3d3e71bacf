#include "messages.h"

namespace zestawak::report {

QString pathProblem(const QFileInfo& target, const QString& folderShown) {
    if (target.isDir()) {
        return QStringLiteral("to jest folder, nie plik");
    }
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) {
        return QStringLiteral("nie ma folderu %1").arg(folderShown);
    }
    if (!folder.isDir()) {
        return QStringLiteral("%1 nie jest folderem").arg(folderShown);
    }
    // A file is written beside its target and renamed over it: the folder must take a file.
    if (!folder.isWritable()) {
        return QStringLiteral("brak prawa zapisu w folderze %1").arg(folderShown);
    }
    if (target.exists() && !target.isWritable()) {
        return QStringLiteral("tego pliku nie można zastąpić");
    }
    return {};
}

QString writeFailure(const QFileInfo& target, const QString& folderShown,
                     QFileDevice::FileError error) {
    if (QString problem = pathProblem(target, folderShown); !problem.isEmpty()) {
        return problem;
    }
    if (error == QFileDevice::PermissionsError) {
        return QStringLiteral("brak prawa zapisu w folderze %1").arg(folderShown);
    }
    if (error == QFileDevice::OpenError) {
        return QStringLiteral("nie da się go otworzyć do zapisu");
    }
    return QStringLiteral("zapis się nie powiódł (może brak miejsca na dysku)");
}

} // namespace zestawak::report
