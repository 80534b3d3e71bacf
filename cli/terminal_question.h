#pragma once

#include "command_line.h"

#include <QTextStream>
#include <functional>
#include <optional>

namespace zestawak::cli {

// Whether the referee sits at the command: standard input and output both a terminal. A
// script or a pipe is never asked anything.
bool onTerminal();

// Whether a command that writes asks first: on a terminal, unless --dry-run (nothing to write)
// or --yes (answered in advance) was given.
bool asksBeforeWriting(const ParsedArguments& arguments);

// Whether an answer is yes: "t" or "tak", any case, spaces around ignored. Anything else, an
// empty line included, is no.
bool isYes(const QString& answer);

// Reads one line of the referee's answer; none at the end of input.
using AnswerReader = std::function<std::optional<QString>()>;
AnswerReader standardInputAnswer();

// Writes the question to `out` (flushed, no line end: the answer follows it) and reads the
// answer; the end of input is no.
bool askYes(QTextStream& out, const char* question, const AnswerReader& read);

} // namespace zestawak::cli
