/*
 * Runs the Danish and the Swiss pairing on whole rounds and compares the described result with one
 * line of text. Both suites share SystemCase, which roundOf turns into a state with earlier
 * meetings and byes. Danish goes down the standings and accepts rematches, while Swiss looks
 * further down for an opponent not met before and yields "none" if no complete pairing exists.
 * With an odd field of three or more the bye takes the last table.
 */
#include "engine/danish.h"
#include "engine/swiss.h"
#include "round_builder.h"

#include <gtest/gtest.h>
#include <string>

namespace zestawak::engine {
namespace {

using testing::describe;
using testing::RoundBuilder;

struct SystemCase {
    std::string name;
    int players;
    std::string met;   // pairs who met earlier, "AB CD"
    std::string byeTo; // the one player with no earlier bye; empty: nobody had one
    std::string expected;
};

RoundState roundOf(const SystemCase& c) {
    RoundBuilder round(c.players);
    round.metAll(c.met);
    // Everyone except byeTo gets one earlier bye, which leaves that player alone with the fewest
    // and so forces the choice. An empty byeTo leaves all equal, and the bye falls to the last
    // placed.
    if (!c.byeTo.empty()) {
        for (int ref = 1; ref <= c.players; ++ref) {
            if (testing::playerName(ref) != c.byeTo) {
                round.bye(testing::playerName(ref));
            }
        }
    }
    return round.state;
}

class DanishTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(DanishTest, PairsStraightDownTheStandings) {
    RoundState state = roundOf(GetParam());
    EXPECT_EQ(describe(PairDanish(state)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DanishTest,
    ::testing::Values(SystemCase{"ByeLast", 7, "", "", "1 A-B, 2 C-D, 3 E-F, 4 bye G"},
                      SystemCase{"ByeInTheMiddle", 7, "", "D", "1 A-B, 2 C-E, 3 F-G, 4 bye D"},
                      SystemCase{"ByeSecondLast", 7, "", "F", "1 A-B, 2 C-D, 3 E-G, 4 bye F"},
                      SystemCase{"ByeToTheLeader", 7, "", "A", "1 B-C, 2 D-E, 3 F-G, 4 bye A"},
                      SystemCase{"RematchesAllowed", 4, "AB CD", "", "1 A-B, 2 C-D"},
                      SystemCase{"TwoPlayers", 2, "", "", "1 A-B"},
                      SystemCase{"OnePlayer", 1, "", "", "none"}),
    [](const auto& testInfo) { return testInfo.param.name; });

class SwissTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SwissTest, PairsTopDownWithoutRematch) {
    RoundState state = roundOf(GetParam());
    EXPECT_EQ(describe(PairSwiss(state)), GetParam().expected);
}

// BacktracksTwice shows the search: C-D leaves E-F, who met, C-E leaves D-F, who also met, and
// only C-F with D-E works. A-B stays because a solution exists below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwissTest,
    ::testing::Values(SystemCase{"NoMeetings", 6, "", "", "1 A-B, 2 C-D, 3 E-F"},
                      SystemCase{"BacktracksOneLevel", 6, "EF", "", "1 A-B, 2 C-E, 3 D-F"},
                      SystemCase{"BacktracksTwice", 6, "EF DF", "", "1 A-B, 2 C-F, 3 D-E"},
                      SystemCase{"WithByeLast", 7, "CD EF", "", "1 A-B, 2 C-E, 3 D-F, 4 bye G"},
                      SystemCase{"ByeToTheLeader", 5, "BC", "A", "1 B-D, 2 C-E, 3 bye A"},
                      SystemCase{"TopPlayerMetEveryone", 6, "AB AC AD AE AF", "", "none"},
                      SystemCase{"TwoWhoMet", 2, "AB", "", "none"},
                      SystemCase{"TwoWhoDidNot", 2, "", "", "1 A-B"},
                      SystemCase{"OnePlayer", 1, "", "", "none"},
                      SystemCase{"RematchInTheSecondSeat", 4, "BA", "", "1 A-C, 2 B-D"}),
    [](const auto& testInfo) { return testInfo.param.name; });

} // namespace
} // namespace zestawak::engine
