#pragma once

#include "pairing_decisions.h"
#include "pairing_system.h"
#include "round_state.h"

namespace zestawak::engine {

// Pairs the round by one system: chooses the bye player when the count is odd, pairs, and
// appends the bye game. Returns an empty pairing when the system found none.
// Starts are not decided here: AssignStarts does that on the finished pairing.
// With `why`, the system records its decisions as it makes them: the bye, and each pair with the
// candidates its seeker passed over (and, for halves and Dubov, the group it came from), at
// their final tables; nothing is recorded without it, at no cost. On failure no pair is kept.
Pairing pairRound(RoundState& state, PairingSystem system, PairingDecisions* why = nullptr);

} // namespace zestawak::engine
