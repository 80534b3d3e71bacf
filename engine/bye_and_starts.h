#pragma once

#include "pairing_decisions.h"
#include "round_state.h"

namespace zestawak::engine {

// With an odd player count, marks the player who sits out (hasBye): the one with the fewest
// earlier byes, among equals the lowest placed; the referee's chosenByeRef, when it names a player
// of the standings, instead. With an even count does nothing. With `why`, says which player and
// by which rule in why->bye.
void ChooseByePlayer(RoundState& state, PairingDecisions* why = nullptr);

// With an odd player count, appends the bye game of the marked player at table
// playerCount / 2 + 1, right after the k pair tables. Does nothing when no player is marked.
void AppendByeGame(const RoundState& state, Pairing& pairing);

// Fills one player's startBalance and startStreak from the earlier games, in their order.
void UpdateStartStats(const std::vector<Game>& earlierGames, TourPlayer& player);

// Fills every player's startBalance and startStreak from state.earlierGames.
void UpdateStartStats(RoundState& state);

// Decides who starts at each table of a finished pairing (may swap player1Ref and player2Ref).
// With `why`, appends each pair's rule and numbers to why->starts, in pairing order.
void AssignStarts(const RoundState& state, Pairing& pairing, PairingDecisions* why = nullptr);

} // namespace zestawak::engine
