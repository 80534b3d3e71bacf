#pragma once

#include <cstdint>

namespace zestawak::store {

// What the tool keeps between commands about where it works.
struct ProgramState {
    std::int32_t currentTournamentRef = -1; // set only by SelectTournament; -1 until chosen
    std::int32_t currentRoundRef = -1;      // set only by LoadRoundState; -1 until loaded
};

// Points credited for a bye; the settings shared with the manager program hold its value.
struct ByeCredit {
    double bigPoints;
    std::int32_t smallPoints;
    friend bool operator==(const ByeCredit&, const ByeCredit&) = default;
};

} // namespace zestawak::store
