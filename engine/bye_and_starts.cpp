/*
 * Settles who sits out an odd round and who starts at each table. ChooseByePlayer sets hasBye on a
 * standings entry, and AppendByeGame reads that mark once the pairs exist. Starts rest on two
 * numbers per player, starts minus seconds and a signed streak, so AssignStarts is only as current
 * as the last UpdateStartStats on the same state.
 */
#include "bye_and_starts.h"

#include "lookups.h"
#include "meetings.h"

#include <algorithm>
#include <utility>

namespace zestawak::engine {

namespace {

// A start and a game played second, applied to the running statistics.
void countStart(TourPlayer& player) {
    ++player.startBalance;
    // The streak is positive for a run of starts and negative for a run of seconds. A change of
    // side restarts it: -3 becomes 1, while 2 becomes 3.
    player.startStreak = player.startStreak < 0 ? 1 : player.startStreak + 1;
}

void countSecond(TourPlayer& player) {
    --player.startBalance;
    player.startStreak = player.startStreak > 0 ? -1 : player.startStreak - 1;
}

StartDecision startDecision(std::int32_t tableNr, const TourPlayer& starter,
                            const TourPlayer& second, bool tied, std::int32_t counter) {
    StartRule rule = StartRule::TiedCounter;
    // Not tied means that balance or streak differs, so with equal balances the streak must have
    // decided.
    if (!tied) {
        rule = starter.startBalance != second.startBalance ? StartRule::Balance : StartRule::Streak;
    }
    return StartDecision{.tableNr = tableNr,
                         .rule = rule,
                         .starterRef = starter.tourPlayerRef,
                         .secondRef = second.tourPlayerRef,
                         .starterBalance = starter.startBalance,
                         .secondBalance = second.startBalance,
                         .starterStreak = starter.startStreak,
                         .secondStreak = second.startStreak,
                         .tiedCounter = tied ? counter : 0};
}

} // namespace

void ChooseByePlayer(RoundState& state, PairingDecisions* why) {
    if (state.playerCount() % 2 == 0) {
        return;
    }
    if (state.chosenByeRef) {
        if (const auto chosen = FindPlayer(state, *state.chosenByeRef)) {
            state.standings[*chosen].hasBye = true;
            if (why != nullptr) {
                why->bye = ByeDecision{.playerRef = *state.chosenByeRef, .chosen = true};
            }
            return;
        }
    }
    // The count is odd here, so there is at least one player and byes[0] exists. With byes 1, 0,
    // 0, 1, 0 the scan ends on index 4, recorded as place 5 with withFewest 3.
    const std::vector<std::int32_t> byes = countByesOfAll(state);
    PlayerIndex chosen = 0;
    std::int32_t fewest = byes[0];
    // "Less or equal" lets the lowest placed of equals win.
    for (PlayerIndex i = 1; i < byes.size(); ++i) {
        if (byes[i] <= fewest) {
            chosen = i;
            fewest = byes[i];
        }
    }
    state.standings[chosen].hasBye = true;
    if (why != nullptr) {
        why->bye = ByeDecision{
            .playerRef = state.standings[chosen].tourPlayerRef,
            .byes = fewest,
            .withFewest = static_cast<std::int32_t>(std::count(byes.begin(), byes.end(), fewest)),
            .place = static_cast<std::int32_t>(chosen + 1)};
    }
}

void AppendByeGame(const RoundState& state, Pairing& pairing) {
    if (state.playerCount() % 2 == 0) {
        return;
    }
    const auto byePlayer = std::find_if(state.standings.begin(), state.standings.end(),
                                        [](const TourPlayer& p) { return p.hasBye; });
    if (byePlayer == state.standings.end()) {
        return;
    }
    Game bye;
    bye.tournamentRef = state.tournamentRef;
    // With 7 players the pairs take tables 1 to 3 and the bye gets 7 / 2 + 1 = 4.
    bye.tableNr = state.playerCount() / 2 + 1;
    bye.player1Ref = byePlayer->tourPlayerRef;
    bye.player2Ref = 0;
    pairing.push_back(bye);
}

void UpdateStartStats(const std::vector<Game>& earlierGames, TourPlayer& player) {
    player.startBalance = 0;
    player.startStreak = 0;
    for (const Game& game : earlierGames) {
        if (game.player1Ref == player.tourPlayerRef && !game.isBye()) {
            countStart(player);
        }
        // Not an else of the test above: a row naming the player in both seats counts as a start
        // and then a second, which leaves the balance unchanged and the streak at -1.
        if (game.player2Ref == player.tourPlayerRef) {
            countSecond(player);
        }
    }
}

void UpdateStartStats(RoundState& state) {
    const auto byRef = indexByRef(state);
    // A duplicate reference leaves the map smaller than the standings, and the single pass could
    // then update only one of the players who share it.
    if (byRef.size() != state.standings.size() || byRef.contains(0)) {
        // Shared references, or one that also means "no opponent": each player walks the games
        // on its own.
        for (TourPlayer& player : state.standings) {
            UpdateStartStats(state.earlierGames, player);
        }
        return;
    }
    // One pass over the games for all players, with the same effect as one walk per player.
    for (TourPlayer& player : state.standings) {
        player.startBalance = 0;
        player.startStreak = 0;
    }
    // Gives null for a reference outside the standings, so such a player is skipped while the
    // opponent in the same game is still counted.
    auto playerWith = [&](std::int32_t ref) -> TourPlayer* {
        const auto found = byRef.find(ref);
        return found == byRef.end() ? nullptr : &state.standings[found->second];
    };
    for (const Game& game : state.earlierGames) {
        if (game.isBye()) {
            continue; // a bye neither counts nor breaks a run
        }
        if (TourPlayer* first = playerWith(game.player1Ref)) {
            countStart(*first);
        }
        if (TourPlayer* second = playerWith(game.player2Ref)) {
            countSecond(*second);
        }
    }
}

void AssignStarts(const RoundState& state, Pairing& pairing, PairingDecisions* why) {
    const auto byRef = indexByRef(state);
    int tiedPairs = 0;
    for (Game& game : pairing) {
        if (game.isBye()) {
            continue;
        }
        // The lookup with at requires both references to be in the standings. a and b stay bound
        // to the original seats, whatever is swapped in the game afterwards.
        const TourPlayer& a = state.standings[byRef.at(game.player1Ref)];
        const TourPlayer& b = state.standings[byRef.at(game.player2Ref)];
        const bool tied = b.startBalance == a.startBalance && b.startStreak == a.startStreak;
        // Kept from before the increment, so the recorded decision shows the counter that settled
        // this very table.
        const std::int32_t counter = tiedPairs;
        // The lower balance starts, then the lower streak. Seat 1 at balance 1 against seat 2 at
        // -1 is swapped; with equal balances, a streak of -2 in seat 2 goes ahead of 1 in seat 1.
        if (b.startBalance < a.startBalance ||
            (b.startBalance == a.startBalance && b.startStreak < a.startStreak)) {
            std::swap(game.player1Ref, game.player2Ref);
        } else if (tied) {
            // Full ties alternate: the first keeps its seats, the second swaps, the third keeps
            // them. Tables decided by balance or streak do not advance the counter, so they do not
            // disturb the alternation.
            if (tiedPairs % 2 == 1) {
                std::swap(game.player1Ref, game.player2Ref);
            }
            ++tiedPairs;
        }
        if (why != nullptr) {
            const bool bStarts = game.player1Ref == b.tourPlayerRef;
            why->starts.push_back(
                startDecision(game.tableNr, bStarts ? b : a, bStarts ? a : b, tied, counter));
        }
    }
}

} // namespace zestawak::engine
