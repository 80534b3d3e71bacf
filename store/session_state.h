#pragma once

#include <cstdint>

namespace zestawak::store {

// What the tool keeps between commands about where it works.
struct SessionState {
    std::int32_t currentTournamentRef = -1; // set only by SelectTournament; -1 until chosen
    std::int32_t currentRoundRef = -1;      // set only by LoadRoundState; -1 until loaded
};

// Points credited for a bye, from the settings shared with the manager program.
struct ByeCredit {
    double bigPoints = 0.5;
    std::int32_t smallPoints = 300;
};

} // namespace zestawak::store
