#pragma once

#include "engine/pairing_system.h"
#include "engine/round_state.h"

#include <cstdint>
#include <optional>

namespace zestawak::testing {

// How a generated tournament is played before the round that is to be paired.
struct TournamentShape {
    int players = 10;
    int earlierRounds = 5;
    // Chance that an earlier round was paired straight down the standings, rematches allowed
    // (as the Danish system does), instead of at random among near neighbours.
    double straightDown = 0.3;
    // Earlier rounds paired by this system (by Danish where it finds none) instead.
    std::optional<engine::PairingSystem> earlierRoundsBy;
    // Few distinct ranks and results, so that many players tie on every key.
    bool manyTies = false;
    std::uint32_t seed = 1;
    // Hard cases for an exhaustive search: this many players at the foot of the standings have
    // all met one another (as in a side event), so some of them must be paired far above.
    int closedCircleAtFoot = 0;
    // And the leader has met everyone but this many players at the foot (0: no such leader).
    int leaderUnmetAtFoot = 0;
};

// A round ready to be paired: standings in standings order with their values, the earlier games
// by round and table, start statistics filled.
engine::RoundState generateRound(const TournamentShape& shape);

} // namespace zestawak::testing
