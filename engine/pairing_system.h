#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zestawak::engine {

// Numbered as the items of the window's system choice.
enum class PairingSystem { Swiss = 0, Halves = 1, Dubov = 2, Danish = 3 };

// Everything the programs say about one system. The command line accepts the caption, the
// unaccented caption and the name, in any case.
struct PairingSystemDescriptor {
    PairingSystem system;        // its number is its place in the window's list
    std::string_view name;       // English, as JSON and the command line write it: "halves"
    std::string_view caption;    // UTF-8, the window's list item: "Połówkowy"
    std::string_view unaccented; // the caption in lower case without Polish letters: "polowkowy"
    bool allowsRematches;        // pairs players who have already met when it must
};

// In the order of the window's list; pairing_system.cpp checks at compile time that every
// system has its row. A new system is one row here and one case in pairRound().
inline constexpr std::array kPairingSystems = {
    PairingSystemDescriptor{PairingSystem::Swiss, "swiss", "Szwajcar", "szwajcar", false},
    PairingSystemDescriptor{PairingSystem::Halves, "halves", "Połówkowy", "polowkowy", false},
    PairingSystemDescriptor{PairingSystem::Dubov, "dubov", "Dubov", "dubov", false},
    PairingSystemDescriptor{PairingSystem::Danish, "danish", "Duńczyk", "dunczyk", true},
};

constexpr const PairingSystemDescriptor& describe(PairingSystem system) {
    return kPairingSystems[static_cast<std::size_t>(system)];
}

// The command-line name of a system ("swiss", "halves", "dubov", "danish").
constexpr std::string_view systemName(PairingSystem system) {
    return describe(system).name;
}
std::optional<PairingSystem> systemFromName(std::string_view name);
// The window's index (0..3); any other index chooses no system.
std::optional<PairingSystem> systemFromIndex(int index);

} // namespace zestawak::engine
