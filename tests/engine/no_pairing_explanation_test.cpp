/*
 * Tests what the engine says about a round it cannot pair, and how a chosen bye player is
 * resolved. The central helper, expectProof, first confirms with pairRound that the system fails,
 * then checks the closed groups and blocking players against the recorded meetings, and finally
 * runs the systems again to confirm the offered alternatives. Hand-built rounds fix exact expected
 * answers, while generated rounds rely on the proof alone. Each run works on its own copy of the
 * round, because pairing and choosing a bye player change the state.
 */
#include "engine/bye_and_starts.h"
#include "engine/bye_choice.h"
#include "engine/lookups.h"
#include "engine/meetings.h"
#include "engine/no_pairing_explanation.h"
#include "engine/pairing.h"
#include "round_builder.h"
#include "round_generator.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace zestawak::engine {
namespace {

using testing::RoundBuilder;

// Every system of the table, or those that never pair two players again.
std::vector<PairingSystem> systems(bool rematchFreeOnly) {
    std::vector<PairingSystem> chosen;
    for (const PairingSystemDescriptor& system : kPairingSystems) {
        if (!rematchFreeOnly || !system.allowsRematches) {
            chosen.push_back(system.system);
        }
    }
    return chosen;
}
// Both lists are derived from kPairingSystems, so a system added to that table is covered by the
// loops below without an edit here.
const std::vector<PairingSystem> kRematchFree = systems(true);
const std::vector<PairingSystem> kAllSystems = systems(false);

// Returns whether the system produced a pairing for a copy of the round, and checks that pairing
// on the way with non-fatal expectations. True therefore means that a pairing exists, even if one
// of those checks failed. Without byeRef the round's own chosenByeRef stays in force.
bool pairs(const RoundState& round, PairingSystem system, std::optional<std::int32_t> byeRef = {}) {
    RoundState state = round;
    if (byeRef) {
        state.chosenByeRef = byeRef;
    }
    const Pairing pairing = pairRound(state, system);
    if (pairing.empty()) {
        return false;
    }
    const Meetings meetings(state);
    std::set<std::int32_t> seated;
    for (const Game& game : pairing) {
        seated.insert(game.player1Ref);
        // A bye game has no second player, so it skips the seating and rematch checks that follow.
        // When a bye player was asked for, nobody else may hold the bye.
        if (game.isBye()) {
            EXPECT_TRUE(!byeRef || game.player1Ref == *byeRef) << "another player sat out";
            continue;
        }
        seated.insert(game.player2Ref);
        // Danish is exempt because it may pair two players again.
        if (system != PairingSystem::Danish) {
            EXPECT_FALSE(HavePlayed(state, state.standings[*FindPlayer(state, game.player1Ref)],
                                    game.player2Ref))
                << "rematch in a rematch-free pairing";
        }
    }
    EXPECT_EQ(seated.size(), round.standings.size()) << "not every player seated once";
    return true;
}

// The rule's bye players in the rule's order: fewest byes, lowest placed first.
std::vector<std::int32_t> byeRuleOrder(const RoundState& round) {
    std::vector<const TourPlayer*> players;
    for (const TourPlayer& p : round.standings) {
        players.push_back(&p);
    }
    // Standings run from first to last place, so reversing puts the lowest placed first. The sort
    // has to be stable to keep that order among players with equally many byes. With seven players
    // and a bye for 1, 2 and 3, the result is 7, 6, 5, 4, 3, 2, 1.
    std::reverse(players.begin(), players.end());
    std::stable_sort(players.begin(), players.end(), [&](const auto* a, const auto* b) {
        return CountByes(round, *a) < CountByes(round, *b);
    });
    std::vector<std::int32_t> refs;
    for (const TourPlayer* p : players) {
        refs.push_back(p->tourPlayerRef);
    }
    return refs;
}

// The explanation read as a proof that `failed` cannot pair the round with its bye player, and
// every alternative checked by running the systems.
void expectProof(const RoundState& round, PairingSystem failed, const std::string& where) {
    // A failed ASSERT leaves only this helper, so a caller that must stop has to test
    // HasFatalFailure itself.
    SCOPED_TRACE(where + " system " + std::string(systemName(failed)));
    ASSERT_FALSE(pairs(round, failed)) << "the round pairs: nothing to explain";
    const NoPairingExplanation explanation = explainNoPairing(round, failed);
    ASSERT_EQ(explanation.reason, NoPairingReason::ClosedGroups);

    // The bye player is marked on a copy, leaving the original round unmarked for the later runs.
    RoundState marked = round;
    ChooseByePlayer(marked);
    std::set<std::int32_t> left; // the players to pair
    // Holds whoever ChooseByePlayer marks, which is the chosen player when chosenByeRef is set. It
    // stays empty when nobody sits out.
    std::optional<std::int32_t> rulesBye;
    for (const TourPlayer& p : marked.standings) {
        if (p.hasBye) {
            rulesBye = p.tourPlayerRef;
        } else {
            left.insert(p.tourPlayerRef);
        }
    }
    EXPECT_EQ(explanation.byePlayerRef, rulesBye);

    const std::set<std::int32_t> blocking(explanation.blockingPlayerRefs.begin(),
                                          explanation.blockingPlayerRefs.end());
    // The set drops duplicates, so equal sizes mean that no blocking player is listed twice.
    EXPECT_EQ(blocking.size(), explanation.blockingPlayerRefs.size());
    std::set<std::int32_t> grouped;
    for (std::int32_t ref : blocking) {
        EXPECT_TRUE(left.contains(ref)) << "blocking player " << ref << " is not to be paired";
    }
    // This count is the heart of the proof. An odd group cannot pair entirely within itself, so
    // each one needs a partner from outside, and only blocking players are open to it. Each of
    // those can serve one group, so with more groups than blocking players somebody is left over.
    // Groups {6}, {7}, {8} against the single blocking player 1 leave two without a partner.
    EXPECT_GT(explanation.closedGroups.size(), blocking.size());
    for (const auto& group : explanation.closedGroups) {
        EXPECT_EQ(group.size() % 2, 1U) << "a closed group of even size";
        const std::set<std::int32_t> members(group.begin(), group.end());
        for (std::int32_t ref : group) {
            EXPECT_TRUE(left.contains(ref) && !blocking.contains(ref)) << "player " << ref;
            EXPECT_TRUE(grouped.insert(ref).second) << "player " << ref << " in two groups";
            const TourPlayer& player = round.standings[*FindPlayer(round, ref)];
            // Closed means that each member has already met everyone still to be paired outside
            // the group, except the blocking players. That includes members of other groups and
            // players who belong to no group.
            for (std::int32_t other : left) {
                if (!members.contains(other) && !blocking.contains(other)) {
                    EXPECT_TRUE(HavePlayed(round, player, other))
                        << "group of " << ref << " is open to " << other;
                }
            }
        }
    }

    // Every alternative pairs; every system not offered does not; the bye players offered are
    // the first in the rule's order that pair.
    std::vector<std::int32_t> offeredByes;
    std::set<PairingSystem> offeredSystems;
    for (const PairingAlternative& alternative : explanation.pairableWith) {
        if (const auto* other = std::get_if<PairingSystem>(&alternative)) {
            EXPECT_NE(*other, failed);
            EXPECT_TRUE(offeredByes.empty()) << "systems come before bye players";
            EXPECT_TRUE(pairs(round, *other)) << systemName(*other) << " offered";
            offeredSystems.insert(*other);
        } else {
            const std::int32_t ref = std::get<OtherByePlayer>(alternative).tourPlayerRef;
            // Another bye player must help with every rematch-free system, not just with the one
            // that failed.
            for (PairingSystem system : kRematchFree) {
                EXPECT_TRUE(pairs(round, system, ref))
                    << "bye " << ref << " offered, " << systemName(system) << " fails";
            }
            offeredByes.push_back(ref);
        }
    }
    for (PairingSystem system : kAllSystems) {
        if (system != failed && !offeredSystems.contains(system)) {
            EXPECT_FALSE(pairs(round, system)) << systemName(system) << " pairs, not offered";
        }
    }
    EXPECT_LE(offeredByes.size(), 3U);
    // When nobody sits out there is no bye to hand to someone else.
    if (!rulesBye) {
        EXPECT_TRUE(offeredByes.empty());
        return;
    }
    std::vector<std::int32_t> expectedByes;
    for (std::int32_t ref : byeRuleOrder(round)) {
        // The current bye player is skipped, and the size test comes before the pairing run, so no
        // system is run once three are found. Comparing vectors afterwards checks the order as
        // well as the members.
        if (ref != *rulesBye && expectedByes.size() < 3 && pairs(round, failed, ref)) {
            expectedByes.push_back(ref);
        }
    }
    EXPECT_EQ(offeredByes, expectedByes);
}

// One hand-built round with the exact explanation expected for it. The round is kept as a function
// and built inside the test that uses it.
struct UnpairableCase {
    std::string name;
    std::function<RoundState()> round;
    std::vector<std::vector<std::int32_t>> groups; // as expected, where the case fixes them
    std::vector<std::int32_t> blocking;
    std::vector<PairingAlternative> pairableWith; // for the Swiss system
};

// A has nobody left to play, which makes A a closed group of one. The other five form a second odd
// group, since A is the only player outside it and has met them all.
RoundState metEveryone() {
    return RoundBuilder(6).metAll("AB AC AD AE AF").state;
}

// At most two of F, G and H can play each other, so the third needs an opponent from A to E and
// has met all of them.
RoundState oddGroupClosedOnItself() {
    // F, G, H have met A to E and nobody of them one another.
    return RoundBuilder(8).metAll("FA FB FC FD FE GA GB GC GD GE HA HB HC HD HE").state;
}

// B to E appear in neither the groups nor the blocking list, because the proof does not need them.
RoundState groupsHeldByBlockingPlayer() {
    // F, G and H have met everyone but A, who can take only one of them.
    return RoundBuilder(8).metAll("FB FC FD FE FG FH GB GC GD GE GH HB HC HD HE").state;
}

// Moving the bye to D, E or F would not help, since A would still have no opponent.
RoundState unpairableOnlyForTheRulesBye() {
    // G (no bye, lowest placed) sits out by the rule; A has met everyone, so only A can sit out.
    return RoundBuilder(7).metAll("AB AC AD AE AF AG").bye("A").bye("B").bye("C").state;
}

// B or C sitting out would also free A to play G, but both already have a bye and so come after F,
// E and D, which fill the three places.
RoundState manyByePlayersWouldPairIt() {
    // G sits out by the rule and A has met everyone else; with D, E or F out instead A plays G.
    return RoundBuilder(7).metAll("AB AC AD AE AF").bye("A").bye("B").bye("C").state;
}

// Numbers are player refs, with A as 1. The test compares with plain equality, so the order of
// groups, of members and of alternatives counts.
const std::vector<UnpairableCase>& unpairableCases() {
    static const std::vector<UnpairableCase> cases = {
        {"MetEveryone", metEveryone, {{1}, {2, 3, 4, 5, 6}}, {}, {PairingSystem::Danish}},
        {"OddGroupClosedOnItself",
         oddGroupClosedOnItself,
         {{6, 7, 8}, {1, 2, 3, 4, 5}},
         {},
         {PairingSystem::Danish}},
        {"GroupsHeldByABlockingPlayer",
         groupsHeldByBlockingPlayer,
         {{6}, {7}, {8}},
         {1},
         {PairingSystem::Danish}},
        {"UnpairableOnlyForTheRulesBye",
         unpairableOnlyForTheRulesBye,
         {{1}, {2, 3, 4, 5, 6}},
         {},
         {PairingSystem::Danish, OtherByePlayer{1}}},
        {"ManyByePlayersWouldPairIt",
         manyByePlayersWouldPairIt,
         {{1}, {2, 3, 4, 5, 6}},
         {},
         {PairingSystem::Danish, OtherByePlayer{6}, OtherByePlayer{5}, OtherByePlayer{4}}},
        {"TwoWhoMet",
         [] { return RoundBuilder(2).met("A", "B").state; },
         {{1}, {2}},
         {},
         {PairingSystem::Danish}},
    };
    return cases;
}

class UnpairableRoundTest : public ::testing::TestWithParam<UnpairableCase> {};

// Runs the general proof for each rematch-free system, then compares the Swiss explanation with
// the fixed answer.
TEST_P(UnpairableRoundTest, TheExplanationProvesItAndEveryAlternativePairs) {
    const UnpairableCase& c = GetParam();
    const RoundState round = c.round();
    for (PairingSystem system : kRematchFree) {
        expectProof(round, system, c.name);
    }
    const NoPairingExplanation explanation = explainNoPairing(round, PairingSystem::Swiss);
    EXPECT_EQ(explanation.closedGroups, c.groups);
    EXPECT_EQ(explanation.blockingPlayerRefs, c.blocking);
    EXPECT_EQ(explanation.pairableWith, c.pairableWith);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnpairableRoundTest, ::testing::ValuesIn(unpairableCases()),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(NoPairingExplanationTest, GeneratedUnpairableRoundsAreProved) {
    int explained = 0;
    for (std::uint32_t seed = 1; seed <= 240; ++seed) {
        testing::TournamentShape shape;
        // Unsigned multiplication wraps modulo 2^32, and the odd factor keeps different seeds
        // different.
        shape.seed = seed * 2654435761U;
        shape.players = 5 + static_cast<int>(seed % 18);
        shape.earlierRounds = 2 + static_cast<int>(seed % 9);
        shape.straightDown = 0.2;
        // Seeds take turns between three shapes. Seed 3 gives 8 players, 5 earlier rounds and a
        // circle of 6; seed 4 gives 9 players, 6 rounds and a leaderUnmetAtFoot of 2; seed 5 sets
        // neither.
        shape.closedCircleAtFoot = seed % 3 == 0 ? 3 + static_cast<int>(seed % 4) : 0;
        shape.leaderUnmetAtFoot = seed % 3 == 1 ? 1 + static_cast<int>(seed % 3) : 0;
        const RoundState round = testing::generateRound(shape);
        if (pairs(round, PairingSystem::Swiss)) {
            continue;
        }
        ++explained;
        expectProof(round, PairingSystem::Swiss, "seed " + std::to_string(seed));
        if (HasFatalFailure()) {
            return;
        }
    }
    // Keeps the test from passing when the generator yields hardly any unpairable rounds.
    EXPECT_GT(explained, 20);
}

// One player is an odd field, yet no bye player is reported and no alternative is offered, not
// even Danish.
TEST(NoPairingExplanationTest, ARoundOfOnePlayerIsTooFewForEverySystem) {
    const RoundState round = RoundBuilder(1).state;
    for (PairingSystem system : kAllSystems) {
        const NoPairingExplanation explanation = explainNoPairing(round, system);
        EXPECT_EQ(explanation.reason, NoPairingReason::TooFewPlayers);
        EXPECT_FALSE(explanation.byePlayerRef);
        EXPECT_TRUE(explanation.blockingPlayerRefs.empty());
        EXPECT_TRUE(explanation.closedGroups.empty());
        EXPECT_TRUE(explanation.pairableWith.empty());
    }
}

TEST(NoPairingExplanationTest, TheChosenByePlayerIsTheOneExplained) {
    // With G out by the rule the round pairs; with A out, G has met everyone left.
    RoundState round = RoundBuilder(7).metAll("GB GC GD GE GF").state;
    // Shows first that the round pairs under the rule's bye, so the failure below comes from the
    // chosen player alone.
    ASSERT_TRUE(pairs(round, PairingSystem::Swiss));
    round.chosenByeRef = 1;
    expectProof(round, PairingSystem::Halves, "bye A");
    const NoPairingExplanation explanation = explainNoPairing(round, PairingSystem::Halves);
    EXPECT_EQ(explanation.byePlayerRef, 1);
    EXPECT_EQ(explanation.closedGroups.front(), std::vector<std::int32_t>{7});
}

TEST(ByeChoiceTest, AnActivePlayerOfAnOddRoundByStartNumber) {
    RoundState round = RoundBuilder(5).state;
    // Gives the player with ref 3 a start number that differs from the ref. Asking for 12 must
    // then return 3, while asking for 3 finds nobody.
    round.standings[2].startNr = 12;
    EXPECT_EQ(resolveByeChoice(round, 12), (std::variant<std::int32_t, ByeChoiceProblem>{3}));
    EXPECT_EQ(resolveByeChoice(round, 3),
              (std::variant<std::int32_t, ByeChoiceProblem>{ByeChoiceProblem::NotActive}));
    round.standings[4].startNr = 12;
    EXPECT_EQ(resolveByeChoice(round, 12),
              (std::variant<std::int32_t, ByeChoiceProblem>{ByeChoiceProblem::SharedStartNr}));
    // Dropping the last player makes 12 unique again but leaves four players, so the even field is
    // what gets reported.
    round.standings.pop_back();
    EXPECT_EQ(resolveByeChoice(round, 12),
              (std::variant<std::int32_t, ByeChoiceProblem>{ByeChoiceProblem::EvenField}));
}

TEST(ByeChoiceTest, TheChosenPlayerSitsOutInsteadOfTheRulesChoice) {
    // B already has a bye, so the rule would pick E; the choice of player 2 has to override it.
    RoundState round = RoundBuilder(5).bye("B").state;
    round.chosenByeRef = 2;
    ChooseByePlayer(round);
    for (const TourPlayer& p : round.standings) {
        EXPECT_EQ(p.hasBye, p.tourPlayerRef == 2);
    }
    for (PairingSystem system : kAllSystems) {
        RoundState state = round;
        for (TourPlayer& p : state.standings) {
            // Clears the mark set above, so that pairRound has to act on chosenByeRef itself.
            p.hasBye = false;
        }
        const Pairing pairing = pairRound(state, system);
        ASSERT_FALSE(pairing.empty());
        // Five players make two pairs at tables 1 and 2, so the bye game comes last with table 3,
        // player 2 and no opponent.
        EXPECT_EQ(pairing.back(), (Game{0, 7, 0, 3, 2, 0})) << systemName(system);
    }
}

} // namespace
} // namespace zestawak::engine
