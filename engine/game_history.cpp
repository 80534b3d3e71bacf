/*
 * Turns the earlier games into one record per player and one list of rounds per pair, so that
 * later questions are hash lookups. The distinct round references are sorted before the games are
 * counted, because each meeting stores its round's number, which is a position in that list.
 */
#include "game_history.h"

#include <algorithm>

namespace zestawak::engine {

namespace {

// The running statistics of UpdateStartStats, one game at a time.
void countStart(PlayerHistory& player) {
    ++player.startBalance;
    player.startStreak = player.startStreak < 0 ? 1 : player.startStreak + 1;
}

void countSecond(PlayerHistory& player) {
    --player.startBalance;
    player.startStreak = player.startStreak > 0 ? -1 : player.startStreak - 1;
}

std::vector<std::int32_t> distinctRounds(const std::vector<Game>& games) {
    std::vector<std::int32_t> rounds;
    for (const Game& game : games) {
        // The games come by round: most repeats are the one just added.
        if (rounds.empty() || rounds.back() != game.roundRef) {
            rounds.push_back(game.roundRef);
        }
    }
    // The test above drops only neighbouring repeats; sorting brings the rest together for unique
    // and gives roundNumber the order its binary search needs.
    std::sort(rounds.begin(), rounds.end());
    rounds.erase(std::unique(rounds.begin(), rounds.end()), rounds.end());
    return rounds;
}

} // namespace

GameHistory::GameHistory(const std::vector<Game>& earlierGames)
    : gameCount_(earlierGames.size()), roundRefs_(distinctRounds(earlierGames)) {
    // Only a starting size, 116 players for 400 games; the map grows beyond it when needed.
    players_.reserve(earlierGames.size() / 4 + 16);
    pairs_.reserve(earlierGames.size());
    for (const Game& game : earlierGames) {
        const std::int32_t round = roundNumber(game.roundRef);
        if (game.isBye()) {
            ++players_[game.player1Ref].byes;
            // UpdateStartStats counts a game whose player2Ref is the player as a second move,
            // byes included: only reference 0 can be that player.
            countSecond(players_[0]);
            ++players_[0].seconds;
            continue;
        }
        PlayerHistory& first = players_[game.player1Ref];
        countStart(first);
        ++first.starts;
        first.meetings.push_back({game.player2Ref, game.roundRef, round, true});
        // The same record as first when a row names one player twice. The balance then returns to
        // its old value and the streak ends at -1, while the test below keeps the game from being
        // listed twice.
        PlayerHistory& second = players_[game.player2Ref];
        countSecond(second);
        if (game.player2Ref != game.player1Ref) {
            ++second.seconds;
            second.meetings.push_back({game.player1Ref, game.roundRef, round, false});
        }
        pairs_[pairKey(game.player1Ref, game.player2Ref)].push_back(round);
    }
}

const PlayerHistory& GameHistory::of(std::int32_t playerRef) const {
    // Static, so the returned reference outlives the call. Using find keeps unknown references
    // from being inserted.
    static const PlayerHistory kNone;
    const auto found = players_.find(playerRef);
    return found == players_.end() ? kNone : found->second;
}

const std::vector<std::int32_t>& GameHistory::roundsMet(std::int32_t a, std::int32_t b) const {
    static const std::vector<std::int32_t> kNever;
    const auto found = pairs_.find(pairKey(a, b));
    return found == pairs_.end() ? kNever : found->second;
}

std::int32_t GameHistory::roundNumber(std::int32_t roundRef) const {
    const auto found = std::lower_bound(roundRefs_.begin(), roundRefs_.end(), roundRef);
    // With references 12, 15 and 20, 15 gives 2; 16 lands on 20, does not match and gives 0.
    return found == roundRefs_.end() || *found != roundRef
               ? 0
               : static_cast<std::int32_t>(found - roundRefs_.begin()) + 1;
}

std::uint64_t GameHistory::pairKey(std::int32_t a, std::int32_t b) {
    // Ordering the two makes (7, 3) and (3, 7) share one key, with 3 in the upper half and 7 in
    // the lower. The unsigned 32-bit casts keep the sign of a negative reference from spilling
    // into the other half.
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (std::uint64_t{low} << 32) | high;
}

} // namespace zestawak::engine
