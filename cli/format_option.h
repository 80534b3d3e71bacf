#pragma once

#include "report/pairing_layout.h"

#include <QStringList>
#include <QTextStream>

namespace zestawak::cli {

// Writes bytes to standard output exactly, after what `out` holds: a text stream would drop
// the byte-order mark that starts the csv layout.
void writeBytes(QTextStream& out, const QByteArray& bytes);

} // namespace zestawak::cli
