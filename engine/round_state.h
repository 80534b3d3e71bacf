#pragma once

#include "avoid_lists.h"
#include "game.h"
#include "tour_player.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zestawak::engine {

// A new pairing: pairs at tables 1..k in order, then the bye game at k + 1 when the player count
// is odd. An empty pairing means the system found none.
using Pairing = std::vector<Game>;

// Everything one pairing attempt works on. Lives for one attempt only.
struct RoundState {
    std::int32_t tournamentRef = -1; // carried into every new game; -1 while none is chosen
    // Best first: bigPoints desc, smallPoints desc, rank desc, startNr asc.
    std::vector<TourPlayer> standings;
    // Every game of the tournament outside the round being paired, by round, then table.
    std::vector<Game> earlierGames;
    // The player (by tourPlayerRef) who sits out an odd round instead of the bye rule's choice,
    // when the referee asks for one; see resolveByeChoice.
    std::optional<std::int32_t> chosenByeRef;
    // The referee's wishes beyond the rules; both empty unless the referee set them.
    std::vector<AvoidList> avoidLists;
    std::vector<FixedTable> fixedTables;
    // The number of the round being paired, when the caller knows it; see roundBeingPaired.
    std::optional<std::int32_t> roundNr;

    std::int32_t playerCount() const { return static_cast<std::int32_t>(standings.size()); }
    // roundNr, or else one more than the distinct rounds of the earlier games.
    std::int32_t roundBeingPaired() const;
};

} // namespace zestawak::engine
