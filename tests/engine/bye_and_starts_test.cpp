/*
 * Tests the steps around pairing a round: picking the player who sits out, adding that player's
 * game, counting earlier starts and deciding who starts at each table. RoundBuilder sets up the
 * standings and earlier games, and the steps then work on the round state or on the Pairing. The
 * bye game follows the pairs, so AppendPair runs before AppendByeGame, and AssignStarts runs on
 * the finished list.
 */
#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "engine/pairing_building.h"
#include "round_builder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zestawak::engine {
namespace {

using testing::describe;
using testing::RoundBuilder;

struct ByeCase {
    std::string name;
    std::vector<int> byes; // per player in standings order
    int expected;          // index of the bye player, -1 for none
};

class ChooseByePlayerTest : public ::testing::TestWithParam<ByeCase> {};

// Among those with the fewest byes the lowest placed sits out. In FewestIsUnique the counts {0, 1,
// 0, 1, 1} leave indexes 0 and 2 with none, and index 2 gets the bye.
TEST_P(ChooseByePlayerTest, GoesToTheFewestByesLowestPlaced) {
    const ByeCase& c = GetParam();
    RoundBuilder round(static_cast<int>(c.byes.size()));
    for (std::size_t i = 0; i < c.byes.size(); ++i) {
        round.bye(testing::playerName(static_cast<std::int32_t>(i + 1)), c.byes[i]);
    }
    ChooseByePlayer(round.state);
    for (std::size_t i = 0; i < c.byes.size(); ++i) {
        // Every row is checked, so a second marked player fails too. An expected -1 matches no
        // index and demands that nobody is marked.
        EXPECT_EQ(round.state.standings[i].hasBye, static_cast<int>(i) == c.expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseByePlayerTest,
                         ::testing::Values(ByeCase{"FewestIsUnique", {0, 1, 0, 1, 1}, 2},
                                           ByeCase{"AllEqualLastOne", {1, 1, 1, 1, 1}, 4},
                                           ByeCase{"SecondAloneHasFewest", {1, 0, 1, 1, 1}, 1},
                                           ByeCase{"LeaderAloneHasFewest", {0, 1, 1, 1, 1}, 0},
                                           ByeCase{"SinglePlayer", {3}, 0},
                                           ByeCase{"EvenCountHasNoBye", {0, 0, 1, 1}, -1}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(AppendByeGameTest, FollowsThePairTablesWithoutOpponent) {
    RoundBuilder round(7);
    round.player("E").hasBye = true;
    Pairing pairing;
    AppendPair(round.state, pairing, round.player("A"), round.player("B"), 1);
    AppendPair(round.state, pairing, round.player("C"), round.player("D"), 2);
    AppendPair(round.state, pairing, round.player("F"), round.player("G"), 3);
    AppendByeGame(round.state, pairing);
    ASSERT_EQ(pairing.size(), 4U);
    // Table 4 comes after the three pairs, 5 is the reference of E and the final 0 stands for no
    // opponent.
    EXPECT_EQ(pairing[3], (Game{0, 7, 0, 4, 5, 0}));
}

TEST(AppendByeGameTest, NothingWithEvenCountOrNoMarkedPlayer) {
    RoundBuilder even(2);
    // The mark alone does not give a bye game: with two players it is ignored.
    even.player("A").hasBye = true;
    Pairing pairing;
    AppendByeGame(even.state, pairing);
    EXPECT_TRUE(pairing.empty());
    RoundBuilder unmarked(3);
    AppendByeGame(unmarked.state, pairing);
    EXPECT_TRUE(pairing.empty());
}

// The balance is starts minus games as second; the streak is the length of the last run, negative
// when the player went second. Byes neither count nor break a run: "sxbx" has one start against
// two seconds, so -1, and its ending x, b, x gives -2.
struct StatsCase {
    std::string name;
    std::string games; // per earlier game of player A: s = started, x = went second, b = bye
    int balance;
    int streak;
};

class UpdateStartStatsTest : public ::testing::TestWithParam<StatsCase> {};

TEST_P(UpdateStartStatsTest, CountsStartsAndTheFinalRun) {
    const StatsCase& c = GetParam();
    RoundBuilder round(2);
    for (char kind : c.games) {
        if (kind == 's') {
            round.met("A", "B");
        } else if (kind == 'x') {
            round.met("B", "A");
        } else {
            round.bye("A");
        }
    }
    // Copied before the update so that the one player form below begins with untouched figures,
    // not with results already filled in.
    RoundState copy = round.state;
    UpdateStartStats(round.state);
    EXPECT_EQ(round.player("A").startBalance, c.balance);
    EXPECT_EQ(round.player("A").startStreak, c.streak);
    // The one player form gives the same.
    UpdateStartStats(copy.earlierGames, copy.standings[0]);
    EXPECT_EQ(copy.standings[0], round.state.standings[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateStartStatsTest,
                         ::testing::Values(StatsCase{"MixedWithBye", "sxbx", -1, -2},
                                           StatsCase{"NoGames", "", 0, 0},
                                           StatsCase{"ByesOnly", "bb", 0, 0},
                                           StatsCase{"RunOfStarts", "xsbss", 2, 3},
                                           StatsCase{"RunBrokenOnce", "ssx", 1, -1}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// The lower balance starts, and at equal balance the lower streak decides: with balances 0 and 0
// and streaks 2 and -1, B starts.
struct StartsCase {
    std::string name;
    int balanceA, streakA, balanceB, streakB;
    bool bStarts;
};

class AssignStartsTest : public ::testing::TestWithParam<StartsCase> {};

TEST_P(AssignStartsTest, TheOneWhoStartedLessStarts) {
    const StartsCase& c = GetParam();
    RoundBuilder round(2);
    round.player("A").startBalance = c.balanceA;
    round.player("A").startStreak = c.streakA;
    round.player("B").startBalance = c.balanceB;
    round.player("B").startStreak = c.streakB;
    Pairing pairing;
    // A takes the first seat here, so "1 B-A" can only come from AssignStarts swapping the seats.
    AppendPair(round.state, pairing, round.player("A"), round.player("B"), 1);
    AssignStarts(round.state, pairing);
    EXPECT_EQ(describe(pairing), c.bStarts ? "1 B-A" : "1 A-B");
}

INSTANTIATE_TEST_SUITE_P(Cases, AssignStartsTest,
                         ::testing::Values(StartsCase{"LowerBalance", 1, 1, 0, -1, true},
                                           StartsCase{"EqualBalanceLowerStreak", 0, 2, 0, -1, true},
                                           StartsCase{"EqualBalanceHigherStreak", 0, -1, 0, 2,
                                                      false},
                                           StartsCase{"HigherBalance", -1, 0, 2, 2, false}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Tied pairs go in turn: A-B stays, C-D is swapped and G-H stays again. Table 4 keeps its order
// although table 2 did not, so the turn does not follow even and odd table numbers.
TEST(AssignStartsTest, TiedPairsAlternateAndTheByeStays) {
    RoundBuilder round(9);
    round.player("E").startBalance = 1; // E-F is not tied: F starts
    round.player("I").hasBye = true;
    Pairing pairing;
    AppendPair(round.state, pairing, round.player("A"), round.player("B"), 1);
    AppendPair(round.state, pairing, round.player("C"), round.player("D"), 2);
    AppendPair(round.state, pairing, round.player("E"), round.player("F"), 3);
    AppendPair(round.state, pairing, round.player("G"), round.player("H"), 4);
    AppendByeGame(round.state, pairing);
    AssignStarts(round.state, pairing);
    EXPECT_EQ(describe(pairing), "1 A-B, 2 D-C, 3 F-E, 4 G-H, 5 bye I");
}

} // namespace
} // namespace zestawak::engine
