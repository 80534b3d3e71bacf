/*
 * Checks what must hold in a round whichever system paired it: the active players are seated once
 * each, the tables run from 1 without gaps with the byes last, and there is a bye exactly when the
 * field is odd. Breaches are reported as errors. The small readers of a row at the top, tableOf
 * and isByeRow, also serve the other checks, so that a bye and a missing table number mean the
 * same throughout. The checks do not depend on one another's findings.
 */
#include "checks.h"
#include "messages.h"

#include <algorithm>
#include <map>
#include <set>

namespace zestawak::round_check::detail {

QString CheckContext::label(std::int32_t ref) const {
    return report::playerLabel(input.players, ref);
}

// A missing number reads as 0, which suits messages and grouping; checkTableNumbers looks at the
// optional itself to tell the two apart.
std::int32_t tableOf(const store::GameRowValues& row) {
    return row.tableNr.value_or(0);
}

// Only a stored 0 in the second seat makes a bye; a null there is an empty seat. Callers rely on
// player1Ref having a value once this is true.
bool isByeRow(const store::GameRowValues& row) {
    return row.player2Ref == 0 && row.player1Ref.value_or(0) != 0;
}

namespace {

Finding error(FindingKind kind, std::vector<std::int32_t> tables, std::vector<std::int32_t> players,
              QString text) {
    return Finding{.kind = kind,
                   .severity = Severity::Error,
                   .tables = std::move(tables),
                   .players = std::move(players),
                   .text = std::move(text)};
}

// A seat that names nobody, or someone the field lacks.
std::optional<Finding> unknownSeat(const CheckContext& context, const store::GameRowValues& row,
                                   std::optional<std::int32_t> ref, bool opponent) {
    const std::int32_t table = tableOf(row);
    // A 0 is legitimate in the second seat, where it marks a bye, but names nobody in the first. A
    // null is an error in both.
    if (!ref || (*ref == 0 && !opponent)) {
        return error(FindingKind::UnknownPlayer, {table}, {}, emptySeatMessage(table));
    }
    if (*ref == 0 || context.active.contains(*ref)) {
        return std::nullopt;
    }
    // Both cases are the same kind of finding; the text tells a tournament player who is not
    // active from one the list does not hold.
    const bool listed = context.input.players.contains(*ref);
    return error(FindingKind::UnknownPlayer, {table}, {*ref},
                 listed ? inactivePlayerMessage(table, context.label(*ref))
                        : playerOutsideListMessage(table, context.label(*ref)));
}

} // namespace

void checkSeats(const CheckContext& context, std::vector<Finding>& findings) {
    std::map<std::int32_t, std::vector<std::int32_t>> tablesOf; // by player, in row order
    for (const store::GameRowValues& row : context.input.round.rows) {
        for (const auto& [ref, opponent] :
             {std::pair{row.player1Ref, false}, {row.player2Ref, true}}) {
            if (auto unknown = unknownSeat(context, row, ref, opponent)) {
                findings.push_back(std::move(*unknown));
            }
            // Unknown and inactive players are recorded too, so one of them seated twice also gets
            // the finding for that.
            if (ref.value_or(0) != 0) {
                tablesOf[*ref].push_back(tableOf(row));
            }
        }
    }
    for (const std::int32_t ref : context.input.round.activePlayerRefs) {
        if (!tablesOf.contains(ref)) {
            findings.push_back(error(FindingKind::MissingPlayer, {}, {ref},
                                     missingPlayerMessage(context.label(ref))));
        }
    }
    for (auto& [ref, tables] : tablesOf) {
        if (tables.size() < 2) {
            continue;
        }
        std::sort(tables.begin(), tables.end());
        // With the list sorted, equal ends mean a single table number. Seats {4, 4} are told as a
        // player against themselves; {4, 7} and {4, 4, 4} take the other message.
        const bool oneTable = tables.front() == tables.back() && tables.size() == 2;
        QString text = oneTable ? seatedAgainstThemselvesMessage(context.label(ref), tables.front())
                                : seatedTwiceMessage(context.label(ref), tables);
        // Repeats are dropped only after the text is built, because the message is given the full
        // list of seats while the finding names each table once.
        tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
        findings.push_back(error(FindingKind::SeatedTwice, tables, {ref}, std::move(text)));
    }
}

void checkTableNumbers(const CheckContext& context, std::vector<Finding>& findings) {
    std::map<std::int32_t, int> seen;
    std::vector<std::int32_t> pairTables;
    std::vector<std::int32_t> byeTables;
    for (const store::GameRowValues& row : context.input.round.rows) {
        if (!row.tableNr) {
            findings.push_back(
                error(FindingKind::TableNumbers, {}, {}, noTableNumberMessage(row.gameRef)));
            // A row without a number is left out of the counts below, so the expected range covers
            // numbered pairs only.
            continue;
        }
        ++seen[*row.tableNr];
        (isByeRow(row) ? byeTables : pairTables).push_back(*row.tableNr);
    }
    for (const auto& [table, count] : seen) {
        if (count > 1) {
            findings.push_back(
                error(FindingKind::TableNumbers, {table}, {}, repeatedTableMessage(table)));
        }
    }
    // Pairs at 1…k, the byes right after them.
    const auto pairs = static_cast<std::int32_t>(pairTables.size());
    // A set, as one table can break more than one rule. Pairs at 1, 2 and 5 make pairs = 3: table
    // 5 lies outside the range and table 3 is a gap, so both are listed.
    std::set<std::int32_t> misplaced;
    for (const std::int32_t table : pairTables) {
        if (table < 1 || table > pairs) {
            misplaced.insert(table);
        }
    }
    for (std::int32_t table = 1; table <= pairs; ++table) {
        // Byes count as seen here. A bye at a table within 1…k hides the gap, but the next loop
        // lists that table as misplaced.
        if (!seen.contains(table)) {
            misplaced.insert(table); // a gap: the table no pair sits at
        }
    }
    for (std::size_t i = 0; i < byeTables.size(); ++i) {
        // Byes are expected in row order: after 3 pairs the first belongs at table 4 and the
        // second at 5.
        if (byeTables[i] != pairs + 1 + static_cast<std::int32_t>(i)) {
            misplaced.insert(byeTables[i]);
        }
    }
    if (misplaced.empty()) {
        return;
    }
    std::sort(pairTables.begin(), pairTables.end());
    findings.push_back(error(FindingKind::TableNumbers, {misplaced.begin(), misplaced.end()}, {},
                             tableOrderMessage(pairs, !byeTables.empty(), pairTables, byeTables)));
}

void checkByeCount(const CheckContext& context, std::vector<Finding>& findings) {
    std::vector<std::int32_t> byeTables;
    std::vector<std::int32_t> byePlayers;
    for (const store::GameRowValues& row : context.input.round.rows) {
        if (isByeRow(row)) {
            byeTables.push_back(tableOf(row));
            byePlayers.push_back(*row.player1Ref);
        }
    }
    // The parity is that of the active players, not of the rows: 9 active need one bye, 8 need
    // none. More than one bye is reported whatever the parity.
    const std::int32_t field = context.activeCount();
    if (byeTables.size() > 1) {
        findings.push_back(
            error(FindingKind::ByeCount, byeTables, byePlayers, tooManyByesMessage(byeTables)));
    } else if (byeTables.size() == 1 && field % 2 == 0) {
        findings.push_back(error(FindingKind::ByeCount, byeTables, byePlayers,
                                 byeInEvenFieldMessage(byeTables.front(), field)));
    } else if (byeTables.empty() && field % 2 == 1) {
        findings.push_back(error(FindingKind::ByeCount, {}, {}, noByeInOddFieldMessage(field)));
    }
}

} // namespace zestawak::round_check::detail
