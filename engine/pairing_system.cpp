#include "pairing_system.h"

#include <array>

namespace zestawak::engine {

namespace {
constexpr std::array<std::string_view, 4> kNames = {"swiss", "halves", "dubov", "danish"};
}

std::string_view systemName(PairingSystem system) {
    return kNames.at(static_cast<int>(system));
}

std::optional<PairingSystem> systemFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<PairingSystem>(i);
        }
    }
    return std::nullopt;
}

std::optional<PairingSystem> systemFromIndex(int index) {
    if (index < 0 || index >= static_cast<int>(kNames.size())) {
        return std::nullopt;
    }
    return static_cast<PairingSystem>(index);
}

} // namespace zestawak::engine
