#pragma once

#include "lookups.h"
#include "meetings.h"

#include <cstddef>
#include <vector>

namespace zestawak::engine {

// Why a set of players cannot all be paired without a rematch: the Gallai-Edmonds decomposition
// of the graph of pairs who have not met. The players some maximum pairing leaves without an
// opponent fall into groups (the connected pieces of that graph among them), each of an odd size
// and closed: its players have met everyone outside it but the blocking players. A pairing leaves
// out as many players as there are groups beyond the blocking players.
struct MatchingStructure {
    // The players some maximum pairing leaves without an opponent, in the order of the set.
    std::vector<PlayerIndex> leftOut;
    // The players outside leftOut who have not met some player of it, in the order of the set.
    std::vector<PlayerIndex> blocking;
    // How many players every maximum pairing leaves without an opponent.
    std::size_t unpaired = 0;
};

// Cost: the pieces of the not-met graph, then in each the cheap rules (a player who has met
// everyone left, a player with one possible opponent, Dirac's condition), and only where they do
// not settle it Edmonds' search (Boost.Graph) until no augmenting path is left, first on a
// thinned graph (partnersKept not-met pairs per player), confirmed on the whole graph at the cost
// of its pieces, and else on the whole graph, whose last search visits every not-met pair of the
// players left out.
MatchingStructure decomposeByMatching(const Meetings& meetings,
                                      const std::vector<PlayerIndex>& players,
                                      std::size_t partnersKept = 12);

// The connected pieces of the not-met graph among the players, each in the order given, ordered
// by their first player. Cost: the players plus the meetings among them.
std::vector<std::vector<PlayerIndex>> notMetComponents(const Meetings& meetings,
                                                       const std::vector<PlayerIndex>& players);

} // namespace zestawak::engine
