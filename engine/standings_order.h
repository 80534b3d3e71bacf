#pragma once

#include "game.h"
#include "tour_player.h"

#include <vector>

namespace zestawak::engine {

// True when a is placed strictly above b: bigPoints desc, smallPoints desc, rank desc,
// startNr asc. Reals are compared exactly, as stored.
bool ranksAbove(const TourPlayer& a, const TourPlayer& b);

// Stable: players equal on every key keep their order.
void sortIntoStandingsOrder(std::vector<TourPlayer>& players);

// By round reference, then table number; stable.
void sortByRoundThenTable(std::vector<Game>& games);

} // namespace zestawak::engine
