#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zestawak::echo {

// The most characters of an outside value a message quotes.
inline constexpr std::size_t kEchoedCharacters = 120;

// An outside value (UTF-8) as a message quotes it: every C0 and C1 control character and DEL
// replaced with U+FFFD, so that it can neither send escape sequences to the referee's terminal
// nor break the message's lines; whole when it is short, else its first kEchoedCharacters
// characters and "…", never cut inside a character. A 10 MB alias name would otherwise come
// back as 10 MB of error text.
std::string echoed(std::string_view value);

} // namespace zestawak::echo
