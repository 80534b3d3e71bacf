#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "engine/pairing_figures.h"

#include <gtest/gtest.h>

namespace zestawak::engine {
namespace {

using Repeat = PairingFigures::Repeat;
using LongRun = PairingFigures::Run;

TourPlayer player(std::int32_t ref, double bigPoints, std::int32_t smallPoints) {
    return TourPlayer{
        .tourPlayerRef = ref, .startNr = ref, .bigPoints = bigPoints, .smallPoints = smallPoints};
}

Game game(std::int32_t roundRef, std::int32_t table, std::int32_t p1, std::int32_t p2) {
    return Game{.roundRef = roundRef, .tableNr = table, .player1Ref = p1, .player2Ref = p2};
}

// Seven players after two rounds, in standings order; 7 new, without games. The Danish system
// pairs them down the standings: 1-2, who both started twice and have not met; 3-4 and 5-6, who
// met in rounds 2 and 1; 7 sits out.
RoundState danishRoundWithRepeats() {
    RoundState state;
    state.tournamentRef = 0;
    state.standings = {player(1, 2, 600), player(2, 2, 500),   player(3, 1.5, 400),
                       player(4, 1, 300), player(5, 0.5, 200), player(6, 0, 100),
                       player(7, 0, 0)};
    state.earlierGames = {game(10, 1, 1, 3), game(10, 2, 2, 4), game(10, 3, 5, 6),
                          game(11, 1, 1, 5), game(11, 2, 2, 6), game(11, 3, 3, 4)};
    UpdateStartStats(state);
    return state;
}

TEST(PairingFiguresTest, ADanishRoundWithRepeatsCountedByHand) {
    RoundState state = danishRoundWithRepeats();
    Pairing pairing = pairRound(state, PairingSystem::Danish);
    AssignStarts(state, pairing);
    // 1 and 2 tie on balance and run: the first tied pair keeps its order, so 1 starts a third
    // time; 4 and 6 have gone second more often than their opponents and start.
    ASSERT_EQ(pairing,
              (Pairing{game(0, 1, 1, 2), game(0, 2, 4, 3), game(0, 3, 6, 5), game(0, 4, 7, 0)}));
    const PairingFigures figures = figuresOf(state, pairing, GameHistory(state.earlierGames));
    EXPECT_EQ(figures.byePlayerRef, 7);
    EXPECT_EQ(figures.repeats, (std::vector<Repeat>{{2, {2}}, {3, {1}}}));
    EXPECT_EQ(figures.runs, (std::vector<LongRun>{{1, 1, true, 3}}));
    // 1 has started three times and never gone second; everyone else is within one.
    EXPECT_EQ(figures.largestStartImbalance, 3);
    EXPECT_DOUBLE_EQ(figures.bigPointsDifferenceSum, 0 + 0.5 + 0.5);
    EXPECT_DOUBLE_EQ(figures.largestBigPointsDifference, 0.5);
}

TEST(PairingFiguresTest, RunsOfGoingSecondAndAPairThatMetTwice) {
    RoundState state;
    state.standings = {player(1, 1, 0), player(2, 1, 0)};
    state.earlierGames = {game(10, 1, 2, 1), game(11, 1, 2, 1)};
    const Pairing pairing{game(0, 1, 2, 1)}; // as shown, whatever AssignStarts would say
    const PairingFigures figures = figuresOf(state, pairing, GameHistory(state.earlierGames));
    EXPECT_EQ(figures.repeats, (std::vector<Repeat>{{1, {1, 2}}}));
    EXPECT_EQ(figures.runs, (std::vector<LongRun>{{1, 2, true, 3}, {1, 1, false, 3}}));
    EXPECT_EQ(figures.byePlayerRef, 0);
    EXPECT_EQ(figures.largestStartImbalance, 3);
}

PairingFigures withRepeatsAndPoints(std::size_t repeats, double sum) {
    PairingFigures figures;
    figures.repeats.resize(repeats);
    figures.bigPointsDifferenceSum = sum;
    return figures;
}

TEST(PairingFiguresTest, BestMarksEveryPairingEqualToTheBestAndNoneThatDoesNotPair) {
    const BestFigures best = bestOf({withRepeatsAndPoints(2, 1.5), std::nullopt,
                                     withRepeatsAndPoints(0, 3), withRepeatsAndPoints(0, 1.5)});
    EXPECT_EQ(best.repeats, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(best.bigPointsSum, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(best.runs, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(bestOf({std::nullopt, std::nullopt}).repeats, (std::vector<bool>{false, false}));
}

} // namespace
} // namespace zestawak::engine
