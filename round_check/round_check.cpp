/*
 * Runs the checks over one loaded round and gathers their findings, the rule's bye and the
 * systems' pairings into one sorted RoundCheck. The input is only read; the checks share one
 * context and append to the same list.
 */
#include "round_check.h"

#include "checks.h"

#include <algorithm>

namespace zestawak::round_check {

RoundCheck checkRound(const RoundUnderCheck& input) {
    // The shared pointer keeps a history built here alive while the context refers to it.
    const auto history =
        input.history ? input.history
                      : std::make_shared<const engine::GameHistory>(input.round.earlierGames);
    const detail::CheckContext context{
        input,
        *history,
        {input.round.activePlayerRefs.begin(), input.round.activePlayerRefs.end()}};
    const engine::RoundState state = detail::stateBeforeRound(input);

    RoundCheck check;
    // Must come before checkByeRule, which compares the round with it.
    check.ruleBye = detail::ruleByeOf(state, *history);
    detail::checkSeats(context, check.findings);
    detail::checkTableNumbers(context, check.findings);
    detail::checkByeCount(context, check.findings);
    detail::checkRematches(context, check.findings);
    detail::checkByeRule(context, check.ruleBye, check.findings);
    detail::checkStartRuns(context, check.findings);
    detail::checkResults(context, check.findings);
    detail::checkWishes(context, state, check.findings);
    check.systems = detail::matchSystems(state, input.round.rows);
    // Needs the matches from the line above.
    check.findings.push_back(detail::systemsFinding(check.systems));
    // Worst first; within a severity in the order of the kinds, then of the tables.
    std::stable_sort(check.findings.begin(), check.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         // Compares enum values, so the declaration order is the report order.
                         // Ties keep the order in which the checks added them.
                         if (a.severity != b.severity) {
                             return a.severity < b.severity;
                         }
                         return a.kind < b.kind;
                     });
    return check;
}

} // namespace zestawak::round_check
