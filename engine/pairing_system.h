#pragma once

#include <optional>
#include <string_view>

namespace zestawak::engine {

// Numbered as the items of the window's system choice.
enum class PairingSystem { Swiss = 0, Halves = 1, Dubov = 2, Danish = 3 };

// The command-line name of a system ("swiss", "halves", "dubov", "danish").
std::string_view systemName(PairingSystem system);
std::optional<PairingSystem> systemFromName(std::string_view name);
// The window's index (0..3); any other index chooses no system.
std::optional<PairingSystem> systemFromIndex(int index);

} // namespace zestawak::engine
