/*
 * Works out which round is being paired.
 */
#include "round_state.h"

#include <unordered_set>

namespace zestawak::engine {

std::int32_t RoundState::roundBeingPaired() const {
    if (roundNr) {
        return *roundNr;
    }
    // Distinct rounds are counted, not the highest taken: games of rounds 1, 1 and 4 give 3.
    std::unordered_set<std::int32_t> rounds;
    for (const Game& game : earlierGames) {
        rounds.insert(game.roundRef);
    }
    return static_cast<std::int32_t>(rounds.size()) + 1;
}

} // namespace zestawak::engine
