/*
 * Compares decomposeByMatching with a slow reference answer on 1500 random rounds. maximumPairs
 * finds the largest number of pairs by trying all partners, and byDefinition calls it again with
 * each player removed to get the left out players, the blocking players and the unpaired count.
 * The work of the reference grows steeply with the field, so rounds stay at 14 players or fewer.
 */
#include "engine/matching_structure.h"
#include "engine/meetings.h"
#include "round_builder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_map>

namespace zestawak::engine {
namespace {

// The largest pairing without a rematch of the players in `mask`, by trying every partner of
// the lowest one.
int maximumPairs(const Meetings& meetings, std::uint32_t mask,
                 std::unordered_map<std::uint32_t, int>& memo) {
    // Also protects __builtin_ctz below, whose result is undefined for 0.
    if (mask == 0) {
        return 0;
    }
    if (const auto found = memo.find(mask); found != memo.end()) {
        return found->second;
    }
    const int first = __builtin_ctz(mask);
    const std::uint32_t rest = mask & ~(1U << first);
    // Starts with the value for leaving the lowest player unpaired, since that player may have met
    // everyone else in the mask.
    int best = maximumPairs(meetings, rest, memo);
    for (int other = first + 1; other < 32; ++other) {
        if ((rest >> other & 1U) != 0 && !meetings.havePlayed(static_cast<PlayerIndex>(first),
                                                              static_cast<PlayerIndex>(other))) {
            best = std::max(best, 1 + maximumPairs(meetings, rest & ~(1U << other), memo));
        }
    }
    memo[mask] = best;
    return best;
}

// Gallai-Edmonds by definition: left out are the players without whom as many pairs can be made.
MatchingStructure byDefinition(const Meetings& meetings, std::size_t count) {
    // Keyed by mask alone, so the memo holds for one Meetings only; sharing it between the calls
    // below saves solving the same subsets again.
    std::unordered_map<std::uint32_t, int> memo;
    const std::uint32_t all = (1U << count) - 1;
    const int pairs = maximumPairs(meetings, all, memo);
    MatchingStructure structure;
    structure.unpaired = count - 2 * static_cast<std::size_t>(pairs);
    std::vector<bool> leftOut(count);
    for (std::size_t v = 0; v < count; ++v) {
        // If B and C have met and A has met nobody, one pair is possible. Without B or without C
        // there is still one, so both are left out; without A there is none.
        leftOut[v] = maximumPairs(meetings, all & ~(1U << v), memo) == pairs;
        if (leftOut[v]) {
            structure.leftOut.push_back(v);
        }
    }
    for (std::size_t v = 0; v < count; ++v) {
        for (std::size_t u = 0; u < count && !leftOut[v]; ++u) {
            // A player outside leftOut blocks if they could still play someone in it, as A could
            // in a round where only B and C have met.
            if (leftOut[u] && u != v && !meetings.havePlayed(v, u)) {
                structure.blocking.push_back(v);
                break;
            }
        }
    }
    return structure;
}

TEST(MatchingStructureTest, AgreesWithTheDefinitionOnRandomRounds) {
    std::mt19937 random(2024);
    int searched = 0;
    for (int round = 0; round < 1500; ++round) {
        // Sizes run from 1 to 14 and densities from 0.15 to 0.95. As 14 and 17 share no factor,
        // every size meets every density within 238 rounds.
        const int count = 1 + round % 14;
        const double density = 0.15 + 0.05 * (round % 17);
        testing::RoundBuilder builder(count);
        std::bernoulli_distribution met(density);
        for (int a = 1; a <= count; ++a) {
            for (int b = a + 1; b <= count; ++b) {
                if (met(random)) {
                    builder.met(a, b);
                }
            }
        }
        const Meetings meetings(builder.state);
        std::vector<PlayerIndex> players(static_cast<std::size_t>(count));
        for (std::size_t p = 0; p < players.size(); ++p) {
            players[p] = p;
        }
        const MatchingStructure expected = byDefinition(meetings, players.size());
        // Thinned to one, two or three pairs per player the confirmation fails often, so the
        // whole-graph search is checked as well as the thinned one.
        for (std::size_t kept : {1U, 2U, 3U, 12U}) {
            const MatchingStructure actual = decomposeByMatching(meetings, players, kept);
            const std::string where =
                "round " + std::to_string(round) + " kept " + std::to_string(kept);
            EXPECT_EQ(actual.leftOut, expected.leftOut) << where;
            EXPECT_EQ(actual.blocking, expected.blocking) << where;
            EXPECT_EQ(actual.unpaired, expected.unpaired) << where;
            if (HasFailure()) {
                return;
            }
        }
        searched += expected.unpaired > 0 ? 1 : 0;
    }
    // A round where all can be paired has empty leftOut and blocking lists, so enough others are
    // needed for the comparison to mean something.
    EXPECT_GT(searched, 300);
}

} // namespace
} // namespace zestawak::engine
