#pragma once

// The parts of checkRound, each over the same context.

#include "engine/game_history.h"
#include "engine/round_state.h"
#include "findings.h"
#include "round_under_check.h"

#include <QString>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace zestawak::round_check::detail {

struct CheckContext {
    const RoundUnderCheck& input;
    const engine::GameHistory& history;
    std::unordered_set<std::int32_t> active; // the active players' references

    // "nr 4 Paweł Grabowski", "gracz 999 spoza listy".
    QString label(std::int32_t ref) const;
    std::int32_t activeCount() const { return static_cast<std::int32_t>(active.size()); }
};

// A row's table number as the texts show it; 0 for none.
std::int32_t tableOf(const store::GameRowValues& row);
// A row with a player1 and player2 of 0: the bye.
bool isByeRow(const store::GameRowValues& row);

// Errors: who is missing, seated twice or unknown; the table numbers; the count of byes.
void checkSeats(const CheckContext& context, std::vector<Finding>& findings);
void checkTableNumbers(const CheckContext& context, std::vector<Finding>& findings);
void checkByeCount(const CheckContext& context, std::vector<Finding>& findings);

// The round as a seeding loads it: the active players in standings order with the bye credit
// of the round's bye rows taken back, the earlier games, every start statistic, and the bye
// the journal says the referee chose.
engine::RoundState stateBeforeRound(const RoundUnderCheck& input);
// The player the bye rule picks in an odd field; none in an even or empty one.
std::optional<RuleBye> ruleByeOf(const engine::RoundState& state,
                                 const engine::GameHistory& history);

// Departures and information.
void checkRematches(const CheckContext& context, std::vector<Finding>& findings);
void checkByeRule(const CheckContext& context, const std::optional<RuleBye>& rule,
                  std::vector<Finding>& findings);
void checkStartRuns(const CheckContext& context, std::vector<Finding>& findings);
void checkResults(const CheckContext& context, std::vector<Finding>& findings);
// The referee's wishes in the state: pairs from one binding avoid list, fixed players elsewhere.
void checkWishes(const CheckContext& context, const engine::RoundState& state,
                 std::vector<Finding>& findings);

// Every system's pairing of the state, starts decided, against the round's rows.
std::vector<SystemMatch> matchSystems(const engine::RoundState& state,
                                      const std::vector<store::GameRowValues>& rows);
Finding systemsFinding(const std::vector<SystemMatch>& systems);

} // namespace zestawak::round_check::detail
