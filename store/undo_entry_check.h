#pragma once

#include "database/connection.h"
#include "program_state.h"
#include "seeding_record.h"

#include <optional>
#include <string>

namespace zestawak::store {

// A journal entry is outside input: before its before-values are written back, they must be
// what the manager leaves in a pre-seeded latest round. Judged inside the undo's transaction,
// with the round's rows locked, against the round as it stands:
//  - every player reference of the round's games is an active player of the tournament, and 0
//    only as the opponent of the one bye row;
//  - NSCOREPLAYER2 is 0 and NSCOREPLAYER1 is 0 or the bye's small points;
//  - each player whose totals it restores had the bye before or after, and the change is
//    exactly the bye's points (`credit`: the entry's own, else the caller's), once either way.
// The field and value that is wrong, in Polish; none when the entry may be restored.
// Without a credit (neither the entry's nor the caller's), the points are not judged.
std::optional<std::string> entryProblem(database::Transaction& transaction,
                                        const SeedingRecord& record,
                                        const std::optional<ByeCredit>& credit);

} // namespace zestawak::store
