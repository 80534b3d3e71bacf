#pragma once

#include "player_name_lookup.h"
#include "report/pairing_layout.h"
#include "store/round_view.h"
#include "store_session.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zestawak::cli {

// The latest round of the chosen tournament as the database holds it, with its players and
// their names; none when the tournament has no round. Only reads.
struct StoredRound {
    store::RoundView round;
    report::Roster players;
};
std::optional<StoredRound> readStoredRound(StoreSession& session);

} // namespace zestawak::cli
