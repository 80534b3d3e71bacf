/*
 * Turns the earlier games into lookups by standings position: references are resolved through one
 * map, then each game adds to a bye count or to the symmetric bit matrix and opponent lists. Games
 * whose first player is unknown are skipped whole.
 */
#include "meetings.h"

namespace zestawak::engine {

std::unordered_map<std::int32_t, PlayerIndex> indexByRef(const RoundState& state) {
    std::unordered_map<std::int32_t, PlayerIndex> byRef;
    byRef.reserve(state.standings.size() * 2);
    for (PlayerIndex i = 0; i < state.standings.size(); ++i) {
        byRef.emplace(state.standings[i].tourPlayerRef, i); // keeps the first of equal refs
    }
    return byRef;
}

Meetings::Meetings(const RoundState& state)
    : playerCount_(state.standings.size()), bits_((playerCount_ * playerCount_ + 63) / 64, 0),
      opponents_(playerCount_), byes_(playerCount_, 0) {
    const auto byRef = indexByRef(state);
    for (const Game& game : state.earlierGames) {
        const auto first = byRef.find(game.player1Ref);
        if (first == byRef.end()) {
            continue;
        }
        if (game.isBye()) {
            ++byes_[first->second];
        }
        // Matched by reference alone, as the walk over the games does.
        const auto second = byRef.find(game.player2Ref);
        if (second != byRef.end()) {
            mark(first->second, second->second);
        }
    }
}

void Meetings::mark(PlayerIndex a, PlayerIndex b) {
    // Without this return a repeated meeting would enter the opponent lists twice, and they must
    // stay distinct.
    if (havePlayed(a, b)) {
        return;
    }
    // Both orders are set so havePlayed needs one lookup: with 3 players, the pair 1 and 2 sets
    // bits 1*3+2 = 5 and 2*3+1 = 7.
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::size_t bit = x * playerCount_ + y;
        bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    opponents_[a].push_back(b);
    // A player matched with itself is listed once.
    if (a != b) {
        opponents_[b].push_back(a);
    }
}

std::vector<std::int32_t> countByesOfAll(const RoundState& state) {
    std::vector<std::int32_t> byes(state.standings.size(), 0);
    const auto byRef = indexByRef(state);
    for (const Game& game : state.earlierGames) {
        if (game.isBye()) {
            if (const auto found = byRef.find(game.player1Ref); found != byRef.end()) {
                ++byes[found->second];
            }
        }
    }
    return byes;
}

} // namespace zestawak::engine
