#pragma once

#include "pairing_layout.h"

#include <QStringList>
#include <QTextStream>

namespace zestawak::cli {

enum class FormatArgument {
    NotOurs, // args[i] is another argument
    Taken,   // "--format NAME" or "--json"; i is on its last word
    Invalid, // an unknown or missing NAME, said on err
};

// The output format at args[i]: "--format text|csv|html|json", or "--json", which is short
// for "--format json".
FormatArgument takeFormatArgument(const QStringList& args, qsizetype& i, OutputFormat& format,
                                  const char* command, QTextStream& err);

// Writes bytes to standard output exactly, after what `out` holds: a text stream would drop
// the byte-order mark that starts the csv layout.
void writeBytes(QTextStream& out, const QByteArray& bytes);

} // namespace zestawak::cli
