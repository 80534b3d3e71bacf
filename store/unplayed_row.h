#pragma once

#include "database/connection.h"
#include "program_state.h"

namespace zestawak::store {

// The test every GAME row of the round being seeded must pass: no result yet. The first score
// may hold the bye's small points (the manager credits the bye in its row); the second must be
// 0. A null score does not pass.
bool isUnplayed(const database::ResultSet& row, const ByeCredit& bye);

} // namespace zestawak::store
