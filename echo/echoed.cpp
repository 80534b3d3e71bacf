#include "echoed.h"

namespace zestawak::echo {

std::string echoed(std::string_view value) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < value.size(); ++at) {
        // A character starts at every byte that does not continue one (10xxxxxx).
        if ((static_cast<unsigned char>(value[at]) & 0xC0) != 0x80 &&
            characters++ == kEchoedCharacters) {
            return std::string(value.substr(0, at)) + "…";
        }
    }
    return std::string(value);
}

} // namespace zestawak::echo
