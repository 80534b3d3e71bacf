#pragma once

#include <QFileDevice>
#include <QFileInfo>
#include <QString>
#include <QStringList>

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

// Why a file named for output is not written, lest it harm what stands there (targetProblem).
inline constexpr const char* kSymbolicLinkTargetMessage =
    "to dowiązanie symboliczne; program nie zapisuje przez dowiązanie, żeby nie zastąpić tego, "
    "na co ono wskazuje. Proszę podać ścieżkę zwykłego pliku";
inline constexpr const char* kNotAFileTargetMessage =
    "to nie jest zwykły plik (np. potok, urządzenie albo gniazdo), więc program go nie "
    "zastępuje. Proszę podać ścieżkę zwykłego pliku";
inline constexpr const char* kDatabaseTargetMessage =
    "to plik bazy danych turnieju; zastąpienie go zniszczyłoby turniej. Proszę podać inną "
    "nazwę pliku";
// The engine's folder, as the referee can find it.
QString engineFolderTargetMessage(const QString& folder);
// The suffixes the command writes, lower case, without the dot.
QString foreignFileTargetMessage(const QStringList& suffixes);

} // namespace zestawak::report
