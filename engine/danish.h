#pragma once

#include "pairing_decisions.h"
#include "round_state.h"

namespace zestawak::engine {

// Pairs straight down the standings, leaving out the bye player: 1st-2nd, 3rd-4th, ... with no
// test against earlier games, then the bye game. Empty only when nobody can be paired (a single
// player). Never searches: one pass over the standings.
// With `why`, records the bye and each pair with its two places (repeats are the caller's to
// fill).
Pairing PairDanish(RoundState& state, PairingDecisions* why = nullptr);

} // namespace zestawak::engine
