#pragma once

#include "pairing_decisions.h"
#include "round_state.h"

namespace zestawak::engine {

// Pairs the round from the top of the standings down without a rematch, then the bye game.
// Returns the first complete pairing in this order of choice: the highest-placed free player
// seeks, and takes the highest-placed free player below it whom it has not met and after whom
// the rest can still be paired; tables 1..k in the order the pairs were made.
// Empty when no pairing without a rematch exists, or with a single player.
// This is the group matcher (MatchGroup) over the whole field with both orders equal to the
// standings; its cost is the matcher's.
// With `why`, records the bye and each pair as made.
Pairing PairSwiss(RoundState& state, PairingDecisions* why = nullptr);

} // namespace zestawak::engine
