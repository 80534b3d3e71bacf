/*
 * Adds and removes games at the end of a pairing, so a search can use it as a stack and step back.
 */
#include "pairing_building.h"

namespace zestawak::engine {

void AppendPair(const RoundState& state, Pairing& pairing, const TourPlayer& seeker,
                const TourPlayer& opponent, std::int32_t tableNr) {
    Game game;
    game.tournamentRef = state.tournamentRef;
    game.tableNr = tableNr;
    game.player1Ref = seeker.tourPlayerRef;
    game.player2Ref = opponent.tourPlayerRef;
    pairing.push_back(game);
}

std::optional<UndonePair> UndoLastPair(const RoundState& state, Pairing& pairing) {
    if (pairing.empty()) {
        return std::nullopt;
    }
    // Copied, because pop_back destroys the element that the lookups below still need.
    const Game last = pairing.back();
    pairing.pop_back();
    return UndonePair{FindPlayer(state, last.player1Ref), FindPlayer(state, last.player2Ref),
                      last.tableNr};
}

} // namespace zestawak::engine
