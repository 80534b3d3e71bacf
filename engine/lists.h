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

// Appends a new pair game: the seeker as player 1, the opponent as player 2.
void AppendPair(const RoundState& state, Pairing& pairing, const TourPlayer& seeker,
                const TourPlayer& opponent, std::int32_t tableNr);

// What UndoLastPair took back: the game's two players (looked up in the standings) and table.
struct UndonePair {
    std::optional<PlayerIndex> seeker;
    std::optional<PlayerIndex> opponent;
    std::int32_t tableNr = 0;
};

// Takes the last game off the pairing; none, changing nothing, when the pairing is empty.
std::optional<UndonePair> UndoLastPair(const RoundState& state, Pairing& pairing);

} // namespace zestawak::engine
