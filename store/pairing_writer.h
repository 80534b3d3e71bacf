#pragma once

#include "database/connection.h"
#include "engine/round_state.h"
#include "program_state.h"
#include "refusal.h"
#include "round_reading.h"
#include "round_write_record.h"

#include <optional>

namespace zestawak::store {

// Writes a finished pairing into the existing GAME rows of programState.currentRoundRef in one
// unit of work: marks the round as seeded by this tool, takes the bye credit back from the
// pre-seeded bye player, credits the new bye player and rewrites each table's row.
//
// `loaded` is what the pairing was computed from. Inside its own snapshot, with the round's
// rows locked, the writer reads it all again and writes only when nothing differs; rows that
// others commit while it writes are never seen, so never rewritten, and a row they change is
// refused. So the outcome is always as if the seeding ran wholly before or after the others'
// changes, or not at all.
//
// Refuses, writing nothing, when the round got a result since it was loaded, when anything the
// pairing was computed from changed (kRoundChangedMessage), or when its GAME rows do not match
// the pairing's tables one to one. beforeCommit, when given, gets the record of every row the
// write changes, once every update has succeeded and before the commit. Database errors are
// thrown after the rollback, leaving the database as it was.
std::optional<Refusal> WritePairing(database::Connection& connection,
                                    const ProgramState& programState, const ByeCredit& bye,
                                    const engine::Pairing& pairing, const RoundReading& loaded,
                                    const BeforeCommit& beforeCommit = {});

} // namespace zestawak::store
