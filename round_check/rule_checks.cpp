/*
 * Holds the rows of a round against the rules of a seeding and appends a finding where they depart
 * from them. stateBeforeRound rebuilds the engine's state as it stood before the round;
 * checkWishes and ruleByeOf work from such a state, and the bye that ruleByeOf finds is what
 * checkByeRule compares with the stored one. The remaining checks need just the context: the rows,
 * the history of earlier games and the bye credit. The checks change nothing but the caller's list
 * of findings.
 */
#include "checks.h"
#include "engine/bye_and_starts.h"
#include "engine/standings_order.h"
#include "messages.h"
#include "report/avoid_report.h"
#include "store/round_view.h"

#include <algorithm>

namespace zestawak::round_check::detail {

namespace {

// The severity is fixed here; a check that needs a milder one changes it on the returned finding,
// as checkByeRule does.
Finding departure(FindingKind kind, std::vector<std::int32_t> tables,
                  std::vector<std::int32_t> players, std::vector<std::int32_t> rounds,
                  QString text) {
    return Finding{.kind = kind,
                   .severity = Severity::Departure,
                   .tables = std::move(tables),
                   .players = std::move(players),
                   .rounds = std::move(rounds),
                   .text = std::move(text)};
}

// A row with two players, as the pairs of the round.
bool isPairRow(const store::GameRowValues& row) {
    // A missing reference and a stored 0 both count as nobody, so a caller may dereference both
    // references once this holds.
    return row.player1Ref.value_or(0) != 0 && row.player2Ref.value_or(0) != 0;
}

// The earlier rounds of the run that this game lengthens: its last games, newest last.
std::vector<std::int32_t> runRounds(const engine::PlayerHistory& earlier, std::int32_t games) {
    std::vector<std::int32_t> rounds;
    const auto& meetings = earlier.meetings;
    // The count is clamped to the games there are: with 5 meetings and games = 2 the loop starts
    // at index 3, with 1 meeting at index 0. Without the clamp the unsigned subtraction would wrap
    // around.
    const auto from = meetings.size() - std::min<std::size_t>(meetings.size(), games);
    for (std::size_t i = from; i < meetings.size(); ++i) {
        rounds.push_back(meetings[i].roundNumber);
    }
    return rounds;
}

} // namespace

// Rebuilds the state a seeding would start from, so that the rule's bye and the systems' pairings
// can be worked out again for a round that is already stored.
engine::RoundState stateBeforeRound(const RoundUnderCheck& input) {
    engine::RoundState state;
    // A round without games has no front() to ask, so -1 stands in for the tournament.
    state.tournamentRef = input.round.games.empty() ? -1 : input.round.games.front().tournamentRef;
    const std::vector<engine::TourPlayer> before =
        store::playersBeforeRound(input.round, input.byeCredit);
    const auto& active = input.round.activePlayerRefs;
    for (const engine::TourPlayer& player : before) {
        // Players missing from the active list are left out of the standings, so the bye rule and
        // the systems work with the field of this round alone.
        if (std::find(active.begin(), active.end(), player.tourPlayerRef) != active.end()) {
            state.standings.push_back(player);
        }
    }
    engine::sortIntoStandingsOrder(state.standings);
    state.earlierGames = input.round.earlierGames;
    engine::UpdateStartStats(state);
    if (input.lastSeeding) {
        // The choice is copied even when the journal's entry holds none; the optional is then
        // simply empty.
        state.chosenByeRef = input.lastSeeding->chosenByeRef;
    }
    if (input.wishes) {
        seeding::applyWishes(state, *input.wishes, true);
    }
    return state;
}

// Reports pairs that stand together on a binding avoid list and players seated away from their
// fixed table. The wishes are read from the state, not from the input.
void checkWishes(const CheckContext& context, const engine::RoundState& state,
                 std::vector<Finding>& findings) {
    const std::int32_t round = state.roundBeingPaired();
    for (const store::GameRowValues& row : context.input.round.rows) {
        // isByeRow wants a stored 0 in the second seat and somebody in the first, so a null seat
        // and a row with 0 in both seats need tests of their own.
        if (isByeRow(row) || !row.player1Ref || !row.player2Ref || *row.player2Ref == 0) {
            continue;
        }
        // The search goes on after a hit: a pair named together on two binding lists gets two
        // findings, each with the mark of its own list.
        for (std::size_t i = 0; i < state.avoidLists.size(); ++i) {
            const engine::AvoidList& list = state.avoidLists[i];
            if (list.bindsIn(round) && std::ranges::count(list.playerRefs, *row.player1Ref) > 0 &&
                std::ranges::count(list.playerRefs, *row.player2Ref) > 0) {
                findings.push_back(
                    departure(FindingKind::AvoidedPair, {tableOf(row)},
                              {*row.player1Ref, *row.player2Ref}, {},
                              avoidedPairMessage(tableOf(row), context.label(*row.player1Ref),
                                                 context.label(*row.player2Ref),
                                                 report::avoidedPairMark(list, i))));
            }
        }
    }
    for (const engine::FixedTable& wish : state.fixedTables) {
        for (const store::GameRowValues& row : context.input.round.rows) {
            const bool seated =
                row.player1Ref == wish.playerRef || row.player2Ref == wish.playerRef;
            // A player who sits out is not held to the wish. A row without a table number counts
            // as table 0 here and so differs from a wish for table 3.
            if (seated && !isByeRow(row) && tableOf(row) != wish.tableNr) {
                findings.push_back(departure(
                    FindingKind::FixedTable, {tableOf(row)}, {wish.playerRef}, {},
                    fixedTableMessage(context.label(wish.playerRef), tableOf(row), wish.tableNr)));
            }
        }
    }
}

// Finds whom the rule would sit out, whatever the referee chose. The choice is cleared on a copy,
// so the caller's state keeps it for the systems' pairings; the result is empty when
// ChooseByePlayer marks nobody.
std::optional<RuleBye> ruleByeOf(const engine::RoundState& state,
                                 const engine::GameHistory& history) {
    engine::RoundState rule = state;
    rule.chosenByeRef.reset();
    engine::ChooseByePlayer(rule);
    const auto chosen =
        std::find_if(rule.standings.begin(), rule.standings.end(),
                     [](const engine::TourPlayer& player) { return player.hasBye; });
    if (chosen == rule.standings.end()) {
        return std::nullopt;
    }
    return RuleBye{chosen->tourPlayerRef, history.of(chosen->tourPlayerRef).byes};
}

void checkRematches(const CheckContext& context, std::vector<Finding>& findings) {
    for (const store::GameRowValues& row : context.input.round.rows) {
        if (!isPairRow(row)) {
            continue;
        }
        const std::vector<std::int32_t>& rounds =
            context.history.roundsMet(*row.player1Ref, *row.player2Ref);
        // One finding covers all earlier meetings: a pair that met in rounds 2 and 5 is reported
        // once, with both rounds.
        if (!rounds.empty()) {
            findings.push_back(departure(
                FindingKind::Rematch, {tableOf(row)}, {*row.player1Ref, *row.player2Ref}, rounds,
                rematchMessage(tableOf(row), context.label(*row.player1Ref),
                               context.label(*row.player2Ref), rounds)));
        }
    }
}

// Judges the bye only when the rule names a player and the round has exactly one bye row; the
// number of byes is checkByeCount's matter.
void checkByeRule(const CheckContext& context, const std::optional<RuleBye>& rule,
                  std::vector<Finding>& findings) {
    const auto& rows = context.input.round.rows;
    if (!rule || std::count_if(rows.begin(), rows.end(), isByeRow) != 1) {
        return;
    }
    const store::GameRowValues& bye = *std::find_if(rows.begin(), rows.end(), isByeRow);
    const std::int32_t player = *bye.player1Ref;
    // A bye given to somebody outside the active field is already an error of checkSeats, so it is
    // not reported again as a departure.
    if (player == rule->playerRef || !context.active.contains(player)) {
        return;
    }
    const auto& last = context.input.lastSeeding;
    Finding finding =
        departure(FindingKind::ByeRule, {tableOf(bye)}, {player, rule->playerRef}, {}, QString());
    // The journal shows that the referee picked this very player, so the finding is lowered to
    // Info and its text cites the entry's time. An entry without a choice compares unequal and
    // leaves the departure standing.
    if (last && last->chosenByeRef == player) {
        finding.severity = Severity::Info;
        finding.text = chosenByeMessage(context.label(player), tableOf(bye),
                                        QString::fromStdString(last->writtenAt),
                                        context.label(rule->playerRef), rule->earlierByes);
    } else {
        finding.text = byeRuleMessage(context.label(player), tableOf(bye),
                                      context.label(rule->playerRef), rule->earlierByes);
    }
    findings.push_back(std::move(finding));
}

void checkStartRuns(const CheckContext& context, std::vector<Finding>& findings) {
    for (const store::GameRowValues& row : context.input.round.rows) {
        if (!isPairRow(row)) {
            continue;
        }
        for (const std::int32_t ref : {*row.player1Ref, *row.player2Ref}) {
            const engine::PlayerHistory& earlier = context.history.of(ref);
            const bool starts = ref == *row.player1Ref;
            // Starts in a row count upwards from 0 and games as second downwards, and a streak of
            // the other kind is cut to 0. With startStreak 2, a start now makes max(2, 0) + 1 = 3
            // and is reported, while going second makes max(-2, 0) + 1 = 1.
            const std::int32_t run = starts ? std::max(earlier.startStreak, 0) + 1
                                            : std::max(-earlier.startStreak, 0) + 1;
            if (run < 3) {
                continue;
            }
            const std::int32_t table = tableOf(row);
            findings.push_back(
                departure(FindingKind::StartStreak, {table}, {ref}, runRounds(earlier, run - 1),
                          starts ? startRunMessage(table, context.label(ref), run)
                                 : secondRunMessage(table, context.label(ref), run)));
        }
    }
}

void checkResults(const CheckContext& context, std::vector<Finding>& findings) {
    const store::ByeCredit& bye = context.input.byeCredit;
    std::vector<std::int32_t> tables;
    for (const store::GameRowValues& row : context.input.round.rows) {
        // A score of 0:0, or the bye's small points against 0, counts as not yet played. With a
        // credit of 300, a row at 300:0 is passed over and one at 300:250 is listed.
        const bool unplayed = (row.score1 == 0 || row.score1 == bye.smallPoints) && row.score2 == 0;
        if (!unplayed) {
            tables.push_back(tableOf(row));
        }
    }
    if (!tables.empty()) {
        std::sort(tables.begin(), tables.end());
        findings.push_back(Finding{.kind = FindingKind::ResultsTyped,
                                   .severity = Severity::Info,
                                   .tables = tables,
                                   .text = resultsTypedMessage(tables)});
    }
}

} // namespace zestawak::round_check::detail
