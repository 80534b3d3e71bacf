// Times the pairing systems on generated tournaments and on hard cases, against the floor of
// merely ordering the standings and indexing the earlier games, and against the exhaustive
// reference search, and explaining unpairable rounds.
// Usage: zestawak-bench [--reference-seconds S] [--repeat N] [--only unpairable|why|avoid]
//        zestawak-bench --only avoid-once --system SYSTEM --lists N   (one dry run, for farm-bench)
#include "engine/bye_and_starts.h"
#include "engine/meetings.h"
#include "engine/no_pairing_explanation.h"
#include "engine/pairing.h"
#include "engine/standings_order.h"
#include "reference_search.h"
#include "report/pairing_layout.h"
#include "report/why_report.h"
#include "round_generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zestawak::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Measures on the steady clock, so a change of the system time during a run cannot shorten or
// lengthen a result.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of `repeat` runs of the work, each on a fresh copy of the round.
double medianMilliseconds(int repeat, const std::function<void()>& prepare,
                          const std::function<void()>& work) {
    // Needs repeat to be at least 1, or the last line would index an empty vector; main clamps
    // --repeat to 1 for this reason.
    std::vector<double> times;
    for (int i = 0; i < repeat; ++i) {
        // Runs before the clock starts, so copying a round of 2000 players and all its earlier
        // games is not counted as pairing time.
        prepare();
        const auto start = Clock::now();
        work();
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    // With an odd count this is the true middle: 5 runs give index 2, the third smallest. With an
    // even count it is the upper of the two middle values: 4 runs also give index 2.
    return times[times.size() / 2];
}

// Follows the order of kPairingSystems. Headings and cells both walk this list, and that alone
// keeps each figure under its own system.
std::vector<engine::PairingSystem> allSystems() {
    std::vector<engine::PairingSystem> systems;
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        systems.push_back(system.system);
    }
    return systems;
}

// The systems that never pair two players again, the only ones a round can defeat.
std::vector<engine::PairingSystem> rematchFreeSystems() {
    std::vector<engine::PairingSystem> systems;
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        // The descriptor's own flag decides, so a system added to the table lands in the right
        // benchmarks without a change here.
        if (!system.allowsRematches) {
            systems.push_back(system.system);
        }
    }
    return systems;
}

// One heading a system, each " %8s"-wide, in the table's order.
void printSystemHeadings(const std::vector<engine::PairingSystem>& systems) {
    for (engine::PairingSystem system : systems) {
        std::printf(" %8s", std::string(engine::systemName(system)).c_str());
    }
}

// Reports the time through the return value and the outcome through `paired`, which holds the
// result of the last run. An empty pairing is read as failure.
double timePairing(const engine::RoundState& round, engine::PairingSystem system, int repeat,
                   bool& paired) {
    // Lives outside both lambdas because they share it by reference: prepare fills it, work pairs
    // it. Each run therefore starts from the same round, whatever the run before did to its copy.
    engine::RoundState state;
    return medianMilliseconds(
        repeat, [&] { state = round; },
        [&] { paired = !engine::pairRound(state, system).empty(); });
}

// What no pairing can avoid: ordering the standings and reading the earlier games into an index.
double timeFloor(const engine::RoundState& round, int repeat) {
    engine::RoundState state;
    // Seeded once per call, so the shuffles differ from repeat to repeat, yet the same sequence
    // comes back in each call and in each run of the program.
    std::mt19937 random(5);
    return medianMilliseconds(
        repeat,
        [&] {
            state = round;
            // Whatever order the round arrived in, the timed sorts have to start from a random
            // one; sorting data already in order would make the floor look lower than it is.
            std::shuffle(state.standings.begin(), state.standings.end(), random);
            std::shuffle(state.earlierGames.begin(), state.earlierGames.end(), random);
        },
        [&] {
            engine::sortIntoStandingsOrder(state.standings);
            engine::sortByRoundThenTable(state.earlierGames);
            const engine::Meetings meetings(state);
            // Reads the index back, so that the work has a visible use and cannot be dropped as
            // dead code. A count that differs from the standings means the index was built
            // wrongly, and the figures would mean nothing.
            if (meetings.playerCount() != state.standings.size()) {
                std::abort();
            }
        });
}

// Builds a separate round for each system, because the earlier rounds were paired by that same
// system. The columns of one row thus share players, rounds and seed, but not the history of
// games.
void realisticTournaments(int repeat) {
    std::printf("Generated tournaments (earlier rounds paired by the same system), median of %d "
                "runs, ms\n",
                repeat);
    std::printf("%7s %6s %8s", "players", "rounds", "floor");
    printSystemHeadings(allSystems());
    std::printf("\n");
    for (int players : {24, 100, 500, 1000, 2000}) {
        for (int rounds : {10, 20, 30}) {
            double floor = 0.0;
            // Collects the cells of the row, since the floor is printed before them but is known
            // only after the last system has been timed.
            std::string row;
            for (engine::PairingSystem system : allSystems()) {
                testing::TournamentShape shape;
                shape.players = players;
                shape.earlierRounds = rounds;
                shape.earlierRoundsBy = system;
                // Gives each size its own repeatable seed: 24 players and 10 rounds make 2410,
                // 2000 players and 30 rounds make 200030.
                shape.seed = static_cast<std::uint32_t>(players * 100 + rounds);
                const engine::RoundState round = testing::generateRound(shape);
                // Each system's round has its own floor; the row shows the largest of them.
                floor = std::max(floor, timeFloor(round, repeat));
                bool paired = false;
                const double ms = timePairing(round, system, repeat, paired);
                char cell[32];
                // One space, seven places and a one-character mark fill nine columns, the same as
                // a " %8s" heading. The mark is a space when the round was paired, so the columns
                // stay aligned.
                std::snprintf(cell, sizeof cell, " %7.2f%s", ms, paired ? " " : "*");
                row += cell;
            }
            std::printf("%7d %6d %8.2f%s\n", players, rounds, floor, row.c_str());
        }
    }
    std::printf("(* = no pairing without a rematch exists)\n\n");
}

// Takes positions in the standings, not player references, and translates them here. It does not
// look for an earlier game between the two, so a meeting may be added twice. Since it only
// appends, callers sort the games once they have added them all.
void addMeeting(engine::RoundState& state, std::size_t a, std::size_t b) {
    engine::Game game;
    game.roundRef = 0;
    // The list grows with each call, so the number does too: with 36 games present the next one
    // gets table 37. Added games share round 0 and are told apart by this number.
    game.tableNr = static_cast<std::int32_t>(state.earlierGames.size()) + 1;
    game.player1Ref = state.standings[a].tourPlayerRef;
    game.player2Ref = state.standings[b].tourPlayerRef;
    state.earlierGames.push_back(game);
}

// A round with the label printed for it. The table leaves 34 columns for the label, and the
// longest one built below, "closed circle of 31, 2000 players", takes 33.
struct HardCase {
    std::string name;
    engine::RoundState round;
};

// Leaves earlierRoundsBy at the default of TournamentShape, so the systems compared on such a
// round all face one and the same history.
engine::RoundState baseRound(int players, int rounds, std::uint32_t seed) {
    testing::TournamentShape shape;
    shape.players = players;
    shape.earlierRounds = rounds;
    shape.seed = seed;
    return testing::generateRound(shape);
}

// Builds rounds that are hard for a search from the top down, by adding meetings to generated
// tournaments. The sizes stay at 24 and 32 where the exhaustive search would have to try nearly
// everything.
std::vector<HardCase> hardCases() {
    std::vector<HardCase> cases;
    for (int players : {24, 32}) {
        // The three at the foot have met one another and everyone but the leader: no pairing,
        // but only after every pairing of the others has been tried.
        engine::RoundState none = baseRound(players, 3, 11);
        const std::size_t n = none.standings.size();
        for (std::size_t foot = n - 3; foot < n; ++foot) {
            for (std::size_t other = 1; other < n; ++other) {
                // A player above the foot is met by each of the three; within the foot only the
                // later one counts, so no pair is added twice. For 24 players, positions 21 to 23
                // each meet 1 to 20, which is 60 games, and 3 more among themselves. All three are
                // left with position 0 alone.
                if (other != foot && (other < n - 3 || other > foot)) {
                    addMeeting(none, foot, other);
                }
            }
        }
        cases.push_back({"no pairing, " + std::to_string(players) + " players", none});
        // The five at the foot have met everyone but the top five: the leader's first choices
        // all fail deep down.
        engine::RoundState late = baseRound(players, 3, 12);
        // Five players share five possible opponents, so the whole top five must play the foot.
        // With 24 players the 14 in the middle pair among themselves, and any pairing that seats
        // two of the top five together leaves someone at the foot without an opponent.
        for (std::size_t foot = n - 5; foot < n; ++foot) {
            for (std::size_t other = 5; other < n; ++other) {
                if (other != foot && (other < n - 5 || other > foot)) {
                    addMeeting(late, foot, other);
                }
            }
        }
        cases.push_back({"found late, " + std::to_string(players) + " players", late});
    }
    for (int players : {100, 500, 2000}) {
        // Thirty-one at the foot played a round robin among themselves: each needs an opponent
        // from above, which a top-down search learns only at the very end.
        engine::RoundState circle = baseRound(players, 10, 13);
        const std::size_t n = circle.standings.size();
        // A full round robin of 31 adds 31 * 30 / 2 = 465 games. With 100 players, 31 of the 69
        // above must come down to play them, and the other 38 pair among themselves.
        for (std::size_t a = n - 31; a < n; ++a) {
            for (std::size_t b = a + 1; b < n; ++b) {
                addMeeting(circle, a, b);
            }
        }
        cases.push_back({"closed circle of 31, " + std::to_string(players) + " players", circle});
    }
    for (HardCase& c : cases) {
        // The added games stand at the end of the list, so the sorting waits until a case is
        // complete. The start statistics are updated last, when the round holds its whole history.
        engine::sortByRoundThenTable(c.round.earlierGames);
        engine::UpdateStartStats(c.round);
    }
    return cases;
}

// Runs each case through both searches and compares the pairings themselves, not only whether one
// was found. The reference is run once, as it may use up its whole time limit; the engine gets the
// median of several runs.
void hardCaseTable(double referenceSeconds, int repeat) {
    std::printf("Hard cases: exhaustive reference (stopped after %.0f s) against the engine, "
                "ms\n",
                referenceSeconds);
    std::printf("%-34s %-7s %12s %9s  %s\n", "case", "system", "reference", "engine", "result");
    for (const HardCase& c : hardCases()) {
        for (engine::PairingSystem system : rematchFreeSystems()) {
            // The reference works on a copy of its own, so nothing it does to the round can reach
            // the engine's run or the next system's.
            engine::RoundState referenceState = c.round;
            const auto start = Clock::now();
            // The step limit is the largest 64-bit number, which leaves the deadline as the only
            // practical limit. The deadline counts from `start`, the same moment the printed time
            // counts from. The cast is needed because seconds held in a double do not convert
            // implicitly to the clock's whole ticks.
            testing::StepBudget budget(
                ~std::uint64_t{0}, start + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(referenceSeconds)));
            const auto expected = testing::ReferencePairRound(referenceState, system, budget);
            const double referenceMs = millisecondsSince(start);
            engine::RoundState state = c.round;
            // An extra run outside the timing, because timePairing keeps only whether a pairing
            // came out and this one is needed for the comparison.
            const engine::Pairing actual = engine::pairRound(state, system);
            bool paired = false;
            const double engineMs = timePairing(c.round, system, repeat, paired);
            char reference[32];
            // An empty optional is taken as a search stopped by the deadline. A search that
            // finished without finding a pairing still gives a value, an empty pairing, and is
            // printed with its time.
            if (expected) {
                std::snprintf(reference, sizeof reference, "%12.1f", referenceMs);
            } else {
                // The limit is cut to whole seconds for display: 2.5 is shown as "> 2 s".
                std::snprintf(
                    reference, sizeof reference, "%12s",
                    ("> " + std::to_string(static_cast<int>(referenceSeconds)) + " s").c_str());
            }
            // Says nothing when the reference gave no answer. Two empty pairings are equal, so
            // agreeing that the round cannot be paired also counts as the same.
            const char* agreement = !expected             ? ""
                                    : *expected == actual ? ", same as reference"
                                                          : ", DIFFERS FROM REFERENCE";
            std::printf("%-34s %-7s %s %9.2f  %s%s\n", c.name.c_str(),
                        std::string(engine::systemName(system)).c_str(), reference, engineMs,
                        paired ? "paired" : "no pairing", agreement);
            // A row can take as long as the reference's limit; flushing shows each one as it is
            // finished, even when the output goes to a file or a pipe.
            std::fflush(stdout);
        }
    }
}

// Histories no real tournament reaches: a few players who have met nearly the whole field, far
// more opponents than rounds are ever played. The reference is not run here.
void beyondRealTournaments(int repeat) {
    std::printf("\nBeyond any real tournament: players who met nearly the whole field (engine "
                "only), ms\n");
    std::printf("%-44s", "case");
    printSystemHeadings(rematchFreeSystems());
    std::printf("\n");
    // Pairs the label with a function that adds meetings to a round of any size, so each shape can
    // be tried at every player count.
    struct Shape {
        const char* name;
        std::function<void(engine::RoundState&)> addMeetings;
    };
    const std::vector<Shape> shapes = {
        {"three met all but the leader",
         [](engine::RoundState& r) {
             // At 2000 players each of the three meets positions 1 to 1996, and with the 3 games
             // among themselves that makes 5991 added games. Only the leader remains for all
             // three, so the rows carry the star.
             const std::size_t n = r.standings.size();
             for (std::size_t f = n - 3; f < n; ++f) {
                 for (std::size_t o = 1; o < n; ++o) {
                     if (o != f && (o < n - 3 || o > f)) {
                         addMeeting(r, f, o);
                     }
                 }
             }
         }},
        {"five met all but the top five",
         [](engine::RoundState& r) {
             // Here the five still have the top five to play, as in the small cases, but at 2000
             // players it takes 9960 added games to say so.
             const std::size_t n = r.standings.size();
             for (std::size_t f = n - 5; f < n; ++f) {
                 for (std::size_t o = 5; o < n; ++o) {
                     if (o != f && (o < n - 5 || o > f)) {
                         addMeeting(r, f, o);
                     }
                 }
             }
         }},
        {"leader met all but the last",
         [](engine::RoundState& r) {
             // Stops one short of the end: with 200 players the leader meets positions 1 to 198
             // and keeps only 199, the last.
             for (std::size_t o = 1; o + 1 < r.standings.size(); ++o) {
                 addMeeting(r, 0, o);
             }
         }},
    };
    for (const Shape& shape : shapes) {
        for (int players : {200, 1000, 2000}) {
            // Built anew for each row because the shape changes it. The seed is the same
            // throughout, so at one size the three shapes start from the same tournament and
            // differ only in the added meetings.
            engine::RoundState round = baseRound(players, 10, 3);
            shape.addMeetings(round);
            engine::sortByRoundThenTable(round.earlierGames);
            std::printf(
                "%-44s",
                (std::string(shape.name) + ", " + std::to_string(players) + " players").c_str());
            for (engine::PairingSystem system : rematchFreeSystems()) {
                bool paired = false;
                const double ms = timePairing(round, system, repeat, paired);
                std::printf(" %7.2f%s", ms, paired ? " " : "*");
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    std::printf("(* = no pairing without a rematch exists)\n");
}

// Rounds no rematch-free system can pair: the failed pairing against the explanation of why
// (which also runs the systems that may pair it instead).
void unpairableRounds(int repeat) {
    std::printf("\nUnpairable rounds: pairing that fails against explaining why, median of %d "
                "runs, ms\n",
                repeat);
    std::printf("%-52s", "case");
    printSystemHeadings(rematchFreeSystems());
    std::printf(" %8s\n", "explain");
    struct Shape {
        const char* name;
        int extraPlayers; // 1 makes the field odd
        std::function<void(engine::RoundState&)> addMeetings;
    };
    // Makes a shape from two numbers: the last `foot` players have met one another and everyone
    // except the first `spared`. The round cannot be paired when spared is less than foot, as with
    // five players left to share two opponents. The inner lambda copies both numbers, since it
    // outlives the call that made it.
    auto footMetAllBut = [](std::size_t foot, std::size_t spared) {
        return [foot, spared](engine::RoundState& r) {
            const std::size_t n = r.standings.size();
            for (std::size_t f = n - foot; f < n; ++f) {
                for (std::size_t o = spared; o < n; ++o) {
                    if (o != f && (o < n - foot || o > f)) {
                        addMeeting(r, f, o);
                    }
                }
            }
        };
    };
    const std::vector<Shape> shapes = {
        {"last met everyone", 0, footMetAllBut(1, 0)},
        {"three met all but the leader", 0, footMetAllBut(3, 1)},
        {"five met all but the top two", 0, footMetAllBut(5, 2)},
        {"31 at the foot met all above", 0,
         [](engine::RoundState& r) {
             // The 31 have met all above them, so they can only play one another, and an odd group
             // leaves one over. With 200 players the 169 above are odd in number as well.
             const std::size_t n = r.standings.size();
             for (std::size_t f = n - 31; f < n; ++f) {
                 for (std::size_t o = 0; o < n - 31; ++o) {
                     addMeeting(r, f, o);
                 }
             }
         }},
        {"odd, leader met all but the rule's bye", 1,
         [](engine::RoundState& r) {
             // With 201 players the leader has met positions 1 to 199 and can only play the last
             // one. If the bye goes to that same player, the leader is left without an opponent.
             for (std::size_t o = 1; o + 1 < r.standings.size(); ++o) {
                 addMeeting(r, 0, o);
             }
         }},
    };
    for (const Shape& shape : shapes) {
        for (int players : {200, 1000, 2000}) {
            engine::RoundState round = baseRound(players + shape.extraPlayers, 10, 4);
            shape.addMeetings(round);
            engine::sortByRoundThenTable(round.earlierGames);
            std::printf("%-52s", (std::string(shape.name) + ", " +
                                  std::to_string(players + shape.extraPlayers) + " players")
                                     .c_str());
            for (engine::PairingSystem system : rematchFreeSystems()) {
                bool paired = false;
                const double ms = timePairing(round, system, repeat, paired);
                // The mark is turned round compared with the other tables: failure is expected
                // here, so a pairing that succeeds is what stands out.
                std::printf(" %7.2f%s", ms, paired ? "!" : " ");
            }
            std::size_t groups = 0;
            // Nothing is prepared between runs; each repeat explains the same round. The
            // explanation is asked for once per row, for Swiss, and not for each column.
            const double ms = medianMilliseconds(
                repeat, [] {},
                [&] {
                    // Keeping the number of groups outside the lambda lets the row show what was
                    // found beside the time it took.
                    groups = engine::explainNoPairing(round, engine::PairingSystem::Swiss)
                                 .closedGroups.size();
                });
            std::printf(" %8.2f  (%zu groups)\n", ms, groups);
            std::fflush(stdout);
        }
    }
    std::printf("(! = paired after all)\n");
}

// A dry run's work after the load: pair, decide the starts, lay the table out; with `why`, also
// record the decisions and say them. The layout's size is returned so that nothing is skipped.
std::size_t dryRun(engine::RoundState& state, engine::PairingSystem system, bool why) {
    std::optional<engine::PairingDecisions> decisions;
    if (why) {
        decisions.emplace();
    }
    // Null when no reasons are wanted, so the same calls serve both variants. It points into
    // `decisions`, which therefore must stay in place until the report has been made.
    engine::PairingDecisions* record = decisions ? &*decisions : nullptr;
    engine::Pairing pairing = engine::pairRound(state, system, record);
    // Comes after the pairing, whose tables it works on, and before the layout, which shows the
    // finished result. Both steps write into the same record.
    engine::AssignStarts(state, pairing, record);
    const report::Roster roster = report::rosterOf(state.standings);
    report::PairingLayout layout{
        .tables = pairing, .players = roster, .earlierGames = state.earlierGames};
    std::size_t size =
        static_cast<std::size_t>(report::layoutPairing(layout, report::OutputFormat::Text).size());
    if (decisions) {
        // Built only when the reasons are to be said, so its cost falls into the --why figure and
        // not into the plain one.
        const engine::GameHistory history(state.earlierGames);
        size += static_cast<std::size_t>(
            report::whyText({system, pairing, *decisions, roster, history, state.avoidLists})
                .size());
    }
    return size;
}

// Times dryRun twice on the same round, once with the decisions and once without, and prints the
// quotient: 12 ms against 8 ms would read 1.50x.
void whyCost(int repeat) {
    std::printf("\nThe cost of --why: a dry run's pairing, starts and text table without and with "
                "the decisions said, median of %d runs, ms\n",
                repeat);
    std::printf("%7s %6s %-7s %9s %9s %7s\n", "players", "rounds", "system", "without", "--why",
                "ratio");
    for (int rounds : {10, 20, 30}) {
        for (engine::PairingSystem system : allSystems()) {
            testing::TournamentShape shape;
            shape.players = 2000;
            shape.earlierRounds = rounds;
            shape.earlierRoundsBy = system;
            // The same formula as in the table of generated tournaments, so these are the
            // 2000-player rounds timed there.
            shape.seed = static_cast<std::uint32_t>(2000 * 100 + rounds);
            const engine::RoundState round = testing::generateRound(shape);
            engine::RoundState state;
            // Adds up the sizes of the texts made and is looked at when the row is printed, which
            // keeps the work from being optimised away. If it is still 0 after all the runs, the
            // row is marked as empty.
            std::size_t sink = 0;
            const double without = medianMilliseconds(
                repeat, [&] { state = round; }, [&] { sink += dryRun(state, system, false); });
            const double with = medianMilliseconds(
                repeat, [&] { state = round; }, [&] { sink += dryRun(state, system, true); });
            std::printf("%7d %6d %-7s %9.2f %9.2f %6.2fx%s\n", 2000, rounds,
                        std::string(engine::systemName(system)).c_str(), without, with,
                        with / without, sink == 0 ? " (empty)" : "");
            std::fflush(stdout);
        }
    }
}

// The round of the avoid lists' cost: 2000 players after 20 rounds by the system, and `lists`
// avoid lists of 2 to 4 players each, drawn with a fixed seed, all binding.
engine::RoundState avoidRound(engine::PairingSystem system, int lists) {
    testing::TournamentShape shape;
    shape.players = 2000;
    shape.earlierRounds = 20;
    shape.earlierRoundsBy = system;
    shape.seed = 2000U * 100U + 20U;
    engine::RoundState round = testing::generateRound(shape);
    // A generator of its own for the lists, used after the tournament is complete. Changing the
    // number of lists therefore leaves the tournament as it was, and that makes the rounds with
    // and without lists comparable.
    std::mt19937 random(37);
    std::uniform_int_distribution<std::size_t> player(0, round.standings.size() - 1);
    std::uniform_int_distribution<int> size(2, 4);
    for (int i = 0; i < lists; ++i) {
        engine::AvoidList list;
        list.name = "lista " + std::to_string(i + 1);
        // The size is drawn again at each test, so 2, 3 and 4 are not equally likely. A list of
        // two stops on a draw of 2, one time in three; a list of three stops on 2 or 3; a list of
        // four always stops. That gives 1/3, 4/9 and 2/9. Drawing the size once before the loop
        // would change all the lists.
        while (list.playerRefs.size() < static_cast<std::size_t>(size(random))) {
            const std::int32_t ref = round.standings[player(random)].tourPlayerRef;
            // A player already on the list is skipped and the loop draws again, so each list names
            // at least two different players.
            if (std::find(list.playerRefs.begin(), list.playerRefs.end(), ref) ==
                list.playerRefs.end()) {
                list.playerRefs.push_back(ref);
            }
        }
        round.avoidLists.push_back(std::move(list));
    }
    return round;
}

void avoidCost(int repeat) {
    std::printf("\nThe cost of avoid lists: a dry run's pairing, starts and text table of 2000 "
                "players after 20 rounds, without lists and with 300 lists of 2-4 players, "
                "median of %d runs, ms\n",
                repeat);
    std::printf("%-7s %9s %9s %7s\n", "system", "without", "lists", "ratio");
    for (engine::PairingSystem system : allSystems()) {
        // Both rounds hold the same tournament; the second only adds lists. Neither run records
        // reasons, so the ratio shows the lists' effect alone.
        const engine::RoundState plain = avoidRound(system, 0);
        const engine::RoundState listed = avoidRound(system, 300);
        engine::RoundState state;
        std::size_t sink = 0;
        const double without = medianMilliseconds(
            repeat, [&] { state = plain; }, [&] { sink += dryRun(state, system, false); });
        const double with = medianMilliseconds(
            repeat, [&] { state = listed; }, [&] { sink += dryRun(state, system, false); });
        std::printf("%-7s %9.2f %9.2f %6.2fx%s\n", std::string(engine::systemName(system)).c_str(),
                    without, with, with / without, sink == 0 ? " (empty)" : "");
        std::fflush(stdout);
    }
}

// One dry run of the avoid lists' round, for timing the whole process from outside.
int avoidOnce(engine::PairingSystem system, int lists) {
    // Building the tournament is part of the process time measured from outside. A run with
    // --lists 0 does the same building and gives the figure to compare with.
    engine::RoundState state = avoidRound(system, lists);
    // Prints nothing; the exit status is 0 when the dry run produced text and 1 when it did not.
    return dryRun(state, system, false) == 0 ? 1 : 0;
}

} // namespace
} // namespace zestawak::bench

int main(int argc, char** argv) {
    double referenceSeconds = 10.0;
    int repeat = 5;
    bool unpairableOnly = false;
    bool whyOnly = false;
    bool avoidOnly = false;
    bool avoidOnce = false;
    int lists = 300;
    zestawak::engine::PairingSystem system = zestawak::engine::PairingSystem::Swiss;
    // Options come as a name and a value, so the index moves by two and argv[i + 1] exists
    // throughout the body.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--reference-seconds") {
            referenceSeconds = std::atof(argv[i + 1]);
        } else if (option == "--repeat") {
            repeat = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--only" && std::string_view(argv[i + 1]) == "unpairable") {
            unpairableOnly = true;
        } else if (option == "--only" && std::string_view(argv[i + 1]) == "why") {
            whyOnly = true;
        } else if (option == "--only" && std::string_view(argv[i + 1]) == "avoid") {
            avoidOnly = true;
        } else if (option == "--only" && std::string_view(argv[i + 1]) == "avoid-once") {
            avoidOnce = true;
        } else if (option == "--lists") {
            lists = std::max(0, std::atoi(argv[i + 1]));
        } else if (option == "--system" &&
                   zestawak::engine::systemFromName(argv[i + 1]).has_value()) {
            // An unknown system name fails the condition above and falls through to the usage
            // text, so the optional always holds a value here.
            system = *zestawak::engine::systemFromName(argv[i + 1]);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--reference-seconds S] [--repeat N] "
                         "[--only unpairable|why|avoid|avoid-once] [--system S] [--lists N]\n",
                         argv[0]);
            return 2;
        }
    }
    // If --only is given several times, the order of these tests decides: why comes first, then
    // avoid-once, then avoid.
    if (whyOnly) {
        zestawak::bench::whyCost(repeat);
        return 0;
    }
    if (avoidOnce) {
        return zestawak::bench::avoidOnce(system, lists);
    }
    if (avoidOnly) {
        // The avoid lists' table is made only on request; the default run below leaves it out.
        zestawak::bench::avoidCost(repeat);
        return 0;
    }
    if (!unpairableOnly) {
        zestawak::bench::realisticTournaments(repeat);
        zestawak::bench::hardCaseTable(referenceSeconds, repeat);
        // Three runs at most, because these rounds carry thousands of added games. A smaller
        // --repeat is still respected.
        zestawak::bench::beyondRealTournaments(std::min(repeat, 3));
    }
    zestawak::bench::unpairableRounds(std::min(repeat, 3));
    zestawak::bench::whyCost(repeat);
    return 0;
}
