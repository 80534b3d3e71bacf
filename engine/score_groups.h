#pragma once

#include "lookups.h"
#include "meetings.h"
#include "pairing_decisions.h"
#include "pairing_system.h"
#include "round_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zestawak::engine {

// The players being paired by score groups, in standings order: everyone but the bye player.
struct ListToPair {
    std::vector<PlayerIndex> players;
    std::optional<PlayerIndex> byePlayer;
    // When filled, the Dubov orders of the whole list. A group's order is then read off them:
    // a stable sort of a run of the list is the sorted list restricted to that run.
    std::vector<PlayerIndex> dubovSeekers;
    std::vector<PlayerIndex> dubovCandidates;
};

// Pairs the round by halves or Dubov score group by score group, from the top down, widening a
// group that cannot be paired and merging the rest into one group when the groups below a paired
// group cannot be paired. Tables are numbered by each game's higher-placed player, then the bye
// game. Afterwards the bye player stands at the end of the standings.
// Empty when even the whole field as one group cannot be paired, or for any other system.
// Cost: one group match per group, per widening and per merge; each is polynomial (MatchGroup),
// so a failure deep down costs re-matching larger groups, never an exhaustive search.
// With `why`, records the bye, and the pairs of the groups kept with the group each came from
// (tables as provisionally numbered; the caller renumbers them).
Pairing PairByScoreGroups(RoundState& state, PairingSystem system, PairingDecisions* why = nullptr);

// Everyone from position `first` of the list to its end, paired from table firstTableNr on.
// With `why`, appends the pairs and groups kept; what a failed or discarded group recorded is
// taken back with its games.
Pairing PairGroups(const RoundState& state, const Meetings& meetings, const ListToPair& list,
                   std::size_t first, std::int32_t firstTableNr, PairingSystem system,
                   PairingDecisions* why = nullptr);

// Size of the score group starting at position `first` of the list: always even.
std::int32_t ScoreGroupSize(const RoundState& state, const ListToPair& list, std::size_t first);

// The position n places after `position`, or none past the last player.
std::optional<std::size_t> NthPlayer(const ListToPair& list, std::size_t position, std::int32_t n);

// The list without the bye player (the first marked player), and that player.
ListToPair DetachByePlayer(const RoundState& state);

// Moves the player to the end of the standings.
void AppendPlayer(RoundState& state, PlayerIndex player);

// The same games ordered by their highest-placed player, tables renumbered 1, 2, 3, ...
Pairing OrderTablesByStandings(const RoundState& state, const ListToPair& list,
                               const Pairing& pairing);

} // namespace zestawak::engine
