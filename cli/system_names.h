#pragma once

#include "engine/pairing_system.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zestawak::cli {

// A system as the referee names it on the command line: the window's Polish names, with or
// without the Polish letters ("szwajcar", "połówkowy", "polowkowy", "dubov", "duńczyk",
// "dunczyk"), or the English ones ("swiss", "halves", "dubov", "danish"); case is not
// significant.
std::optional<engine::PairingSystem> systemFromCommandLine(const QString& name);

// Every spelling systemFromCommandLine accepts, in lower case, for suggestions.
QStringList systemSpellings();

// What --system accepts, for refusals: "szwajcar, połówkowy, dubov albo duńczyk".
QString systemChoices();

// The help's lines for --system, the first after "  --system SYSTEM" and two spaces, the
// second indented by `indent` spaces; each ends in a line break.
QString systemOptionHelp(int indent);

} // namespace zestawak::cli
