/*
 * Pairs the round anew with each system in the engine's table and notes at which tables the
 * outcome differs from the stored rows. matchSystems yields one entry per system, including those
 * that gave no pairing, and systemsFinding turns the entries into a single informative finding
 * that names the equal ones.
 */
#include "checks.h"
#include "engine/bye_and_starts.h"
#include "engine/fixed_tables.h"
#include "engine/pairing.h"
#include "messages.h"

#include <algorithm>
#include <map>
#include <set>

namespace zestawak::round_check::detail {

namespace {

// The tables where the pairing and the round's rows differ in who sits there or who starts.
std::vector<std::int32_t> differingTables(const engine::Pairing& pairing,
                                          const std::vector<store::GameRowValues>& rows) {
    std::map<std::int32_t, std::vector<const store::GameRowValues*>> stored;
    for (const store::GameRowValues& row : rows) {
        // Stored numbers may repeat, so rows are grouped by table; those without a number gather
        // under 0.
        stored[tableOf(row)].push_back(&row);
    }
    std::set<std::int32_t> differing;
    std::set<std::int32_t> paired;
    for (const engine::Game& game : pairing) {
        paired.insert(game.tableNr);
        const auto found = stored.find(game.tableNr);
        // A table agrees only when a single row holds it with the same players in the same seats.
        // Players 7 and 12 stored as 12 and 7 count as a difference, since the order tells who
        // starts.
        if (found == stored.end() || found->second.size() != 1 ||
            found->second.front()->player1Ref != game.player1Ref ||
            found->second.front()->player2Ref != game.player2Ref) {
            differing.insert(game.tableNr);
        }
    }
    // Tables that the pairing does not use differ as well, such as a surplus row at table 9 when
    // the pairing ends at 8.
    for (const auto& [table, sameTable] : stored) {
        if (!paired.contains(table)) {
            differing.insert(table);
        }
    }
    return {differing.begin(), differing.end()};
}

} // namespace

std::vector<SystemMatch> matchSystems(const engine::RoundState& state,
                                      const std::vector<store::GameRowValues>& rows) {
    std::vector<SystemMatch> matches;
    for (const engine::PairingSystemDescriptor& descriptor : engine::kPairingSystems) {
        SystemMatch match{.system = descriptor.system};
        if (!state.standings.empty()) {
            // Each system gets its own copy, so changes made while pairing do not reach the next
            // one.
            engine::RoundState round = state;
            engine::Pairing pairing = engine::pairRound(round, descriptor.system);
            if (!pairing.empty()) {
                // The comparison has to wait for both steps, as it looks at the order of the seats
                // and at the table numbers.
                engine::AssignStarts(round, pairing);
                if (!round.fixedTables.empty()) {
                    engine::ApplyFixedTables(round, pairing);
                }
                match.paired = true;
                match.differingTables = differingTables(pairing, rows);
            }
        }
        matches.push_back(std::move(match));
    }
    return matches;
}

Finding systemsFinding(const std::vector<SystemMatch>& systems) {
    std::vector<QString> equal;
    for (const SystemMatch& match : systems) {
        if (match.equal()) {
            equal.push_back(QString::fromUtf8(
                engine::describe(match.system).caption.data(),
                static_cast<qsizetype>(engine::describe(match.system).caption.size())));
        }
    }
    return Finding{.kind = FindingKind::Systems,
                   .severity = Severity::Info,
                   .text = equal.empty() ? noEqualSystemMessage() : equalSystemsMessage(equal)};
}

} // namespace zestawak::round_check::detail
