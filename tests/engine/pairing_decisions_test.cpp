/*
 * Replays the reasons recorded with a pairing and checks them against the round it came from. Each
 * generated round is paired by each system with and without recording, starts are assigned, and
 * the bye, the pairs, the starts and the table decisions are then checked in turn. Search systems
 * are replayed table by table: the free players shrink as pairs are placed, and a small exhaustive
 * matcher says whether the players left could still be paired. Danish, which passes nobody over,
 * has a replay of its own. Short hand-built rounds pin the exact records for special cases.
 */
#include "engine/bye_and_starts.h"
#include "engine/halves_dubov_orders.h"
#include "engine/lookups.h"
#include "engine/meetings.h"
#include "engine/pairing.h"
#include "round_builder.h"
#include "round_generator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zestawak::engine {
namespace {

using testing::generateRound;
using testing::TournamentShape;

// The rounds in which the two met, straight from the earlier games.
std::vector<std::int32_t> roundsMet(const RoundState& round, std::int32_t a, std::int32_t b) {
    // Round references in the order of the games, one for each game, so a pair that met twice
    // gives two.
    std::vector<std::int32_t> rounds;
    for (const Game& game : round.earlierGames) {
        if (!game.isBye() && ((game.player1Ref == a && game.player2Ref == b) ||
                              (game.player1Ref == b && game.player2Ref == a))) {
            rounds.push_back(game.roundRef);
        }
    }
    return rounds;
}

// Whether the players can all be paired without a rematch: every way, remembering the sets that
// cannot.
class BruteForcePairing {
public:
    // refs_ is declared before failed_ and so is filled first. The size must come from the member,
    // since the parameter has been moved from. There is one flag for each subset: 16 players take
    // 65,536.
    BruteForcePairing(const RoundState& round, std::vector<std::int32_t> refs)
        : refs_(std::move(refs)), failed_(std::size_t{1} << refs_.size()) {
        for (std::int32_t a : refs_) {
            for (std::int32_t b : refs_) {
                // Both orders are stored, so a lookup needs no sorting.
                met_[{a, b}] = !roundsMet(round, a, b).empty();
            }
        }
    }
    // Bit i of the mask stands for refs_[i]. Players outside refs_ are passed by without a word,
    // so the object must be built from the whole group it is asked about.
    bool canPair(const std::set<std::int32_t>& players) {
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < refs_.size(); ++i) {
            if (players.contains(refs_[i])) {
                mask |= 1U << i;
            }
        }
        return canPairMask(mask);
    }

private:
    bool canPairMask(std::uint32_t mask) {
        if (mask == 0) {
            return true;
        }
        if (failed_[mask]) {
            return false;
        }
        // The lowest player left has to be paired with someone, so trying their partners alone
        // covers every pairing. From 1111 the pair of bits 0 and 1 leaves 1100. An odd number of
        // players ends with one who has no partner, and fails.
        const int first = std::countr_zero(mask);
        for (std::size_t other = static_cast<std::size_t>(first) + 1; other < refs_.size();
             ++other) {
            if ((mask & (1U << other)) != 0 &&
                !met_.at({refs_[static_cast<std::size_t>(first)], refs_[other]}) &&
                canPairMask(mask & ~(1U << first) & ~(1U << other))) {
                return true;
            }
        }
        // Set only after every partner has failed. It depends on the met pairs alone, which don't
        // change after construction, so it stays valid from one canPair call to the next. A
        // success needs no mark, as it ends the search.
        failed_[mask] = true;
        return false;
    }

    std::vector<std::int32_t> refs_;
    std::map<std::pair<std::int32_t, std::int32_t>, bool> met_;
    std::vector<bool> failed_;
};

// How often each kind of decision was seen, so that a generator that stops making them shows.
struct Seen {
    // Added up over the seeds and systems, then held against minimum counts at the end of the
    // test.
    int met = 0;
    int noCompletion = 0;
    int widened = 0;
    int merged = 0;
    int repeats = 0;
    std::map<StartRule, int> rules;
};

// One paired round with its record. It holds references, so the round, the pairing and the
// decisions must outlive it.
struct Replay {
    const RoundState& before; // as handed to the system, no bye marked
    const Pairing& pairing;
    const PairingDecisions& why;
    PairingSystem system;
    std::string where;
    Seen& seen;
};

// Standings indices in order, without the bye player. A round with no bye passes 0, which leaves
// the list whole.
std::vector<PlayerIndex> listToPair(const RoundState& before, std::int32_t byeRef) {
    std::vector<PlayerIndex> list;
    for (PlayerIndex p = 0; p < before.standings.size(); ++p) {
        if (before.standings[p].tourPlayerRef != byeRef) {
            list.push_back(p);
        }
    }
    return list;
}

// The group a decision names, as standings indices of `before`, and its two orders.
struct GroupOrders {
    std::vector<PlayerIndex> members;
    // Seekers are in the order in which players are given a partner, candidates in the order in
    // which partners are tried for them.
    std::vector<PlayerIndex> seekers;
    std::vector<PlayerIndex> candidates;
};

GroupOrders ordersOf(const Replay& r, const std::vector<PlayerIndex>& list,
                     const GroupDecision& group) {
    // Both ends of the group must be in the list. An iterator is returned so that the group can be
    // cut out as one run.
    const auto at = [&](std::int32_t ref) {
        return std::find_if(list.begin(), list.end(), [&](PlayerIndex p) {
            return r.before.standings[p].tourPlayerRef == ref;
        });
    };
    GroupOrders orders;
    // The last player belongs to the group, hence + 1. The list already lacks the bye player,
    // which keeps that player out of the group and of its size.
    orders.members.assign(at(group.firstRef), at(group.lastRef) + 1);
    EXPECT_EQ(orders.members.size(), static_cast<std::size_t>(group.size)) << r.where;
    if (r.system == PairingSystem::Halves) {
        orders.seekers = OrderHalvesSeekers(orders.members);
        orders.candidates = OrderHalvesCandidates(orders.members);
    } else if (r.system == PairingSystem::Dubov) {
        const Meetings meetings(r.before);
        orders.seekers = OrderDubovSeekers(r.before, meetings, orders.members);
        orders.candidates = OrderDubovCandidates(r.before, meetings, orders.members);
    } else {
        // Swiss seeks, and tries partners, straight down the standings.
        orders.seekers = orders.candidates = orders.members;
    }
    return orders;
}

std::set<std::int32_t> freeRefs(const Replay& r, const std::vector<PlayerIndex>& players,
                                const std::set<std::int32_t>& placed) {
    // Sorted by reference, not by place: the set answers who is free, and the order comes from
    // GroupOrders.
    std::set<std::int32_t> free;
    for (PlayerIndex p : players) {
        if (!placed.contains(r.before.standings[p].tourPlayerRef)) {
            free.insert(r.before.standings[p].tourPlayerRef);
        }
    }
    return free;
}

// A group matched whole: checks its own size against what the points cut and, widened, that
// the score group alone could not be paired.
void checkGroup(const Replay& r, const std::vector<PlayerIndex>& list, const GroupDecision& group,
                const GroupOrders& orders) {
    if (group.match == GroupMatch::Own) {
        EXPECT_EQ(group.size, group.scoreGroupSize) << r.where;
        return;
    }
    if (group.match == GroupMatch::Merged) {
        ++r.seen.merged;
        // A merged group runs to the foot of the list.
        EXPECT_EQ(group.lastRef, r.before.standings[list.back()].tourPlayerRef) << r.where;
        return;
    }
    ++r.seen.widened;
    EXPECT_GT(group.size, group.scoreGroupSize) << r.where;
    std::vector<std::int32_t> own;
    // The score group is the first scoreGroupSize members, and the ones after it came with the
    // widening. A score group of 3 widened to 4 passes at once, as three players can't be paired
    // among themselves.
    for (std::size_t i = 0; i < static_cast<std::size_t>(group.scoreGroupSize); ++i) {
        own.push_back(r.before.standings[orders.members[i]].tourPlayerRef);
    }
    BruteForcePairing brute(r.before, own);
    EXPECT_FALSE(brute.canPair({own.begin(), own.end()})) << r.where << " widened needlessly";
}

// Checks one table before its pair is placed: `free` must still hold the seeker and the partner,
// and `brute` must cover the whole group.
void checkPassedOver(const Replay& r, const TableDecision& table, const GroupOrders& orders,
                     const std::set<std::int32_t>& free, BruteForcePairing& brute) {
    // Exactly the free candidates before the partner in the candidate order, in that order.
    std::vector<std::int32_t> expected;
    // If A seeks, the candidates run A, B, C, D and the partner is C, the expected list is B
    // alone: A is the seeker, and the walk stops at C.
    for (PlayerIndex c : orders.candidates) {
        const std::int32_t ref = r.before.standings[c].tourPlayerRef;
        if (ref == table.partnerRef) {
            break;
        }
        if (ref != table.seekerRef && free.contains(ref)) {
            expected.push_back(ref);
        }
    }
    std::vector<std::int32_t> recorded;
    for (const PassedOver& candidate : table.passedOver) {
        recorded.push_back(candidate.playerRef);
        const auto rounds = roundsMet(r.before, table.seekerRef, candidate.playerRef);
        // Who would be left had this candidate been taken.
        std::set<std::int32_t> rest = free;
        rest.erase(table.seekerRef);
        rest.erase(candidate.playerRef);
        if (candidate.reason == PassOverReason::Met) {
            ++r.seen.met;
            EXPECT_FALSE(rounds.empty()) << r.where;
            EXPECT_EQ(candidate.roundRefs, rounds) << r.where;
        } else {
            // No meeting stands in the way here, so the refusal has to come from the rest: without
            // these two, they can't all be paired.
            ++r.seen.noCompletion;
            EXPECT_TRUE(rounds.empty()) << r.where;
            EXPECT_FALSE(brute.canPair(rest)) << r.where << " candidate " << candidate.playerRef;
        }
    }
    // Compared as vectors, so a candidate missing, added or out of order fails.
    EXPECT_EQ(recorded, expected) << r.where;
    // The pair taken must leave the others pairable. With the refusals above, that makes the
    // partner the first candidate that works.
    std::set<std::int32_t> rest = free;
    rest.erase(table.seekerRef);
    rest.erase(table.partnerRef);
    EXPECT_TRUE(brute.canPair(rest)) << r.where << " partner leaves the rest unpairable";
}

// The order given here fixes which bit each player has in the matcher.
std::vector<std::int32_t> refsOf(const Replay& r, const std::vector<PlayerIndex>& players) {
    std::vector<std::int32_t> refs;
    for (PlayerIndex p : players) {
        refs.push_back(r.before.standings[p].tourPlayerRef);
    }
    return refs;
}

// Plays the decisions back in the order made: each seeker is the first free player of its
// system's order, each reason holds, and the pairs are the pairing's, at their tables.
void replaySearch(const Replay& r, std::int32_t byeRef) {
    const std::vector<PlayerIndex> list = listToPair(r.before, byeRef);
    // Swiss records no groups, so the whole list acts as one, with equal sizes as checkGroup asks
    // of a group paired on its own. front and back need a list that isn't empty, and a round that
    // was paired gives one.
    const GroupDecision wholeField{.firstRef = r.before.standings[list.front()].tourPlayerRef,
                                   .lastRef = r.before.standings[list.back()].tourPlayerRef,
                                   .size = static_cast<std::int32_t>(list.size()),
                                   .scoreGroupSize = static_cast<std::int32_t>(list.size())};
    std::set<std::int32_t> placed;
    std::optional<std::size_t> current;
    GroupOrders orders;
    std::optional<BruteForcePairing> brute;
    for (const TableDecision& table : r.why.tables) {
        const bool swiss = r.system == PairingSystem::Swiss;
        ASSERT_EQ(table.group.has_value(), !swiss) << r.where;
        // Orders and matcher are built at the first table and again when the group index changes,
        // so the tables of one group share the matcher and its remembered failures. Swiss has no
        // index and builds them once.
        if (!brute || (!swiss && table.group != current)) {
            current = table.group;
            const GroupDecision& group = swiss ? wholeField : r.why.groups.at(*table.group);
            orders = ordersOf(r, list, group);
            checkGroup(r, list, group, orders);
            brute.emplace(r.before, refsOf(r, orders.members));
        }
        // Taken before this table's pair is placed, as checkPassedOver needs both players among
        // the free.
        const std::set<std::int32_t> free = freeRefs(r, orders.members, placed);
        const auto seeker =
            std::find_if(orders.seekers.begin(), orders.seekers.end(), [&](PlayerIndex p) {
                return free.contains(r.before.standings[p].tourPlayerRef);
            });
        // Stops this replay before the iterator is read. ASSERT leaves just this function, and the
        // test goes on with the next system.
        ASSERT_NE(seeker, orders.seekers.end()) << r.where;
        EXPECT_EQ(table.seekerRef, r.before.standings[*seeker].tourPlayerRef) << r.where;
        ASSERT_TRUE(free.contains(table.partnerRef)) << r.where;
        checkPassedOver(r, table, orders, free, *brute);
        placed.insert(table.seekerRef);
        placed.insert(table.partnerRef);
    }
}

void replayDanish(const Replay& r) {
    std::set<std::int32_t> placed;
    for (const TableDecision& table : r.why.tables) {
        EXPECT_TRUE(table.passedOver.empty()) << r.where;
        // Places count from 1, the standings from 0.
        EXPECT_EQ(r.before.standings.at(table.seekerPlace - 1).tourPlayerRef, table.seekerRef);
        EXPECT_EQ(r.before.standings.at(table.partnerPlace - 1).tourPlayerRef, table.partnerRef);
        EXPECT_LT(table.seekerPlace, table.partnerPlace) << r.where;
        // Rematches are allowed here, but each has to be given with its rounds.
        const auto rounds = roundsMet(r.before, table.seekerRef, table.partnerRef);
        EXPECT_EQ(table.repeatRoundRefs, rounds) << r.where;
        r.seen.repeats += rounds.empty() ? 0 : 1;
        // Every player between the two places is the bye player.
        for (std::int32_t place = table.seekerPlace + 1; place < table.partnerPlace; ++place) {
            // With the bye at place 3, places 2 and 4 may share a table. With no bye the -1 stands
            // for no player, so the two places must be adjacent.
            EXPECT_EQ(r.before.standings[static_cast<std::size_t>(place - 1)].tourPlayerRef,
                      r.why.bye ? r.why.bye->playerRef : -1)
                << r.where;
        }
        EXPECT_FALSE(placed.contains(table.seekerRef)) << r.where;
        placed.insert(table.seekerRef);
        placed.insert(table.partnerRef);
    }
}

void checkBye(const Replay& r) {
    if (r.before.playerCount() % 2 == 0) {
        EXPECT_FALSE(r.why.bye.has_value()) << r.where;
        return;
    }
    ASSERT_TRUE(r.why.bye.has_value()) << r.where;
    const ByeDecision& bye = *r.why.bye;
    // The bye is the last row of the pairing, with its player as player 1.
    EXPECT_EQ(bye.playerRef, r.pairing.back().player1Ref) << r.where;
    EXPECT_FALSE(bye.chosen) << r.where;
    std::int32_t fewest = 1 << 30;
    for (const TourPlayer& p : r.before.standings) {
        fewest = std::min(fewest, CountByes(r.before, p));
    }
    std::int32_t withFewest = 0;
    std::int32_t lowest = 0;
    // `lowest` is overwritten at each match, so it ends as the place furthest down among those
    // with the fewest byes. Byes of 1, 0, 0, 1, 0 give fewest 0, three players and place 5.
    for (std::size_t i = 0; i < r.before.standings.size(); ++i) {
        if (CountByes(r.before, r.before.standings[i]) == fewest) {
            ++withFewest;
            lowest = static_cast<std::int32_t>(i + 1);
        }
    }
    EXPECT_EQ(bye.byes, fewest) << r.where;
    EXPECT_EQ(bye.withFewest, withFewest) << r.where;
    EXPECT_EQ(bye.place, lowest) << r.where;
    EXPECT_EQ(r.before.standings[static_cast<std::size_t>(bye.place - 1)].tourPlayerRef,
              bye.playerRef)
        << r.where;
}

// The pairs of the decisions are the pairing's, at their tables, the seeker as player 1 before
// the starts were decided.
void checkSamePairs(const Replay& r, const Pairing& unstarted) {
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> fromDecisions;
    for (const TableDecision& table : r.why.tables) {
        // A second decision for the same table makes emplace report false.
        EXPECT_TRUE(
            fromDecisions.emplace(table.tableNr, std::pair{table.seekerRef, table.partnerRef})
                .second)
            << r.where;
    }
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> fromPairing;
    for (const Game& game : unstarted) {
        if (!game.isBye()) {
            fromPairing.emplace(game.tableNr, std::pair{game.player1Ref, game.player2Ref});
        }
    }
    // Comparing whole maps catches a missing table as well as a swapped seeker and partner.
    EXPECT_EQ(fromDecisions, fromPairing) << r.where;
}

void checkStarts(const Replay& r, const RoundState& after, const Pairing& unstarted) {
    // `s` counts decisions and `g` the rows of the pairing. They part at a bye, which has no start
    // to decide.
    std::size_t s = 0;
    std::int32_t tied = 0;
    for (std::size_t g = 0; g < r.pairing.size(); ++g) {
        if (r.pairing[g].isBye()) {
            continue;
        }
        ASSERT_LT(s, r.why.starts.size()) << r.where;
        const StartDecision& start = r.why.starts[s++];
        const Game& game = r.pairing[g];
        EXPECT_EQ(start.tableNr, game.tableNr) << r.where;
        EXPECT_EQ(start.starterRef, game.player1Ref) << r.where;
        EXPECT_EQ(start.secondRef, game.player2Ref) << r.where;
        // Read from the state that AssignStarts was given, so the record is held against the
        // figures kept there.
        const TourPlayer& starter = after.standings[*FindPlayer(after, start.starterRef)];
        const TourPlayer& second = after.standings[*FindPlayer(after, start.secondRef)];
        EXPECT_EQ(start.starterBalance, starter.startBalance) << r.where;
        EXPECT_EQ(start.secondBalance, second.startBalance) << r.where;
        EXPECT_EQ(start.starterStreak, starter.startStreak) << r.where;
        EXPECT_EQ(start.secondStreak, second.startStreak) << r.where;
        ++r.seen.rules[start.rule];
        switch (start.rule) {
        case StartRule::Balance:
            // The player with the smaller balance starts.
            EXPECT_LT(starter.startBalance, second.startBalance) << r.where;
            break;
        case StartRule::Streak:
            // The streak speaks only when the balances are equal, again with the smaller one
            // starting.
            EXPECT_EQ(starter.startBalance, second.startBalance) << r.where;
            EXPECT_LT(starter.startStreak, second.startStreak) << r.where;
            break;
        case StartRule::TiedCounter:
            EXPECT_EQ(starter.startBalance, second.startBalance) << r.where;
            EXPECT_EQ(starter.startStreak, second.startStreak) << r.where;
            // The counter rises on games tied in both figures, not on each table. The first tied
            // game has 0 and its seeker starts; the second has 1 and the partner starts.
            EXPECT_EQ(start.tiedCounter, tied) << r.where;
            // An even counter keeps the seeker (player 1 as the system paired) first.
            EXPECT_EQ(start.starterRef == unstarted[g].player1Ref, tied % 2 == 0) << r.where;
            ++tied;
            break;
        }
    }
    // No decision may be left over once the games run out.
    EXPECT_EQ(s, r.why.starts.size()) << r.where;
}

TEST(PairingDecisionsTest, EveryDecisionHoldsAndReplaysToThePairing) {
    Seen seen;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        TournamentShape shape;
        shape.seed = seed;
        // The moduli differ so that sizes, rounds and ties combine in many ways. Seed 30 asks for
        // 2 players after 6 rounds with many ties and a closed circle of 3; seed 29 asks for 16
        // players after 5 rounds with neither.
        shape.players = 2 + static_cast<int>(seed % 15);
        shape.earlierRounds = static_cast<int>(seed % 8);
        shape.manyTies = seed % 3 == 0;
        shape.closedCircleAtFoot = seed % 5 == 0 ? 3 : 0;
        const RoundState before = generateRound(shape);
        for (const PairingSystemDescriptor& descriptor : kPairingSystems) {
            const std::string where =
                "seed " + std::to_string(seed) + " " + std::string(descriptor.name);
            // Paired once without a record and once with one, each from a fresh copy, since
            // recording must not steer the search.
            RoundState plain = before;
            const Pairing expected = pairRound(plain, descriptor.system);
            RoundState state = before;
            PairingDecisions why;
            Pairing pairing = pairRound(state, descriptor.system, &why);
            ASSERT_EQ(pairing, expected) << where << ": recording changed the pairing";
            if (pairing.empty()) {
                // A round that can't be paired must leave no tables in the record, and there is
                // nothing to replay.
                EXPECT_TRUE(why.tables.empty()) << where;
                continue;
            }
            // Kept before AssignStarts, which may change who is player 1: the checks below need
            // the seeker still in that seat.
            const Pairing unstarted = pairing;
            AssignStarts(state, pairing, &why);
            const Replay replay{before, pairing, why, descriptor.system, where, seen};
            checkBye(replay);
            checkSamePairs(replay, unstarted);
            checkStarts(replay, state, unstarted);
            if (descriptor.system == PairingSystem::Danish) {
                replayDanish(replay);
            } else {
                replaySearch(replay, why.bye ? why.bye->playerRef : 0);
            }
        }
    }
    // The generated rounds make every kind of decision, or the checks above prove little.
    EXPECT_GT(seen.met, 200);
    EXPECT_GT(seen.noCompletion, 100);
    EXPECT_GT(seen.widened, 20);
    EXPECT_GT(seen.merged, 20);
    EXPECT_GT(seen.repeats, 100);
    EXPECT_GT(seen.rules[StartRule::Balance], 500);
    EXPECT_GT(seen.rules[StartRule::Streak], 100);
    EXPECT_GT(seen.rules[StartRule::TiedCounter], 100);
}

TEST(PairingDecisionsTest, TheRefereesByeIsSaidToBeChosen) {
    TournamentShape shape;
    shape.players = 7;
    shape.earlierRounds = 3;
    RoundState state = generateRound(shape);
    // The referee's pick goes in as a reference and must come back as the bye player with `chosen`
    // set. checkBye covers rounds without a pick.
    state.chosenByeRef = state.standings[2].tourPlayerRef;
    PairingDecisions why;
    ASSERT_FALSE(pairRound(state, PairingSystem::Swiss, &why).empty());
    ASSERT_TRUE(why.bye.has_value());
    EXPECT_EQ(why.bye->playerRef, state.standings[2].tourPlayerRef);
    EXPECT_TRUE(why.bye->chosen);
}

TEST(PairingDecisionsTest, TheSwissExampleSaysWhyCTakesE) {
    // E and F met: C passes D over, since E and F could not then be paired.
    testing::RoundBuilder round(6);
    round.met("E", "F");
    PairingDecisions why;
    const Pairing pairing = pairRound(round.state, PairingSystem::Swiss, &why);
    EXPECT_EQ(testing::describe(pairing), "1 A-B, 2 C-E, 3 D-F");
    ASSERT_EQ(why.tables.size(), 3U);
    EXPECT_EQ(why.tables[0].passedOver, std::vector<PassedOver>{});
    EXPECT_EQ(why.tables[1].seekerRef, testing::playerRef("C"));
    // D is recorded with no rounds, since C and D never met: the obstacle is the pair that would
    // be left.
    EXPECT_EQ(
        why.tables[1].passedOver,
        (std::vector<PassedOver>{{testing::playerRef("D"), PassOverReason::NoCompletion, {}}}));
    // By then F is the one player left for D.
    EXPECT_EQ(why.tables[2].passedOver, std::vector<PassedOver>{});
}

TEST(PairingDecisionsTest, AMeetingIsGivenWithItsRounds) {
    testing::RoundBuilder round(4);
    round.met("A", "B").met("A", "B");
    // Each game gets a round of its own, so the record has to give both, in the order of the
    // games.
    round.state.earlierGames[0].roundRef = 7;
    round.state.earlierGames[1].roundRef = 9;
    PairingDecisions why;
    EXPECT_EQ(testing::describe(pairRound(round.state, PairingSystem::Swiss, &why)),
              "1 A-C, 2 B-D");
    ASSERT_EQ(why.tables.size(), 2U);
    EXPECT_EQ(why.tables[0].passedOver,
              (std::vector<PassedOver>{{testing::playerRef("B"), PassOverReason::Met, {7, 9}}}));
}

TEST(PairingDecisionsTest, AnAvoidListIsNotAMeeting) {
    testing::RoundBuilder round(4);
    round.met("A", "C");
    // B is barred to A by the second list and C by the game, so A takes D, and B-C is left. Taking
    // B would also have left C and D, who share the first list, yet the reason recorded is the bar
    // between A and B themselves.
    round.state.avoidLists = {
        AvoidList{"klub", {testing::playerRef("C"), testing::playerRef("D")}, std::nullopt},
        AvoidList{"rodzina", {testing::playerRef("A"), testing::playerRef("B")}, std::nullopt}};
    PairingDecisions why;
    EXPECT_EQ(testing::describe(pairRound(round.state, PairingSystem::Swiss, &why)),
              "1 A-D, 2 B-C");
    ASSERT_EQ(why.tables.size(), 2U);
    const auto& passed = why.tables[0].passedOver;
    ASSERT_EQ(passed.size(), 2U);
    EXPECT_EQ(passed[0].reason, PassOverReason::AvoidList);
    // A position in avoidLists, counted from 0.
    EXPECT_EQ(passed[0].avoidList, 1U);
    EXPECT_EQ(passed[1].reason, PassOverReason::Met);
}

TEST(PairingDecisionsTest, NothingIsKeptOfAFailedSearch) {
    for (PairingSystem system :
         {PairingSystem::Swiss, PairingSystem::Halves, PairingSystem::Dubov}) {
        testing::RoundBuilder round(4);
        // All six pairs among four players have met, so no first pair can even be formed.
        round.metAll("AB AC AD BC BD CD");
        PairingDecisions why;
        EXPECT_TRUE(pairRound(round.state, system, &why).empty());
        // The caller must find an empty record next to the empty pairing, with no tables or groups
        // from the attempt.
        EXPECT_TRUE(why.tables.empty());
        EXPECT_TRUE(why.groups.empty());
    }
}

} // namespace
} // namespace zestawak::engine
