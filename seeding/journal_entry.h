#pragma once

#include "store/round_write_record.h"
#include "store/seeding_record.h"

#include <string>

namespace zestawak::seeding {

// The journal's entry for a write the pairing writer is about to commit: its rows before and
// after, paired by key, with a fresh id, the local time, the database as the alias resolved it
// and the system that made the pairing, and the bye's points it moved.
store::SeedingRecord journalEntry(const store::RoundWriteRecord& written, std::string database,
                                  std::string system, const store::ByeCredit& credit);

} // namespace zestawak::seeding
