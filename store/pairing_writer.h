#pragma once

#include "connection.h"
#include "engine/round_state.h"
#include "refusal.h"
#include "session_state.h"

#include <optional>

namespace zestawak::store {

// Writes a finished pairing into the existing GAME rows of session.currentRoundRef in one
// unit of work: marks the round as seeded by this tool, takes the bye credit back from the
// pre-seeded bye player, credits the new bye player and rewrites each table's row.
// Refuses, writing nothing, when the round got a result since it was loaded or when its GAME
// rows do not match the pairing's tables one to one. Database errors are thrown after the
// rollback, leaving the database as it was.
std::optional<Refusal> WritePairing(Connection& connection, const SessionState& session,
                                    const ByeCredit& bye, const Pairing& pairing);

} // namespace zestawak::store
