#pragma once

#include "store/round_write_record.h"
#include "store/seeding_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zestawak::seeding {

// The journal's entry for a write the pairing writer is about to commit: its rows before and
// after, paired by key, with a fresh id, the local time, the database as the alias resolved it
// and the system that made the pairing, the bye's points it moved, and the bye player the
// referee chose, if any.
store::SeedingRecord journalEntry(const store::RoundWriteRecord& written, std::string database,
                                  std::string system, const store::ByeCredit& credit,
                                  std::optional<std::int32_t> chosenByeRef = std::nullopt);

} // namespace zestawak::seeding
