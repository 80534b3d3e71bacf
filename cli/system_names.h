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

// The window's name of the system ("Szwajcar", "Połówkowy", "Dubov", "Duńczyk").
QString polishSystemName(engine::PairingSystem system);

// What --system accepts, for usage texts and refusals.
inline constexpr const char* kSystemChoices = "szwajcar, połówkowy, dubov albo duńczyk";

} // namespace zestawak::cli
