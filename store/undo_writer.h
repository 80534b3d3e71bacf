#pragma once

#include "database/connection.h"
#include "refusal.h"
#include "seeding_record.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace zestawak::store {

struct UndoResult {
    // How many of the newest records the database already holds the before-values of (their
    // write never committed, or their undo did): they are stale, and the caller drops them.
    std::size_t stale = 0;
    // The record taken back (on a dry run: the one that would be), as an index into the list.
    std::optional<std::size_t> restored;
    // Why nothing was taken back, when a record was found that cannot be.
    std::optional<Refusal> refusal;
    // Refused because the record taken back is not what a pre-seeded round holds
    // (undo_entry_check.h): its index; the refusal says which field.
    std::optional<std::size_t> faultyEntry;
    // Refused because the rows hold neither side of the newest record.
    bool differs = false;
    // Neither restored nor refused: every record was stale, or there was none.
    bool nothingToUndo() const { return !restored && !refusal; }
};

// Takes back the newest of `newestFirst` (the journalled seedings of one tournament in one
// database, newest first) that the database still holds, in one unit of work with the writer's
// locking and lock timeout: every row the record names is read and locked, then judged.
//  - every row holds the record's after-values: each row is set back to its before-values;
//  - every row holds the before-values: the record is stale; judge the next one;
//  - anything else (a result entered, the round re-done in the manager, a later seeding by
//    another copy of the tool), or the round is no longer the tournament's latest: refuse,
//    naming what changed, and change nothing.
// The values written are read back in the same transaction before the commit, so a restore is
// exact or does not happen. Only rows that exist are updated. A dry run judges and restores
// nothing. Database errors are thrown after the rollback.
UndoResult undoSeeding(database::Connection& connection,
                       const std::vector<SeedingRecord>& newestFirst, bool dryRun);

// The same, taking the records one at a time as it judges them, so that only as many are read
// as the undo needs: `next` gives the next older record, or null past the last one. The
// pointers must stay valid until the call returns.
// `check`, when given, is asked about the record found to take back, with the rows locked and
// before anything is written: a refusal it gives ends the undo with it, changing nothing.
// That record is first judged as outside input (entryProblem), with its own bye credit, else
// `credit`.
using RecordSource = std::function<const SeedingRecord*()>;
using RecordCheck = std::function<std::optional<Refusal>(const SeedingRecord&)>;
UndoResult undoSeedingFrom(database::Connection& connection, const RecordSource& next, bool dryRun,
                           const RecordCheck& check = {},
                           const std::optional<ByeCredit>& credit = std::nullopt);

} // namespace zestawak::store
