#pragma once

#include "round_state.h"

namespace zestawak::engine {

// Pairs straight down the standings, leaving out the bye player: 1st-2nd, 3rd-4th, ... with no
// test against earlier games, then the bye game. Empty only when nobody can be paired (a single
// player). Never searches: one pass over the standings.
Pairing PairDanish(RoundState& state);

} // namespace zestawak::engine
