#pragma once

#include "game.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zestawak::engine {

// A player's record over the earlier games, as GameHistory counts it.
struct PlayerHistory {
    // One earlier game with an opponent, seen from this player.
    struct Meeting {
        std::int32_t opponentRef = 0;
        std::int32_t roundRef = 0;
        std::int32_t roundNumber = 0; // GameHistory::roundNumber of roundRef
        bool started = false;         // this player was player1Ref
    };

    std::int32_t starts = 0;  // games started: player1Ref of a game with an opponent
    std::int32_t seconds = 0; // games played second, not counting one also started (a damaged
                              // row that names the player twice)
    std::int32_t byes = 0;    // games sat out: player1Ref of a bye
    // startBalance and startStreak exactly as UpdateStartStats leaves them for this reference.
    std::int32_t startBalance = 0;
    std::int32_t startStreak = 0;
    std::vector<Meeting> meetings; // every game with an opponent, in the order of the games
};

// Everything the earlier games say about each player and each pair, counted in one pass so that
// whatever marks repeats, runs or balances (the layouts' marks, the checks of a pairing) asks in
// constant time instead of walking the games again for every table.
//
// Built from the earlier games of one load, in their order (by round, then table); keyed by
// reference alone, so a reference outside the standings, or 0, is counted like any other, just as
// a walk over the games would count it. Costs one pass over the games plus a sort of the distinct
// round references; memory is linear in the games. Immutable once built: share it (for instance
// behind a shared_ptr to const) between everything that shows the same load.
class GameHistory {
public:
    GameHistory() = default;
    explicit GameHistory(const std::vector<Game>& earlierGames);

    bool empty() const { return gameCount_ == 0; }
    std::size_t gameCount() const { return gameCount_; }

    // The player's record; an empty one for a reference no earlier game names.
    const PlayerHistory& of(std::int32_t playerRef) const;

    // The round numbers of every earlier game between the two players, in either seat order, in
    // the order of the games (a round twice when the pair sat at two of its tables); empty when
    // they never met. A bye is no meeting.
    const std::vector<std::int32_t>& roundsMet(std::int32_t a, std::int32_t b) const;
    bool havePlayed(std::int32_t a, std::int32_t b) const { return !roundsMet(a, b).empty(); }

    // Rounds are numbered from 1 in the order of their references among the earlier games; 0 for
    // a reference no earlier game has.
    std::int32_t roundNumber(std::int32_t roundRef) const;
    std::size_t roundCount() const { return roundRefs_.size(); }

private:
    static std::uint64_t pairKey(std::int32_t a, std::int32_t b);

    std::size_t gameCount_ = 0;
    std::vector<std::int32_t> roundRefs_; // sorted, distinct
    std::unordered_map<std::int32_t, PlayerHistory> players_;
    std::unordered_map<std::uint64_t, std::vector<std::int32_t>> pairs_;
};

} // namespace zestawak::engine
