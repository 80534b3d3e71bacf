#pragma once

#include <QFileDevice>
#include <QFileInfo>
#include <QString>

namespace zestawak::report {

// Why a file cannot be written there, in the referee's words rather than the system's English,
// for the window and the command line alike: a folder in its place, a folder that is not there
// or is a file, no right to write in the folder or to replace the file. `folderShown` is the
// folder as the caller names it to the referee. Empty when nothing stands in the way.
QString pathProblem(const QFileInfo& target, const QString& folderShown);

// Why a write that was tried failed: pathProblem() when the path explains it, else what the
// file's error says (a file that would not open, a disk that is full).
QString writeFailure(const QFileInfo& target, const QString& folderShown,
                     QFileDevice::FileError error);

} // namespace zestawak::report
