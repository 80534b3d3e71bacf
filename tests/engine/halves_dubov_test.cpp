/*
 * Tests the orders in which a group seeks opponents and is offered as candidates, for the Dubov
 * and the halves system, and the pairings that come out. Dubov seekers go by lowest average
 * opponent rank and candidates by highest own rank; halves puts the lower half first among the
 * candidates. Each order is a list of standings indexes, which names turns into letters for
 * comparison. The tests fill in standings and earlier games before building Meetings from them.
 */
#include "engine/halves_dubov_orders.h"
#include "round_builder.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace zestawak::engine {
namespace {

using testing::describe;
using testing::RoundBuilder;

std::vector<PlayerIndex> wholeField(const RoundState& state) {
    std::vector<PlayerIndex> group(state.standings.size());
    std::iota(group.begin(), group.end(), PlayerIndex{0});
    return group;
}

std::string names(const PlayerOrder& order) {
    std::string text;
    for (PlayerIndex p : order) {
        text += testing::playerName(static_cast<std::int32_t>(p + 1));
    }
    return text;
}

struct Standing {
    std::int32_t startNr;
    double rank;
    double bigPoints;
    std::int32_t gamesPlayed;
    std::int32_t scalps;
    int byes;
};

// The four players of the worked example: values 135, 102.5, 117.5, 117.5.
RoundBuilder dubovExample() {
    RoundBuilder round(4);
    const std::vector<Standing> rows = {{3, 150.0, 3, 4, 640, 0},
                                        {5, 140.0, 3, 4, 460, 1},
                                        {1, 145.5, 2.5, 4, 520, 0},
                                        {7, 145.25, 2.5, 4, 520, 0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TourPlayer& p = round.state.standings[i];
        p.startNr = rows[i].startNr;
        p.rank = rows[i].rank;
        p.bigPoints = rows[i].bigPoints;
        p.gamesPlayed = rows[i].gamesPlayed;
        p.scalps = rows[i].scalps;
        round.bye(testing::playerName(static_cast<std::int32_t>(i + 1)), rows[i].byes);
    }
    return round;
}

TEST(AverageOpponentRankTest, FromScalpsResultsAndByes) {
    RoundBuilder round = dubovExample();
    // Each figure fits (scalps - 50 * (2 * bigPoints - gamesPlayed - byes)) / gamesPlayed. For A
    // that is (640 - 100) / 4 = 135, and for B with one bye (460 - 50) / 4 = 102.5.
    const std::vector<double> expected = {135.0, 102.5, 117.5, 117.5};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(AverageOpponentRank(round.state, round.state.standings[i]), expected[i]);
    }
    TourPlayer newcomer;
    // Without a game there is nothing to divide by, and the huge value puts a newcomer last among
    // the seekers.
    EXPECT_EQ(AverageOpponentRank(newcomer, 0), 1'000'000'000.0);
}

TEST(DubovOrdersTest, WorkedExample) {
    RoundBuilder round = dubovExample();
    const Meetings meetings(round.state);
    const auto group = wholeField(round.state);
    // B has the lowest average with 102.5. C and D tie at 117.5, and D, with the lower rank, goes
    // ahead.
    EXPECT_EQ(names(OrderDubovSeekers(round.state, meetings, group)), "BDCA");
    EXPECT_EQ(names(OrderDubovCandidates(round.state, meetings, group)), "ACDB");
    // B takes A, the first candidate; D then finds A already placed and takes C.
    EXPECT_EQ(describe(PairDubov(round.state, meetings, group, 1)), "1 B-A, 2 D-C");
}

TEST(DubovOrdersTest, WorkedExampleAfterAMeetingOfTheFirstTwo) {
    RoundBuilder round = dubovExample();
    round.met("A", "B");
    const Meetings meetings(round.state);
    EXPECT_EQ(describe(PairDubov(round.state, meetings, wholeField(round.state), 1)),
              "1 B-C, 2 D-A");
}

TEST(DubovOrdersTest, WithoutGamesTheRanksDecide) {
    RoundBuilder round(4);
    const std::vector<double> ranks = {150, 145, 140, 130};
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        round.state.standings[i].rank = ranks[i];
    }
    const Meetings meetings(round.state);
    // No averages tell the players apart, so seekers go from the lowest rank up, D C B A, and
    // candidates from the highest down: D-A, then C-B.
    EXPECT_EQ(describe(PairDubov(round.state, meetings, wholeField(round.state), 1)),
              "1 D-A, 2 C-B");
}

TEST(DubovOrdersTest, NewcomersChooseLastAndAreChosenFirstAmongEqualRanks) {
    RoundBuilder round(3);
    for (TourPlayer& p : round.state.standings) {
        p.rank = 140.0;
        p.gamesPlayed = 2;
        p.scalps = 280;
        p.bigPoints = 1;
    }
    // Zero games make B a newcomer although scalps and points stay filled in; A and C keep an
    // average of 140.
    round.player("B").gamesPlayed = 0;
    const Meetings meetings(round.state);
    const auto group = wholeField(round.state);
    EXPECT_EQ(names(OrderDubovSeekers(round.state, meetings, group)), "CAB");
    EXPECT_EQ(names(OrderDubovCandidates(round.state, meetings, group)), "BAC");
}

TEST(DubovOrdersTest, FullTiesKeepStandingsOrder) {
    RoundBuilder round(3);
    for (TourPlayer& p : round.state.standings) {
        p.rank = 140.0;
        // With equal ranks and start numbers nothing separates the players, so the order of the
        // group must survive; a sort that leaves ties unspecified could shuffle it.
        p.startNr = 4;
    }
    const Meetings meetings(round.state);
    const auto group = wholeField(round.state);
    EXPECT_EQ(names(OrderDubovSeekers(round.state, meetings, group)), "ABC");
    EXPECT_EQ(names(OrderDubovCandidates(round.state, meetings, group)), "ABC");
}

struct HalvesCase {
    std::string name;
    int players;
    std::string met;
    std::string expected;
};

class HalvesTest : public ::testing::TestWithParam<HalvesCase> {};

TEST_P(HalvesTest, UpperHalfMeetsLowerHalf) {
    const HalvesCase& c = GetParam();
    RoundBuilder round(c.players);
    round.metAll(c.met);
    const Meetings meetings(round.state);
    EXPECT_EQ(describe(PairHalves(round.state, meetings, wholeField(round.state), 1)), c.expected);
}

// Once A has met D, A takes E, the next of the lower half, B gets D and C still gets F.
INSTANTIATE_TEST_SUITE_P(Cases, HalvesTest,
                         ::testing::Values(HalvesCase{"NoMeetings", 6, "", "1 A-D, 2 B-E, 3 C-F"},
                                           HalvesCase{"FirstMetItsMatch", 6, "AD",
                                                      "1 A-E, 2 B-D, 3 C-F"}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(HalvesTest, CandidatesOfAnOddGroupPutTheLargerPartLast) {
    RoundBuilder round(5);
    // Five players split into A B C and D E, and the smaller lower part is offered first.
    EXPECT_EQ(names(OrderHalvesCandidates(wholeField(round.state))), "DEABC");
    EXPECT_EQ(names(OrderHalvesSeekers(wholeField(round.state))), "ABCDE");
}

} // namespace
} // namespace zestawak::engine
