#pragma once

#include "database/connection.h"
#include "engine/round_state.h"
#include "program_state.h"
#include "refusal.h"
#include "round_reading.h"

#include <optional>

namespace zestawak::store {

struct RoundLoad {
    // What was read: on success complete, with the pre-seeded bye credit taken back in memory
    // and every player's start statistics computed; on a refusal what was read before it.
    engine::RoundState state;
    // The rows as read, for the writer to check that nothing changed since.
    RoundReading reading;
    std::optional<Refusal> refusal;

    bool refused() const { return refusal.has_value(); }
};

// Reads the latest round of programState.currentTournamentRef in one unit of work, all in one
// snapshot of the database, and sets programState.currentRoundRef to it. Refuses (nothing changed,
// connection left open) when the tournament has no round, when a game of the round already has
// a result, when a row of it has no opponent at all (null), when it has more than one bye row,
// when its bye row names no active player, or when a game of one of the tournament's rounds
// lacks the tournament's reference. Database errors are thrown after the rollback.
RoundLoad LoadRoundState(database::Connection& connection, ProgramState& programState,
                         const ByeCredit& bye);

// The loader's statements and checks inside the caller's unit of work, which should be one
// snapshot (Isolation::SnapshotReadOnly) so that the players and the games agree. A refusal is
// returned as it is; ending the unit of work is left to the caller.
RoundLoad ReadRoundLoad(database::Transaction& transaction, ProgramState& programState,
                        const ByeCredit& bye);

} // namespace zestawak::store
