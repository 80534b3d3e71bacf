#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace zestawak::seeding {

// The journal's files are read and written only through these: a path whose target is not a
// regular file (a FIFO, a device, a socket) is refused before anything can block on it, every
// read has a size cap, and a write is whole or absent after a crash. Failures throw
// JournalError naming the path, in Polish.

// Whether something is at the path (links followed): nothing, a regular file, or anything else.
enum class PathKind { Missing, Regular, Other };
PathKind pathKind(const QString& path);

// Throws unless the path holds a regular file or nothing.
void requireRegularOrMissing(const QString& path);

// The file's bytes, at most maxBytes of them; none when there is no file.
std::optional<QByteArray> readRegularFile(const QString& path, std::int64_t maxBytes);

// The steps of a durable write, in order, for a test to stop the program after one.
enum class WriteStep { TempWritten, TempSynced, Renamed, FolderSynced };

// Writes `bytes` as folder/name: a temporary file in the same folder, synced, renamed over the
// name, the folder synced, so that a crash leaves the file whole or absent. `afterStep` (may be
// empty) runs after each step.
void writeFileDurably(const QString& folder, const QString& name, const QByteArray& bytes,
                      const std::function<void(WriteStep)>& afterStep);

// The temporary files writeFileDurably leaves behind when killed start with this.
inline constexpr char kTemporaryPrefix[] = ".writing-";

} // namespace zestawak::seeding
