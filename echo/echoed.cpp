#include "echoed.h"

namespace zestawak::echo {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool continues(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the control character at `at`, or 0: C0 and DEL are one byte, C1 (U+0080 to
// U+009F) the two bytes C2 80 to C2 9F.
std::size_t controlAt(std::string_view value, std::size_t at) {
    const auto byte = static_cast<unsigned char>(value[at]);
    if (byte < 0x20 || byte == 0x7F) {
        return 1;
    }
    if (byte == 0xC2 && at + 1 < value.size()) {
        const auto next = static_cast<unsigned char>(value[at + 1]);
        return next >= 0x80 && next <= 0x9F ? 2 : 0;
    }
    return 0;
}

} // namespace

std::string echoed(std::string_view value) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < value.size();) {
        if (characters++ == kEchoedCharacters) {
            return shown + "…";
        }
        if (const std::size_t control = controlAt(value, at); control != 0) {
            shown += kReplacement;
            at += control;
            continue;
        }
        // A character is its first byte and every byte that continues it (10xxxxxx).
        std::size_t end = at + 1;
        while (end < value.size() && continues(static_cast<unsigned char>(value[end]))) {
            ++end;
        }
        shown.append(value.substr(at, end - at));
        at = end;
    }
    return shown;
}

} // namespace zestawak::echo
