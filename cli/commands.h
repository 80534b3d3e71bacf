#pragma once

#include "exit_code.h"

#include <QStringList>

namespace zestawak::cli {

// Each command parses its own arguments (args[0] is the command name) and reports on
// stdout/stderr; it returns the process's exit code.
struct Command {
    const char* name;
    const char* summary;
    ExitCode (*run)(const QStringList& args);
};

// One line per command in main.cpp's table; implementations live in command_<name>.cpp.
ExitCode runPair(const QStringList& args);
ExitCode runSettings(const QStringList& args);
ExitCode runTournaments(const QStringList& args);
ExitCode runExport(const QStringList& args);
ExitCode runSeed(const QStringList& args);
ExitCode runUndo(const QStringList& args);
ExitCode runShow(const QStringList& args);

} // namespace zestawak::cli
