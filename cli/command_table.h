#pragma once

#include "command_line.h"

#include <QString>
#include <vector>

namespace zestawak::cli {

// Every command, the referee's first, in the order of the top-level help.
const std::vector<CommandSpec>& commandTable();
std::vector<const CommandSpec*> allCommands();

// The command of that name, English or Polish (case is not significant); nullptr for none.
const CommandSpec* findCommand(const QString& name);
// Every name a command answers to, for suggestions.
QStringList commandNames();

// The top-level help: the commands, the program's options and exit codes.
QString programHelp();

} // namespace zestawak::cli
