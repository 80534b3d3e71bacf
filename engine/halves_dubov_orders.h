#pragma once

#include "lookups.h"
#include "meetings.h"
#include "pairing_decisions.h"
#include "round_state.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zestawak::engine {

// A group is consecutive players of the list being paired, in standings order.
using PlayerGroup = std::span<const PlayerIndex>;
using PlayerOrder = std::vector<PlayerIndex>;

// The average rank of a player's opponents as scalps reveal it; 1 000 000 000 before any game.
double AverageOpponentRank(const TourPlayer& player, std::int32_t byes);
double AverageOpponentRank(const RoundState& state, const TourPlayer& player);

// Halves: the group in standings order choose; each prefers the lower half from its top down,
// then the upper half (for an odd group the upper part, coming last, is the larger).
PlayerOrder OrderHalvesSeekers(PlayerGroup group);
PlayerOrder OrderHalvesCandidates(PlayerGroup group);

// Dubov: the lowest average opponent rank chooses first (then lower rank, then higher start
// number); each prefers the highest rank (then higher average opponent rank, then lower start
// number). Full ties keep standings order.
PlayerOrder OrderDubovSeekers(const RoundState& state, const Meetings& meetings, PlayerGroup group);
PlayerOrder OrderDubovCandidates(const RoundState& state, const Meetings& meetings,
                                 PlayerGroup group);

// One group paired by its system's orders through MatchGroup: tables firstTableNr onwards,
// empty when the group cannot be paired without a rematch. With `why`, as MatchGroup records.
Pairing PairHalves(const RoundState& state, const Meetings& meetings, PlayerGroup group,
                   std::int32_t firstTableNr, std::vector<TableDecision>* why = nullptr);
Pairing PairDubov(const RoundState& state, const Meetings& meetings, PlayerGroup group,
                  std::int32_t firstTableNr, std::vector<TableDecision>* why = nullptr);

} // namespace zestawak::engine
