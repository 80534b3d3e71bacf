#pragma once

#include "database/connection_target.h"
#include "report/pairing_layout.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace zestawak::cli {

// Writes bytes to standard output exactly, after what `out` holds: a text stream would drop
// the byte-order mark that starts the csv layout.
void writeBytes(QTextStream& out, const QByteArray& bytes);

// Why --output's path cannot be written, for a usage error found before anything is read or
// written (report::targetProblem): a link, anything but a regular file, a place in the database
// engine's folders, an existing file of another suffix than the command's formats have, a
// folder that is not there or cannot be written to, a file that cannot be replaced; with a
// database target, also its file under any name. Empty when it can be.
QString outputPathProblem(const QString& path,
                          const std::optional<database::ConnectionTarget>& database = {});

// Writes the whole file at once, replacing one that is there only when every byte is written.
// Empty, or why not.
QString writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace zestawak::cli
