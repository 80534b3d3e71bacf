/*
 * Judges from a GAME row's two score fields alone whether it still lacks a result.
 */
#include "unplayed_row.h"

namespace zestawak::store {

bool isUnplayed(const database::ResultSet& row, const ByeCredit& bye) {
    const database::FieldValue score1 = row.field("NSCOREPLAYER1");
    // With smallPoints 12, scores 0:0 and 12:0 pass, but 0:12 fails.
    return (score1.equalsInteger(0) || score1.equalsInteger(bye.smallPoints)) &&
           row.field("NSCOREPLAYER2").equalsInteger(0);
}

} // namespace zestawak::store
