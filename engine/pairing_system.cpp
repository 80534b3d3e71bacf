/*
 * Looks a pairing system up by its name or its window index, and proves at compile time that
 * enumerators and table rows line up, which describe() relies on when it indexes the table by the
 * enumerator's number.
 */
#include "pairing_system.h"

namespace zestawak::engine {

namespace {

// No default: an enumerator without a case fails to compile (-Werror=switch).
constexpr bool isPairingSystem(PairingSystem system) {
    switch (system) {
    case PairingSystem::Swiss:
    case PairingSystem::Halves:
    case PairingSystem::Dubov:
    case PairingSystem::Danish:
        return true;
    }
    return false;
}

constexpr bool rowsInListOrder() {
    for (std::size_t i = 0; i < kPairingSystems.size(); ++i) {
        if (kPairingSystems[i].system != static_cast<PairingSystem>(i)) {
            return false;
        }
    }
    return true;
}

static_assert(rowsInListOrder(), "each system's row sits at its number");
// The first number past the table must not be an enumerator. With four rows, 4 leaves the switch
// and gives false; a fifth enumerator with a case but no row would stop the build.
static_assert(!isPairingSystem(static_cast<PairingSystem>(kPairingSystems.size())),
              "every system has its row in kPairingSystems");

} // namespace

std::optional<PairingSystem> systemFromName(std::string_view name) {
    for (const PairingSystemDescriptor& descriptor : kPairingSystems) {
        // The match is exact: "swiss" is found, "Swiss" is not.
        if (descriptor.name == name) {
            return descriptor.system;
        }
    }
    return std::nullopt;
}

std::optional<PairingSystem> systemFromIndex(int index) {
    if (index < 0 || index >= static_cast<int>(kPairingSystems.size())) {
        return std::nullopt;
    }
    return static_cast<PairingSystem>(index);
}

} // namespace zestawak::engine
