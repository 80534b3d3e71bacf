#include "commands.h"

#include <QTextStream>

namespace zestawak::cli {

ExitCode runPair(const QStringList&) {
    QTextStream(stderr) << "zestawak-cli pair: not built yet\n";
    return ExitCode::Failure;
}

} // namespace zestawak::cli
