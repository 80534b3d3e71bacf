#include "engine/pairing_building.h"
#include "engine/score_groups.h"
#include "round_builder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zestawak::engine {
namespace {

using testing::describe;
using testing::RoundBuilder;

struct GroupSizeCase {
    std::string name;
    std::vector<double> bigPoints;
    std::size_t first;
    std::int32_t expected;
    std::string byeTo = {}; // the player marked as sitting out, if any
};

class ScoreGroupSizeTest : public ::testing::TestWithParam<GroupSizeCase> {};

TEST_P(ScoreGroupSizeTest, CountsPlayersNearTheThresholdRoundedUpToEven) {
    const GroupSizeCase& c = GetParam();
    RoundBuilder round(static_cast<int>(c.bigPoints.size()));
    round.bigPoints(c.bigPoints);
    if (!c.byeTo.empty()) {
        round.player(c.byeTo).hasBye = true;
    }
    const ListToPair list = DetachByePlayer(round.state);
    EXPECT_EQ(ScoreGroupSize(round.state, list, c.first), c.expected);
}

const std::vector<double> kTenPlayers = {5, 4, 4, 3.5, 3, 3, 2.5, 2, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreGroupSizeTest,
    ::testing::Values(
        GroupSizeCase{"LeaderOnePointAheadJoinsTheSecond", kTenPlayers, 0, 4},
        GroupSizeCase{"ThreeAtTheThresholdMakeFour", kTenPlayers, 4, 4},
        GroupSizeCase{"LastGroupRoundedUp", kTenPlayers, 8, 2},
        GroupSizeCase{"LeaderFarAheadAlone", {5.5, 4, 4, 4}, 0, 2},
        GroupSizeCase{"OnePointRuleOnlyForTheFirstGroup", {6, 6, 4, 3, 3, 3}, 2, 2},
        GroupSizeCase{"LeaderHalfAheadOfTheSecond", {4, 3.5, 3, 3}, 0, 4},
        // B leads once A sits out, one point ahead of C: B, C, D and one more.
        GroupSizeCase{"OnePointRuleForTheLeaderOnceTheByeIsOut", {6, 5, 4, 4, 3, 2, 1}, 0, 4, "A"},
        // B sits out: C (1.5 behind A) is A's successor, so A stays alone.
        GroupSizeCase{
            "TheByePlayerIsNotTheLeadersSuccessor", {5, 4, 3.5, 3.5, 3, 2, 1}, 0, 2, "B"}),
    [](const auto& testInfo) { return testInfo.param.name; });

RoundBuilder tenPlayers() {
    RoundBuilder round(10);
    round.bigPoints(kTenPlayers);
    return round;
}

struct ScoreGroupCase {
    std::string name;
    PairingSystem system;
    std::string met;
    std::string expected;
};

class PairByScoreGroupsTest : public ::testing::TestWithParam<ScoreGroupCase> {};

TEST_P(PairByScoreGroupsTest, PairsGroupByGroup) {
    const ScoreGroupCase& c = GetParam();
    RoundBuilder round = tenPlayers();
    round.metAll(c.met);
    EXPECT_EQ(describe(PairByScoreGroups(round.state, c.system)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairByScoreGroupsTest,
    ::testing::Values(
        // Groups ABCD, EFGH, IJ.
        ScoreGroupCase{"GroupsOfFourFourTwo", PairingSystem::Halves, "",
                       "1 A-C, 2 B-D, 3 E-G, 4 F-H, 5 I-J"},
        // IJ fails: EFGHIJ paired as one group of six from table 3.
        ScoreGroupCase{"LastGroupFailsSoTheSixLowestMerge", PairingSystem::Halves, "IJ",
                       "1 A-C, 2 B-D, 3 E-H, 4 F-I, 5 G-J"},
        // ABCD cannot pair (A met B, C and D): widened to ABCDEF; then GH and IJ.
        ScoreGroupCase{"FailingGroupIsWidened", PairingSystem::Halves, "AB AC AD",
                       "1 A-E, 2 B-D, 3 C-F, 4 G-H, 5 I-J"},
        // The merged six cannot pair either: all ten as one group.
        ScoreGroupCase{"MergeClimbsToTheTop", PairingSystem::Halves,
                       "IJ EH EI EJ FH FI FJ GH GI GJ", "1 A-F, 2 B-G, 3 C-I, 4 D-E, 5 H-J"},
        ScoreGroupCase{"NothingPairs", PairingSystem::Halves, "AB AC AD AE AF AG AH AI AJ", "none"},
        ScoreGroupCase{"OtherSystemFails", PairingSystem::Swiss, "", "none"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(PairByScoreGroupsTest, TablesFollowTheHigherPlacedPlayer) {
    RoundBuilder round(4);
    round.bigPoints({2, 2, 2, 2});
    // Dubov without games: D (lowest rank) seeks first and takes A; C takes B.
    Pairing pairing = PairByScoreGroups(round.state, PairingSystem::Dubov);
    EXPECT_EQ(describe(pairing), "1 D-A, 2 C-B");
}

TEST(PairByScoreGroupsTest, TheByePlayerEndsLastInTheStandings) {
    RoundBuilder round(5);
    round.bigPoints({3, 3, 2, 2, 2});
    round.bye("A").bye("B").bye("D").bye("E"); // C alone never sat out
    Pairing pairing = PairByScoreGroups(round.state, PairingSystem::Halves);
    EXPECT_EQ(describe(pairing), "1 A-B, 2 D-E, 3 bye C");
    ASSERT_EQ(round.state.standings.size(), 5U);
    EXPECT_EQ(round.state.standings.back().tourPlayerRef, 3);
    EXPECT_TRUE(round.state.standings.back().hasBye);
    EXPECT_EQ(round.state.standings[2].tourPlayerRef, 4);
}

TEST(PairByScoreGroupsTest, ASinglePlayerFailsAndStaysInTheStandings) {
    RoundBuilder round(1);
    EXPECT_TRUE(PairByScoreGroups(round.state, PairingSystem::Dubov).empty());
    ASSERT_EQ(round.state.standings.size(), 1U);
    EXPECT_TRUE(round.state.standings[0].hasBye);
}

TEST(PairByScoreGroupsTest, AnOddListFromAPresetByeMarkFailsWithoutOverrunning) {
    RoundBuilder round(4);
    round.bigPoints({2, 2, 2, 2});
    round.player("B").hasBye = true; // an even count has no bye: three are left to pair
    EXPECT_EQ(describe(PairByScoreGroups(round.state, PairingSystem::Halves)), "none");
    EXPECT_EQ(round.state.standings.back().tourPlayerRef, 2);
}

TEST(OrderTablesByStandingsTest, RenumbersByTheHighestPlacedPlayer) {
    RoundBuilder round(6);
    Pairing pairing;
    AppendPair(round.state, pairing, round.player("F"), round.player("C"), 1);
    AppendPair(round.state, pairing, round.player("E"), round.player("A"), 2);
    AppendPair(round.state, pairing, round.player("B"), round.player("D"), 3);
    const ListToPair list = DetachByePlayer(round.state);
    EXPECT_EQ(describe(OrderTablesByStandings(round.state, list, pairing)), "1 E-A, 2 B-D, 3 F-C");
}

TEST(NthPlayerTest, CountsAlongTheListToPair) {
    RoundBuilder round(4);
    const ListToPair list = DetachByePlayer(round.state);
    EXPECT_EQ(NthPlayer(list, 1, 0), std::size_t{1});
    EXPECT_EQ(NthPlayer(list, 1, -3), std::size_t{1});
    EXPECT_EQ(NthPlayer(list, 1, 2), std::size_t{3});
    EXPECT_FALSE(NthPlayer(list, 1, 3).has_value());
}

} // namespace
} // namespace zestawak::engine
