/*
 * Pins down how hand-made constraints bend a round: lists of players to keep apart, the naming of
 * the lists that leave a round unpairable, and players tied to a table number. Rounds come either
 * from the seeded generator, to compare whole pairings over many shapes, or from a builder with
 * players named by letters, whose expected pairings are written out. Pairing runs first, and table
 * moves are applied to its finished result. A state is copied before pairRound where the same
 * round is used again, so one run can't colour the next.
 */
#include "engine/blocking_avoid_lists.h"
#include "engine/fixed_tables.h"
#include "engine/pairing.h"
#include "reference_search.h"
#include "round_builder.h"
#include "round_generator.h"

#include <gtest/gtest.h>
#include <random>

namespace zestawak::engine {
namespace {

using testing::describe;
using testing::playerRef;
using testing::RoundBuilder;

// Avoid lists of two to four random players each.
std::vector<AvoidList> randomLists(const RoundState& state, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<AvoidList> lists;
    // One to three lists for a round, fixed by the seed, so a failing seed can be run again with
    // the same lists.
    const int count = 1 + static_cast<int>(random() % 3);
    for (int l = 0; l < count; ++l) {
        // No last round is set, so the list binds in whatever round is paired. An earlier game has
        // no expiry either, and the comparison below relies on that.
        AvoidList list{"lista " + std::to_string(l), {}, std::nullopt};
        const int size = 2 + static_cast<int>(random() % 3);
        for (int p = 0; p < size; ++p) {
            // Drawn with replacement: a list may name one player twice, and two lists may share
            // players.
            list.playerRefs.push_back(
                state.standings[random() % state.standings.size()].tourPlayerRef);
        }
        lists.push_back(list);
    }
    return lists;
}

// The same round with every pair of one list made into an earlier game instead.
RoundState withListsAsEarlierGames(RoundState state) {
    for (const AvoidList& list : state.avoidLists) {
        for (std::size_t i = 0; i < list.playerRefs.size(); ++i) {
            // Each pair once, i before j: a list of A, B, C gives the games A-B, A-C and B-C. A
            // name drawn twice gives a game of that player against themselves.
            for (std::size_t j = i + 1; j < list.playerRefs.size(); ++j) {
                state.earlierGames.push_back(Game{0, state.tournamentRef, 999999, 1,
                                                  list.playerRefs[i], list.playerRefs[j]});
            }
        }
    }
    // The lists go, so the added games alone keep the pairs apart. The state came in by value, and
    // the caller's round still has its lists.
    state.avoidLists.clear();
    return state;
}

// Each search treats two players of one list exactly as two who met: the same pairing or none,
// and the exhaustive reference search agrees.
TEST(AvoidListsTest, SearchesPairAsIfTheListedPlayersHadMet) {
    int paired = 0;
    int refused = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        testing::TournamentShape shape;
        shape.seed = seed;
        shape.players = 4 + static_cast<int>(seed % 13);
        shape.earlierRounds = static_cast<int>(seed % 5);
        shape.manyTies = seed % 4 == 0;
        RoundState listed = testing::generateRound(shape);
        // Given outright, because the games added below could change a number counted from the
        // earlier rounds, and the two states must be paired as the same round.
        listed.roundNr = shape.earlierRounds + 1;
        listed.avoidLists = randomLists(listed, seed);
        const RoundState met = withListsAsEarlierGames(listed);
        for (const PairingSystem system :
             {PairingSystem::Swiss, PairingSystem::Halves, PairingSystem::Dubov}) {
            const std::string where = "seed " + std::to_string(seed) + " system " +
                                      std::to_string(static_cast<int>(system));
            RoundState a = listed;
            RoundState b = met;
            RoundState c = met;
            const Pairing withLists = pairRound(a, system);
            EXPECT_EQ(describe(withLists), describe(pairRound(b, system))) << where;
            testing::StepBudget budget(2'000'000);
            const auto reference = testing::ReferencePairRound(c, system, budget);
            // Without a reference result the seed still rests on the comparison of the two states
            // above.
            if (reference) {
                EXPECT_EQ(describe(withLists), describe(*reference)) << where;
            }
            (withLists.empty() ? refused : paired) += 1;
        }
    }
    // 300 seeds times three systems make 900 cases. Both outcomes must turn up often enough, or
    // agreement would prove little.
    EXPECT_GT(paired, 300);
    EXPECT_GT(refused, 10);
}

// A and B head the standings and are the pair this system puts at table 1, so a list that bound
// here would show at once.
TEST(AvoidListsTest, DanishPairsAsWithoutLists) {
    RoundBuilder round(6);
    RoundState listed = round.state;
    listed.avoidLists = {{"Klub", {playerRef("A"), playerRef("B")}, std::nullopt}};
    EXPECT_EQ(describe(pairRound(listed, PairingSystem::Danish)),
              describe(pairRound(round.state, PairingSystem::Danish)));
}

// The last round is inclusive: with a limit of 3, A and B are kept apart in rounds 2 and 3, and in
// round 4 they share table 1 again. A list with no limit still binds in round 9.
TEST(AvoidListsTest, ListBindsUpToItsRoundAndNotAfter) {
    struct Case {
        std::optional<std::int32_t> untilRound;
        std::int32_t roundNr;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, 9, "1 A-C, 2 B-D"},
        {3, 2, "1 A-C, 2 B-D"},
        {3, 3, "1 A-C, 2 B-D"},
        {3, 4, "1 A-B, 2 C-D"},
    };
    for (const Case& c : cases) {
        RoundBuilder round(4);
        round.state.roundNr = c.roundNr;
        round.state.avoidLists = {{"", {playerRef("A"), playerRef("B")}, c.untilRound}};
        EXPECT_EQ(describe(pairRound(round.state, PairingSystem::Swiss)), c.expected)
            << "round " << c.roundNr;
    }
}

// The round number is the count of distinct earlier rounds plus one, here 2 + 1 = 3. A number set
// in the state wins over the count.
TEST(AvoidListsTest, RoundBeingPairedCountsTheEarlierRoundsWhenNotGiven) {
    RoundBuilder round(4);
    round.met("A", "B").met("C", "D");
    round.state.earlierGames[1].roundRef = 77; // two distinct rounds
    EXPECT_EQ(round.state.roundBeingPaired(), 3);
    round.state.roundNr = 7;
    EXPECT_EQ(round.state.roundBeingPaired(), 7);
}

TEST(BlockingAvoidListsTest, NamesTheListsWhoseRemovalPairsTheRound) {
    // A has met C and D: only B is left for A, and the first list forbids it; the second does
    // not stand in the way of A-B, C-D.
    RoundBuilder round(4);
    round.met("A", "C").met("A", "D");
    round.state.roundNr = 3;
    round.state.avoidLists = {{"rodzina", {playerRef("A"), playerRef("B")}, std::nullopt},
                              {"klub", {playerRef("B"), playerRef("C")}, std::nullopt}};
    // pairRound gets a copy, so BlockingAvoidLists is given the round as it was built.
    RoundState copy = round.state;
    EXPECT_TRUE(pairRound(copy, PairingSystem::Swiss).empty());
    // The result holds positions in avoidLists, not names: 0 is the first list.
    EXPECT_EQ(BlockingAvoidLists(round.state, PairingSystem::Swiss), std::vector<std::size_t>{0});
    EXPECT_TRUE(BlockingAvoidLists(WithoutAvoidLists(round.state), PairingSystem::Swiss).empty());
    // With C-D kept apart as well, neither list alone is enough: both are named.
    round.state.avoidLists[1].playerRefs = {playerRef("C"), playerRef("D")};
    // A can only play B, which leaves C and D to each other, so both pairs have to be freed.
    EXPECT_EQ(BlockingAvoidLists(round.state, PairingSystem::Swiss),
              (std::vector<std::size_t>{0, 1}));
}

TEST(BlockingAvoidListsTest, NamedListsReallyBlockOnGeneratedRounds) {
    int named = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        testing::TournamentShape shape;
        shape.seed = seed;
        shape.players = 4 + static_cast<int>(seed % 9);
        shape.earlierRounds = 2 + static_cast<int>(seed % 4);
        RoundState state = testing::generateRound(shape);
        state.roundNr = shape.earlierRounds + 1;
        state.avoidLists = randomLists(state, seed * 7);
        for (const PairingSystem system :
             {PairingSystem::Swiss, PairingSystem::Halves, PairingSystem::Dubov}) {
            const auto blocking = BlockingAvoidLists(state, system);
            if (blocking.empty()) {
                continue;
            }
            ++named;
            RoundState with = state;
            ASSERT_TRUE(pairRound(with, system).empty()) << seed;
            RoundState without = state;
            without.avoidLists.clear();
            for (std::size_t i = 0; i < state.avoidLists.size(); ++i) {
                // Named lists are dropped by position and the others kept in order, so the check
                // covers exactly what was named.
                if (std::find(blocking.begin(), blocking.end(), i) == blocking.end()) {
                    without.avoidLists.push_back(state.avoidLists[i]);
                }
            }
            EXPECT_FALSE(pairRound(without, system).empty()) << seed;
        }
    }
    EXPECT_GT(named, 3);
}

// One set of entries with the tables after the moves and, in the order reported, the problems of
// the entries left out.
struct FixedCase {
    const char* name;
    std::vector<FixedTable> entries;
    const char* expected;
    std::vector<FixedTableProblem> leftOut;
};

// Nine players, paired down the standings: 1 A-B, 2 C-D, 3 E-F, 4 G-H, 5 bye I.
TEST(FixedTablesTest, MovesGamesAsTheEntriesSayInTableOrder) {
    const auto ref = [](const char* name) { return playerRef(name); };
    // Entries are taken by table number, and a move swaps two whole games. An entry is left out
    // once its own game or the one at its table has moved. In "lower table first" C goes to 1,
    // which sends A-B to 2; H then finds table 2 already settled, and G-H stays at 4.
    const FixedCase cases[] = {
        {"none", {}, "1 A-B, 2 C-D, 3 E-F, 4 G-H, 5 bye I", {}},
        {"swap with the game there", {{ref("G"), 1}}, "1 G-H, 2 C-D, 3 E-F, 4 A-B, 5 bye I", {}},
        {"second seat too", {{ref("D"), 3}}, "1 A-B, 2 E-F, 3 C-D, 4 G-H, 5 bye I", {}},
        {"already there", {{ref("C"), 2}}, "1 A-B, 2 C-D, 3 E-F, 4 G-H, 5 bye I", {}},
        {"both of one pair",
         {{ref("A"), 3}, {ref("B"), 4}},
         "1 E-F, 2 C-D, 3 A-B, 4 G-H, 5 bye I",
         {FixedTableProblem::AlreadyMoved}},
        {"a chain",
         {{ref("E"), 1}, {ref("B"), 2}},
         "1 E-F, 2 C-D, 3 A-B, 4 G-H, 5 bye I",
         {FixedTableProblem::AlreadyMoved}},
        {"lower table first",
         {{ref("H"), 2}, {ref("C"), 1}},
         "1 C-D, 2 A-B, 3 E-F, 4 G-H, 5 bye I",
         {FixedTableProblem::AlreadyMoved}},
        {"beyond the pairs",
         {{ref("A"), 5}},
         "1 A-B, 2 C-D, 3 E-F, 4 G-H, 5 bye I",
         {FixedTableProblem::BeyondTables}},
        {"the bye player",
         {{ref("I"), 1}},
         "1 A-B, 2 C-D, 3 E-F, 4 G-H, 5 bye I",
         {FixedTableProblem::ByePlayer}},
        {"not in the round",
         {{4242, 1}},
         "1 A-B, 2 C-D, 3 E-F, 4 G-H, 5 bye I",
         {FixedTableProblem::NotInRound}},
    };
    for (const FixedCase& c : cases) {
        RoundBuilder round(9);
        RoundState state = round.state;
        // With no earlier games this system pairs straight down the standings, so each table is
        // known before any move. The entries are set after pairing and reach the tables through
        // ApplyFixedTables, which changes `pairing` in place and returns notes for the entries it
        // left out.
        Pairing pairing = pairRound(state, PairingSystem::Danish);
        state.fixedTables = c.entries;
        std::vector<FixedTableProblem> problems;
        for (const FixedTableNote& note : ApplyFixedTables(state, pairing)) {
            problems.push_back(note.problem);
        }
        EXPECT_EQ(describe(pairing), c.expected) << c.name;
        EXPECT_EQ(problems, c.leftOut) << c.name;
    }
}

} // namespace
} // namespace zestawak::engine
