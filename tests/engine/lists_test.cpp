/*
 * Tests the small lookups and edits on a round state and its pairing: whether a player is placed,
 * who met whom, how many byes someone had, and adding or taking back a pair. Standings are
 * addressed by zero-based PlayerIndex, while games hold one-based references with 0 for no
 * opponent. Meetings and byes can be asked of the state or of the Meetings index, and the two must
 * agree.
 */
#include "engine/meetings.h"
#include "engine/pairing_building.h"
#include "round_builder.h"

#include <gtest/gtest.h>

namespace zestawak::engine {
namespace {

using testing::RoundBuilder;

TEST(ListsTest, OnlyTheByePlayerIsPlacedAgainstAnEmptyPairing) {
    RoundBuilder round(3);
    round.player("C").hasBye = true;
    // The bye player counts as placed before any game exists, which keeps them out of the pairs.
    EXPECT_TRUE(IsPlaced(round.player("C"), {}));
    EXPECT_FALSE(IsPlaced(round.player("A"), {}));
}

TEST(ListsTest, PlacedInEitherSeat) {
    RoundBuilder round(4);
    Pairing pairing;
    AppendPair(round.state, pairing, round.player("A"), round.player("C"), 1);
    EXPECT_TRUE(IsPlaced(round.player("A"), pairing));
    EXPECT_TRUE(IsPlaced(round.player("C"), pairing));
    EXPECT_FALSE(IsPlaced(round.player("B"), pairing));
}

TEST(ListsTest, MeetingsCountInEitherSeatAndAgreeWithTheIndex) {
    RoundBuilder round(5);
    round.met("A", "B").met("D", "C").bye("E");
    const Meetings meetings(round.state);
    // Goes through all 25 combinations, including each player against themselves and E, whose only
    // game is a bye.
    for (PlayerIndex a = 0; a < 5; ++a) {
        for (PlayerIndex b = 0; b < 5; ++b) {
            const auto& pa = round.state.standings[a];
            const auto& pb = round.state.standings[b];
            EXPECT_EQ(HavePlayed(round.state, pa, pb.tourPlayerRef),
                      HavePlayed(round.state, pb, pa.tourPlayerRef));
            EXPECT_EQ(HavePlayed(round.state, pa, pb.tourPlayerRef), HavePlayed(meetings, a, b))
                << a << " " << b;
        }
    }
    // Anchors the comparison, since two lookups that both said no would agree as well. Indexes 2
    // and 3 are C and D, who met with D in the first seat.
    EXPECT_TRUE(HavePlayed(meetings, 2, 3));
}

TEST(ListsTest, CountByesCountsOnlyTheSeatOfTheOneWhoSatOut) {
    RoundBuilder round(2);
    round.bye("A", 2);
    round.met(0, 2); // player 2 named in the second seat without opponent: not a bye
    EXPECT_EQ(CountByes(round.state, round.player("A")), 2);
    EXPECT_EQ(CountByes(round.state, round.player("B")), 0);
    const Meetings meetings(round.state);
    EXPECT_EQ(meetings.byesOf(0), 2);
    EXPECT_EQ(meetings.byesOf(1), 0);
}

TEST(ListsTest, FindPlayerOfAnUnknownReferenceFindsNone) {
    RoundBuilder round(3);
    EXPECT_EQ(FindPlayer(round.state, 2), PlayerIndex{1});
    EXPECT_FALSE(FindPlayer(round.state, 99).has_value());
}

TEST(ListsTest, AppendPairMakesANewGameOfTheTournament) {
    RoundBuilder round(2);
    Pairing pairing;
    AppendPair(round.state, pairing, round.player("B"), round.player("A"), 3);
    ASSERT_EQ(pairing.size(), 1U);
    // The last three values are the table and the references of the two seats: B, passed first,
    // takes the first seat although A is placed higher.
    EXPECT_EQ(pairing[0], (Game{0, 7, 0, 3, 2, 1}));
}

TEST(ListsTest, UndoLastPairOfOneGameEmptiesThePairing) {
    RoundBuilder round(2);
    Pairing pairing;
    AppendPair(round.state, pairing, round.player("A"), round.player("B"), 1);
    // The undone pair comes back as indexes, not references, with its table number, which is
    // enough to try another opponent for the same seeker there.
    const auto undone = UndoLastPair(round.state, pairing);
    ASSERT_TRUE(undone.has_value());
    EXPECT_EQ(undone->seeker, PlayerIndex{0});
    EXPECT_EQ(undone->opponent, PlayerIndex{1});
    EXPECT_EQ(undone->tableNr, 1);
    EXPECT_TRUE(pairing.empty());
}

TEST(ListsTest, UndoLastPairOfAnEmptyPairingReportsNothing) {
    RoundBuilder round(2);
    Pairing pairing;
    EXPECT_FALSE(UndoLastPair(round.state, pairing).has_value());
}

TEST(ListsTest, UndoLastPairOfThreeGamesLeavesTheFirstTwo) {
    RoundBuilder round(6);
    Pairing pairing;
    AppendPair(round.state, pairing, round.player("A"), round.player("B"), 1);
    AppendPair(round.state, pairing, round.player("C"), round.player("D"), 2);
    AppendPair(round.state, pairing, round.player("E"), round.player("F"), 3);
    const auto undone = UndoLastPair(round.state, pairing);
    ASSERT_TRUE(undone.has_value());
    // Index 4 is E: the newest pair goes, not the first.
    EXPECT_EQ(undone->seeker, PlayerIndex{4});
    EXPECT_EQ(undone->tableNr, 3);
    EXPECT_EQ(testing::describe(pairing), "1 A-B, 2 C-D");
}

} // namespace
} // namespace zestawak::engine
