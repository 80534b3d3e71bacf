#pragma once

#include "pairing_system.h"
#include "round_state.h"

namespace zestawak::engine {

// Pairs the round by one system: chooses the bye player when the count is odd, pairs, and
// appends the bye game. Returns an empty pairing when the system found none.
// Starts are not decided here: AssignStarts does that on the finished pairing.
Pairing pairRound(RoundState& state, PairingSystem system);

} // namespace zestawak::engine
