/*
 * Compares a history built once from a list of games with plain walks over the same list, which
 * serve as the oracle. Each history is asked about every chosen reference and every ordered pair
 * of them. Generated lists are tried as they come and again with damaged rows put in. A short
 * hand-written list then pins the order of meetings and the answers for unknown references.
 */
#include "engine/bye_and_starts.h"
#include "engine/game_history.h"
#include "round_generator.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zestawak::engine {
namespace {

// A row with player 2 set to 0 is a bye for player 1. Fields not named here keep their defaults.
Game game(std::int32_t roundRef, std::int32_t p1, std::int32_t p2) {
    return Game{.roundRef = roundRef, .player1Ref = p1, .player2Ref = p2};
}

// What a walk over the games says of one reference, the way the layouts counted it before.
struct Walked {
    std::int32_t starts = 0;
    std::int32_t seconds = 0;
    std::int32_t byes = 0;
    std::int32_t balance = 0;
    std::int32_t streak = 0;
};

Walked walk(const std::vector<Game>& games, std::int32_t ref) {
    TourPlayer player;
    player.tourPlayerRef = ref;
    // Balance and streak come from UpdateStartStats, which gets a player with nothing set but the
    // reference, so references outside the standings can be walked too.
    UpdateStartStats(games, player);
    Walked walked{.balance = player.startBalance, .streak = player.startStreak};
    for (const Game& g : games) {
        // The else matters for damaged rows: a player facing themselves counts as one start and no
        // second. Reference 0 stands as player 2 of a bye, so for it a bye row counts as a second.
        if (!g.isBye() && g.player1Ref == ref) {
            ++walked.starts;
        } else if (g.player2Ref == ref) {
            ++walked.seconds;
        }
        walked.byes += g.isBye() && g.player1Ref == ref ? 1 : 0;
    }
    return walked;
}

std::vector<std::int32_t> walkRounds(const std::vector<Game>& games, std::int32_t a,
                                     std::int32_t b) {
    // A sorted set, so a round's number is its place among the distinct references, not its first
    // appearance. With rounds 30, 10, 20 the reference 30 is number 3.
    std::set<std::int32_t> refs;
    for (const Game& g : games) {
        refs.insert(g.roundRef);
    }
    std::vector<std::int32_t> rounds;
    for (const Game& g : games) {
        if (!g.isBye() && ((g.player1Ref == a && g.player2Ref == b) ||
                           (g.player1Ref == b && g.player2Ref == a))) {
            rounds.push_back(
                static_cast<std::int32_t>(std::distance(refs.begin(), refs.find(g.roundRef))) + 1);
        }
    }
    // In the order of the games, with a round listed again for each further game the two played in
    // it.
    return rounds;
}

void expectSameAsWalk(const std::vector<Game>& games, const std::vector<std::int32_t>& refs,
                      const std::string& where) {
    const GameHistory history(games);
    for (const std::int32_t ref : refs) {
        const Walked walked = walk(games, ref);
        const PlayerHistory& counted = history.of(ref);
        EXPECT_EQ(counted.starts, walked.starts) << where << " ref " << ref;
        EXPECT_EQ(counted.seconds, walked.seconds) << where << " ref " << ref;
        EXPECT_EQ(counted.byes, walked.byes) << where << " ref " << ref;
        EXPECT_EQ(counted.startBalance, walked.balance) << where << " ref " << ref;
        EXPECT_EQ(counted.startStreak, walked.streak) << where << " ref " << ref;
        // The pairs include a reference with itself and both orders of two players.
        for (const std::int32_t other : refs) {
            EXPECT_EQ(history.roundsMet(ref, other), walkRounds(games, ref, other))
                << where << " refs " << ref << ", " << other;
        }
    }
}

// Generated tournaments, and the same games with damaged rows mixed in (a player facing
// themselves, reference 0 as a starting player, a player outside the standings, rounds out of
// order): the one count says what walking the games says, for every reference.
TEST(GameHistoryTest, SaysWhatWalkingTheGamesSays) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        testing::TournamentShape shape;
        shape.players = 9 + static_cast<int>(seed % 4);
        shape.earlierRounds = 6;
        shape.seed = seed;
        RoundState state = testing::generateRound(shape);
        std::vector<std::int32_t> refs{0, 9999};
        for (const TourPlayer& player : state.standings) {
            refs.push_back(player.tourPlayerRef);
        }
        const std::string where = "seed " + std::to_string(seed);
        expectSameAsWalk(state.earlierGames, refs, where);

        std::mt19937 random(seed);
        std::vector<Game> damaged = state.earlierGames;
        const auto anyRef = [&] { return refs[random() % refs.size()]; };
        for (int i = 0; i < 8; ++i) {
            const std::int32_t ref = anyRef();
            // A random place breaks the round order. Rows 0, 3 and 6 of the eight name one
            // reference twice, and round references run from 0 to 8.
            damaged.insert(
                damaged.begin() + static_cast<long>(random() % damaged.size()),
                game(static_cast<std::int32_t>(random() % 9), ref, i % 3 == 0 ? ref : anyRef()));
        }
        expectSameAsWalk(damaged, refs, where + " damaged");
    }
}

TEST(GameHistoryTest, MeetingsInTheOrderOfTheGames) {
    // Rounds 10, 20 and 30 become numbers 1, 2 and 3, and 15, which is in no game, gives 0.
    // Players 1 and 2 met in 30 and then 20 as the list goes, hence {3, 2} and not {2, 3}.
    const GameHistory history(
        {game(30, 1, 2), game(30, 3, 0), game(10, 2, 3), game(20, 1, 2), game(20, 4, 4)});
    EXPECT_EQ(history.roundCount(), 3U);
    EXPECT_EQ(history.roundNumber(10), 1);
    EXPECT_EQ(history.roundNumber(30), 3);
    EXPECT_EQ(history.roundNumber(15), 0);
    EXPECT_EQ(history.roundsMet(2, 1), (std::vector<std::int32_t>{3, 2}));
    EXPECT_FALSE(history.havePlayed(3, 0)); // a bye is no meeting
    EXPECT_TRUE(history.havePlayed(4, 4));
    const std::vector<PlayerHistory::Meeting>& meetings = history.of(2).meetings;
    ASSERT_EQ(meetings.size(), 3U);
    EXPECT_EQ(meetings[0].opponentRef, 1);
    EXPECT_EQ(meetings[0].roundNumber, 3);
    EXPECT_FALSE(meetings[0].started);
    EXPECT_EQ(meetings[1].opponentRef, 3);
    EXPECT_EQ(meetings[1].roundRef, 10);
    EXPECT_TRUE(meetings[1].started);
    EXPECT_EQ(history.of(4).meetings.size(), 1U); // one game, though it names the player twice
    EXPECT_EQ(history.of(3).byes, 1);
    EXPECT_TRUE(history.of(77).meetings.empty());
    EXPECT_TRUE(GameHistory().empty());
}

} // namespace
} // namespace zestawak::engine
