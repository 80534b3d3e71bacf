#pragma once

#include "lookups.h"
#include "meetings.h"
#include "pairing_decisions.h"
#include "round_state.h"

#include <cstdint>
#include <span>

namespace zestawak::engine {

// Pairs one group so that nobody meets an earlier opponent. Both orders hold the same players
// (indices into the standings), each once; a player with hasBye counts as already placed.
//
// Returns the first complete pairing in this order of choice: the first free player of the
// seeker order seeks, and takes the first free player of the candidate order whom it has not met
// and after whom the rest of the group can still be paired. Games are in the order they were
// made, player 1 the seeker, tables firstTableNr, firstTableNr + 1, ...
// Empty when the group cannot be paired without a rematch (always for an odd group), and for an
// empty group.
// The result is the one an exhaustive depth-first search with backtracking in these orders finds
// first; here no pair is ever taken back, and a group that cannot be paired is known at once.
// Cost: per pair made, the candidates scanned and their completion checks (see CompletionCheck).
// With `why`, each pair made is appended to it with the candidates its seeker passed over and
// why (the rounds of a meeting are left for the caller to fill).
Pairing MatchGroup(const RoundState& state, const Meetings& meetings, std::int32_t firstTableNr,
                   std::span<const PlayerIndex> seekerOrder,
                   std::span<const PlayerIndex> candidateOrder,
                   std::vector<TableDecision>* why = nullptr);

} // namespace zestawak::engine
