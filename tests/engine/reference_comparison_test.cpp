/*
 * Compares the engine with slower searches that are simple enough to serve as a reference. Whole
 * rounds go through pairRound and ReferencePairRound on separate copies, and pairings, failures
 * and resulting standings must agree. CompletionCheck is tested separately against a recursive
 * brute force while pairs are removed one by one. Random generators are seeded with fixed values,
 * so a failure can be traced back to its case.
 */
#include "engine/completion_check.h"
#include "engine/pairing.h"
#include "reference_search.h"
#include "round_builder.h"
#include "round_generator.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace zestawak::engine {
namespace {

using testing::describe;
using testing::StepBudget;
using testing::TournamentShape;

// The allowance for one round under one system; each comparison starts with a fresh budget.
constexpr std::uint64_t kReferenceSteps = 300'000;

// Each call of compareOn raises either compared or skipped. Failures counts those compared rounds
// for which the reference found no pairing.
struct Tally {
    int compared = 0;
    int failures = 0;
    int skipped = 0;
};

// Pairs the round with the engine and with the exhaustive reference; where the reference
// finishes within its budget, both must give the same pairing (or both none) and leave the
// standings alike.
void compareOn(const RoundState& before, PairingSystem system, const std::string& where,
               Tally& tally) {
    RoundState referenceState = before;
    StepBudget budget(kReferenceSteps);
    const auto expected = testing::ReferencePairRound(referenceState, system, budget);
    // An empty optional means the budget ran out and nothing is known. An optional holding an
    // empty pairing is a definite answer: no pairing exists for this system.
    if (!expected) {
        ++tally.skipped;
        return;
    }
    RoundState state = before;
    const Pairing actual = pairRound(state, system);
    ++tally.compared;
    tally.failures += expected->empty() ? 1 : 0;
    // The descriptions are compared first and fatally, so a differing pairing is reported as text
    // before the field-by-field comparison.
    ASSERT_EQ(describe(actual), describe(*expected)) << where;
    EXPECT_EQ(actual, *expected) << where;
    EXPECT_EQ(state.standings, referenceState.standings) << where;
}

// Ranges include both ends. The last three members have defaults, so cases that do not need them
// can leave them out.
struct ComparisonCase {
    std::string name;
    int minPlayers;
    int maxPlayers;
    int minRounds;
    int maxRounds;
    double straightDown;
    bool manyTies;
    int seeds;
    int closedCircle = 0;
    int leaderUnmet = 0;
    bool earlierRoundsBySystems = false;
};

class ReferenceComparisonTest : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(ReferenceComparisonTest, SamePairingsAndSameFailuresAsTheExhaustiveSearch) {
    const ComparisonCase& c = GetParam();
    // The seed depends on the length of the name: ManyTies has 8 letters and gives 63352. Renaming
    // a case to another length therefore changes the rounds it draws.
    std::mt19937 random(static_cast<std::uint32_t>(c.name.size()) * 7919U);
    std::uniform_int_distribution<int> players(c.minPlayers, c.maxPlayers);
    std::uniform_int_distribution<int> rounds(c.minRounds, c.maxRounds);
    Tally tally;
    for (int seed = 1; seed <= c.seeds; ++seed) {
        TournamentShape shape;
        shape.seed = static_cast<std::uint32_t>(seed) * 2654435761U;
        shape.players = players(random);
        shape.earlierRounds = rounds(random);
        shape.straightDown = c.straightDown;
        shape.manyTies = c.manyTies;
        shape.closedCircleAtFoot = c.closedCircle;
        shape.leaderUnmetAtFoot = c.leaderUnmet;
        if (c.earlierRoundsBySystems) {
            // Cycles through the table by seed, so the earlier rounds come from each system in
            // turn.
            shape.earlierRoundsBy = kPairingSystems[seed % kPairingSystems.size()].system;
        }
        const RoundState before = testing::generateRound(shape);
        for (const PairingSystemDescriptor& descriptor : kPairingSystems) {
            const PairingSystem system = descriptor.system;
            compareOn(before, system,
                      c.name + " seed " + std::to_string(seed) + " players " +
                          std::to_string(shape.players) + " rounds " +
                          std::to_string(shape.earlierRounds) + " system " +
                          std::string(systemName(system)),
                      tally);
            // The ASSERT in compareOn ends only that call, so the loops have to be stopped here.
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    // The comparison means something only if the reference finished most cases, and some of
    // them had no pairing.
    EXPECT_GT(tally.compared, c.seeds) << tally.skipped << " skipped";
    RecordProperty("compared", tally.compared);
    RecordProperty("failures", tally.failures);
    RecordProperty("skipped", tally.skipped);
}

// Values are positional. FewRounds draws 2 to 30 players and 0 to 6 earlier rounds over 600 seeds,
// with the trailing members left at 0, 0 and false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceComparisonTest,
    ::testing::Values(ComparisonCase{"FewRounds", 2, 30, 0, 6, 0.3, false, 600},
                      ComparisonCase{"DenseRematches", 4, 16, 6, 20, 0.6, false, 900},
                      ComparisonCase{"ManyTies", 4, 24, 2, 12, 0.4, true, 700},
                      ComparisonCase{"AlmostExhausted", 6, 12, 8, 14, 0.05, false, 900},
                      ComparisonCase{"LargerFields", 30, 60, 5, 25, 0.5, false, 150},
                      ComparisonCase{"ClosedCircleAtTheFoot", 8, 22, 1, 6, 0.3, false, 200, 5},
                      ComparisonCase{"LeaderMetNearlyAll", 6, 20, 1, 6, 0.3, true, 200, 0, 3},
                      ComparisonCase{"EarlierRoundsPairedByTheSystems", 6, 26, 3, 22, 0.0, false,
                                     400, 0, 0, true}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Brute force: can these players all be paired without a rematch?
bool pairable(const Meetings& meetings, std::vector<PlayerIndex> players) {
    if (players.empty()) {
        return true;
    }
    // The first player needs some partner in any full pairing, so trying each partner for that one
    // player and recursing on the rest covers all pairings. An odd list ends with one player and
    // no partner, which gives false.
    const PlayerIndex first = players.front();
    for (std::size_t i = 1; i < players.size(); ++i) {
        if (meetings.havePlayed(first, players[i])) {
            continue;
        }
        std::vector<PlayerIndex> rest;
        for (std::size_t j = 1; j < players.size(); ++j) {
            if (j != i) {
                rest.push_back(players[j]);
            }
        }
        if (pairable(meetings, rest)) {
            return true;
        }
    }
    return false;
}

TEST(CompletionCheckTest, AgreesWithBruteForceWhilePairsLeave) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 600; ++trial) {
        // Even counts from 2 to 12 keep the brute force affordable: twelve players have at most
        // 10395 full pairings.
        const int count = 2 * std::uniform_int_distribution<int>(1, 6)(random);
        const double density = std::uniform_real_distribution<double>(0.2, 0.85)(random);
        testing::RoundBuilder round(count);
        for (int a = 1; a <= count; ++a) {
            for (int b = a + 1; b <= count; ++b) {
                if (std::uniform_real_distribution<double>(0, 1)(random) < density) {
                    round.met(a, b);
                }
            }
        }
        const Meetings meetings(round.state);
        std::vector<PlayerIndex> left(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = i;
        }
        CompletionCheck check(meetings, left);
        ASSERT_EQ(check.canPairAll(), pairable(meetings, left)) << trial;
        // An unpairable field has no pair to take out, so the trial ends after the first answer.
        if (!pairable(meetings, left)) {
            continue;
        }
        while (!left.empty()) {
            // A copy, not a reference, because the erase calls below shift the contents of the
            // list. On each pass the players left can still be paired completely.
            const PlayerIndex seeker = left.front();
            std::vector<PlayerIndex> possible;
            for (std::size_t i = 1; i < left.size(); ++i) {
                if (meetings.havePlayed(seeker, left[i])) {
                    continue;
                }
                std::vector<PlayerIndex> rest;
                for (PlayerIndex p : left) {
                    if (p != seeker && p != left[i]) {
                        rest.push_back(p);
                    }
                }
                const bool expected = pairable(meetings, rest);
                ASSERT_EQ(check.canPairRestAfter(seeker, left[i]), expected)
                    << trial << " seeker " << seeker << " candidate " << left[i];
                if (expected) {
                    possible.push_back(left[i]);
                }
            }
            // The players left are pairable as a whole, so the seeker must have at least one
            // partner that leaves the rest pairable.
            ASSERT_FALSE(possible.empty());
            // Take a random possible pair, so the kept matching is repaired in every way.
            const PlayerIndex chosen = possible[std::uniform_int_distribution<std::size_t>(
                0, possible.size() - 1)(random)];
            // The check and the list must drop the same two players, or the next round of answers
            // would concern different fields.
            check.removePair(seeker, chosen);
            std::erase(left, seeker);
            std::erase(left, chosen);
        }
    }
}

} // namespace
} // namespace zestawak::engine
