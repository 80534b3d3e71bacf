#pragma once

#include <QString>

namespace zestawak::report {

// An argument as the platform's shell reads it back when the referee pastes a suggested
// command: as it is when nothing in it splits or expands; else on Windows in cmd's double
// quotes (a double quote inside doubled), elsewhere in POSIX single quotes ("'" as '\'').
QString shellWord(const QString& word);

} // namespace zestawak::report
