#pragma once

#include <string>
#include <string_view>

namespace zestawak::report {

// A text from the database as the layouts may print it: every C0 and C1 control character and
// DEL replaced with U+FFFD, so that a name can neither send escape sequences to the referee's
// terminal nor break the columns, lines or fields of a file. UTF-8 in and out.
std::string displayText(std::string_view text);

} // namespace zestawak::report
