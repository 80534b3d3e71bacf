#pragma once

#include "round_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zestawak::engine {

// Players are identified by their index into RoundState::standings.
using PlayerIndex = std::size_t;

// The first player of the standings with this reference, or none.
std::optional<PlayerIndex> FindPlayer(const RoundState& state, std::int32_t tourPlayerRef);

// Earlier games in which the player sat out (player1Ref = the player, player2Ref = 0).
std::int32_t CountByes(const RoundState& state, const TourPlayer& player);

// True when the player sits at a table of the pairing, or is the round's bye player: the bye
// player counts as placed from the moment it is chosen, so every search skips it.
bool IsPlaced(const TourPlayer& player, const Pairing& pairing);

// True when an earlier game has the two players as opponents, in either seat order.
// Walks the earlier games; the searches ask the same question of a Meetings index.
bool HavePlayed(const RoundState& state, const TourPlayer& player, std::int32_t otherRef);

} // namespace zestawak::engine
