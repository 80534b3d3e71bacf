/*
 * Decides whether a file may be written at a path and gives the message to show when it may not.
 * targetProblem first finds what stands at the path without following a link, then compares it
 * with the guarded files by identity and its folder with the guarded folders by resolved path,
 * then looks at the suffix; pathProblem has the last word. The checks here only inspect the file
 * system, so the answer holds for the moment it was asked.
 */
#include "output_target.h"

#include "messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zestawak::report {

namespace {

enum class Standing { Nothing, RegularFile, Folder, SymbolicLink, Other };

// What stands at the path itself, a link not followed.
Standing standingAt(const QString& path) {
#ifdef _WIN32
    const QFileInfo info(path);
    // Links come first because exists() follows them: a link whose target is gone would otherwise
    // count as Nothing.
    if (info.isSymLink() || info.isJunction()) {
        return Standing::SymbolicLink;
    }
    return !info.exists()  ? Standing::Nothing
           : info.isDir()  ? Standing::Folder
           : info.isFile() ? Standing::RegularFile
                           : Standing::Other;
#else
    struct stat status {};
    // Any failure of lstat counts as Nothing, not only a missing file.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return Standing::Nothing;
    }
    return S_ISLNK(status.st_mode)   ? Standing::SymbolicLink
           : S_ISDIR(status.st_mode) ? Standing::Folder
           : S_ISREG(status.st_mode) ? Standing::RegularFile
                                     : Standing::Other;
#endif
}

bool sameFile(const QString& a, const QString& b) {
#ifdef _WIN32
    const QString first = QFileInfo(a).canonicalFilePath();
    // The canonical path of a missing file is empty; without this test two missing files would
    // compare as the same.
    return !first.isEmpty() &&
           first.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#else
    struct stat first {};
    struct stat second {};
    // Device and inode together identify a file, so a hard link under another name matches too.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#endif
}

// Whether `folder` is `guarded` or inside it, both as the file system resolves them.
bool inside(const QString& folder, const QString& guarded) {
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    const QString root = QFileInfo(guarded).canonicalFilePath();
    if (resolved.isEmpty() || root.isEmpty()) {
        return false;
    }
#ifdef _WIN32
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    // The slash keeps /data/db from covering /data/db2. A root that already ends in one, such as
    // "/", gets no second.
    return resolved.compare(root, kCase) == 0 ||
           resolved.startsWith(root.endsWith(u'/') ? root : root + u'/', kCase);
}

} // namespace

QString targetProblem(const QString& path, const QString& folderShown, const QStringList& suffixes,
                      const GuardedPaths& guarded) {
    const QFileInfo target(path);
    const Standing standing = standingAt(path);
    if (standing == Standing::SymbolicLink) {
        return QString::fromUtf8(kSymbolicLinkTargetMessage);
    }
    if (standing == Standing::Other) {
        return QString::fromUtf8(kNotAFileTargetMessage);
    }
    if (standing == Standing::RegularFile) {
        for (const QString& file : guarded.files) {
            if (sameFile(path, file)) {
                return QString::fromUtf8(kDatabaseTargetMessage);
            }
        }
    }
    for (const QString& folder : guarded.folders) {
        // The folder is tested rather than the file, which may not exist yet and would then have
        // no canonical path.
        if (inside(target.absolutePath(), folder)) {
            return engineFolderTargetMessage(QDir::toNativeSeparators(folder));
        }
    }
    // Only the part after the last dot counts, lowered to match the list: "PLAN.CSV" passes for
    // "csv".
    if (standing == Standing::RegularFile && !suffixes.contains(target.suffix().toLower())) {
        return foreignFileTargetMessage(suffixes);
    }
    return pathProblem(target, folderShown);
}

} // namespace zestawak::report
