/*
 * Answers questions about players by walking the standings, the pairing or the earlier games,
 * without an index, so the cost of a call grows with the list it walks. Players are recognised by
 * tourPlayerRef, while FindPlayer returns a position that holds only for the standings it was
 * given.
 */
#include "lookups.h"

#include <algorithm>

namespace zestawak::engine {

std::optional<PlayerIndex> FindPlayer(const RoundState& state, std::int32_t tourPlayerRef) {
    const auto& players = state.standings;
    const auto found = std::find_if(players.begin(), players.end(), [&](const TourPlayer& p) {
        return p.tourPlayerRef == tourPlayerRef;
    });
    if (found == players.end()) {
        return std::nullopt;
    }
    return static_cast<PlayerIndex>(found - players.begin());
}

std::int32_t CountByes(const RoundState& state, const TourPlayer& player) {
    const auto byes =
        std::count_if(state.earlierGames.begin(), state.earlierGames.end(), [&](const Game& game) {
            return game.player1Ref == player.tourPlayerRef && game.isBye();
        });
    return static_cast<std::int32_t>(byes);
}

bool IsPlaced(const TourPlayer& player, const Pairing& pairing) {
    const bool atTable = std::any_of(pairing.begin(), pairing.end(), [&](const Game& game) {
        return game.player1Ref == player.tourPlayerRef || game.player2Ref == player.tourPlayerRef;
    });
    // The bye game is appended after the pairs, so until then only hasBye shows that this player
    // is taken.
    return atTable || player.hasBye;
}

bool HavePlayed(const RoundState& state, const TourPlayer& player, std::int32_t otherRef) {
    const std::int32_t own = player.tourPlayerRef;
    // An otherRef of 0 matches the player's own byes, which store 0 as player 2.
    return std::any_of(state.earlierGames.begin(), state.earlierGames.end(), [&](const Game& game) {
        return (game.player1Ref == own && game.player2Ref == otherRef) ||
               (game.player1Ref == otherRef && game.player2Ref == own);
    });
}

} // namespace zestawak::engine
