#pragma once

#include <QString>
#include <QStringList>

namespace zestawak::report {

// What a file written at the referee's word must never replace.
struct GuardedPaths {
    QStringList files;   // the tournament's database file
    QStringList folders; // the database engine's own folders: nothing of ours goes in them
};

// Why writing the file `path` could harm what stands there, checked before anything is read or
// written: a symbolic link (it would be replaced, or what it points at); anything but a regular
// file (a folder, a FIFO, a device, a socket); one of `guarded.files` (the same file, by
// identity, under whatever name); a place inside one of `guarded.folders`; an existing file
// whose suffix is none of `suffixes` (lower case, without the dot), which is some other
// program's. Then pathProblem(). `folderShown` is the folder as the referee named it. Empty
// when the file can be written.
QString targetProblem(const QString& path, const QString& folderShown, const QStringList& suffixes,
                      const GuardedPaths& guarded);

} // namespace zestawak::report
