/*
 * Builds the index the pairing searches ask, in two passes: first the earlier games, then the
 * avoid lists that bind in the round. Each forbidden pair is kept both as bits in a square matrix,
 * for a constant-time answer, and in the opponent lists, for walking. References are translated to
 * standings positions once, through indexByRef, and everything after that works on positions.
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

// The matrix size is rounded up to whole 64-bit words: 10 players need 100 bits, so 2 words.
// playerCount_ must stay declared before the members sized from it.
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
    // Must follow the games, so that the copy of the bits taken there holds real meetings only and
    // list-only opponents come last.
    keepApart(state, byRef);
}

std::optional<std::size_t> Meetings::avoidListOf(PlayerIndex a, PlayerIndex b) const {
    if (avoidListByPair_.empty()) {
        return std::nullopt;
    }
    const auto found = avoidListByPair_.find(a * playerCount_ + b);
    if (found == avoidListByPair_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Sets both (a, b) and (b, a), so a lookup needs no ordering of the two. With 10 players, 2 and 7
// set bits 27 and 72, the latter being bit 8 of word 1.
void Meetings::set(std::vector<std::uint64_t>& bits, PlayerIndex a, PlayerIndex b) {
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::size_t bit = x * playerCount_ + y;
        bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

void Meetings::keepApart(const RoundState& state,
                         const std::unordered_map<std::int32_t, PlayerIndex>& byRef) {
    const std::int32_t roundNr = state.roundBeingPaired();
    for (std::size_t list = 0; list < state.avoidLists.size(); ++list) {
        const AvoidList& avoid = state.avoidLists[list];
        if (!avoid.bindsIn(roundNr)) {
            continue;
        }
        // Copied once, before the first binding list adds its pairs; a later list finds it filled
        // and leaves it alone.
        if (metBits_.empty()) {
            metBits_ = bits_;
        }
        std::vector<PlayerIndex> members;
        for (const std::int32_t ref : avoid.playerRefs) {
            if (const auto found = byRef.find(ref); found != byRef.end()) {
                members.push_back(found->second);
            }
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                const PlayerIndex a = members[i];
                const PlayerIndex b = members[j];
                // A list may name the same player twice.
                if (a == b) {
                    continue;
                }
                // A pair already forbidden by a game or an earlier list is not added to the
                // opponents again.
                if (!havePlayed(a, b)) {
                    set(bits_, a, b);
                    opponents_[a].push_back(b);
                    opponents_[b].push_back(a);
                }
                // Recorded even for players who have met. try_emplace keeps the first entry, so a
                // pair in lists 0 and 2 reports 0.
                avoidListByPair_.try_emplace(a * playerCount_ + b, list);
                avoidListByPair_.try_emplace(b * playerCount_ + a, list);
            }
        }
    }
}

// Returning early on a repeated meeting keeps the opponent lists free of duplicates.
void Meetings::mark(PlayerIndex a, PlayerIndex b) {
    if (havePlayed(a, b)) {
        return;
    }
    set(bits_, a, b);
    opponents_[a].push_back(b);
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
