#pragma once

#include "round_state.h"

namespace zestawak {

// Pairs the round from the top of the standings down without a rematch, then the bye game.
// Returns the first complete pairing in this order of choice: the highest-placed free player
// seeks, and takes the highest-placed free player below it whom it has not met and after whom
// the rest can still be paired; tables 1..k in the order the pairs were made.
// Empty when no pairing without a rematch exists, or with a single player.
// The order is that of an exhaustive depth-first search with backtracking, and the result the
// first complete pairing it would reach, but no pair is ever taken back: a candidate is taken
// only when the rest can still be paired (CompletionCheck). Cost: one pass over the earlier
// games, n * n bits, and per pair made the candidates scanned plus their completion checks,
// which are cheap until some player has met half of the players left.
Pairing PairSwiss(RoundState& state);

} // namespace zestawak
