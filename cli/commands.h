#pragma once

#include "command_line.h"
#include "exit_code.h"

namespace zestawak::cli {

// Each command runs on arguments the parser has checked against its CommandSpec
// (command_table.cpp) and reports on stdout/stderr; it returns the process's exit code.
ExitCode runPair(const ParsedArguments& args);
ExitCode runSettings(const ParsedArguments& args);
ExitCode runTournaments(const ParsedArguments& args);
ExitCode runExport(const ParsedArguments& args);
ExitCode runSeed(const ParsedArguments& args);
ExitCode runUndo(const ParsedArguments& args);
ExitCode runShow(const ParsedArguments& args);
ExitCode runCheck(const ParsedArguments& args);
ExitCode runDiagnose(const ParsedArguments& args);
ExitCode runAvoid(const ParsedArguments& args);
ExitCode runTable(const ParsedArguments& args);

} // namespace zestawak::cli
