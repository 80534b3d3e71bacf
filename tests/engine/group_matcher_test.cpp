/*
 * Checks how MatchGroup pairs a group from two orders: the seekers take turns, and each takes the
 * first candidate who is free and not met before. When a seeker finds nobody, the last pair is
 * taken back and its seeker goes on behind the rejected opponent. In these cases the result is
 * either complete or empty, and tables count up from the given first one.
 */
#include "engine/group_matcher.h"
#include "round_builder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zestawak::engine {
namespace {

using testing::describe;
using testing::RoundBuilder;

// Turns letters into zero-based standings indexes, so "CA" gives 2 and 0; names must be capitals
// from A on.
std::vector<PlayerIndex> order(std::string_view names) {
    std::vector<PlayerIndex> players;
    for (char n : names) {
        players.push_back(static_cast<PlayerIndex>(n - 'A'));
    }
    return players;
}

struct MatchCase {
    std::string name;
    int players;
    std::string met;
    std::string seekers;
    std::string candidates;
    std::int32_t firstTable;
    std::string expected;
};

class MatchGroupTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchGroupTest, PairsInTheGivenOrders) {
    const MatchCase& c = GetParam();
    RoundBuilder round(c.players);
    round.metAll(c.met);
    const Meetings meetings(round.state);
    const std::int32_t firstTable = c.firstTable;
    const auto result =
        MatchGroup(round.state, meetings, firstTable, order(c.seekers), order(c.candidates));
    EXPECT_EQ(describe(result), c.expected);
    EXPECT_EQ(firstTable, c.firstTable);
}

// In the first case A-C leaves B only D, whom B has met, so A-C is undone, A moves on to D and B
// gets C. Table 5 is used again for A-D, which keeps the numbers without gaps.
INSTANTIATE_TEST_SUITE_P(Cases, MatchGroupTest,
                         ::testing::Values(MatchCase{"TakesBackAndResumesBehindTheOpponent", 4,
                                                     "BD", "ABCD", "CDAB", 5, "5 A-D, 6 B-C"},
                                           MatchCase{"WithoutMeetingsFirstFreeCandidate", 6, "",
                                                     "FEDCBA", "ABCDEF", 1, "1 F-A, 2 E-B, 3 D-C"},
                                           MatchCase{"TwoWhoMet", 2, "AB", "AB", "BA", 1, "none"},
                                           MatchCase{"EmptyGroup", 2, "", "", "", 1, "none"},
                                           MatchCase{"OddGroup", 3, "", "ABC", "ABC", 1, "none"},
                                           MatchCase{"DeepBacktrackingKeepsTablesConsecutive", 6,
                                                     "EF DF CF", "ABCDEF", "ABCDEF", 3,
                                                     "3 A-C, 4 B-F, 5 D-E"}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// C stands in the middle of both orders and is passed over, so five names still give two full
// pairs.
TEST(MatchGroupTest, TheByePlayerIsNeverSeekerNorCandidate) {
    RoundBuilder round(5);
    round.player("C").hasBye = true;
    const Meetings meetings(round.state);
    const auto result = MatchGroup(round.state, meetings, 1, order("ABCDE"), order("EDCBA"));
    EXPECT_EQ(describe(result), "1 A-E, 2 B-D");
}

} // namespace
} // namespace zestawak::engine
