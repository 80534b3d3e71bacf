#pragma once

#include "pairing_layout.h"
#include "player_name_lookup.h"
#include "store/round_view.h"
#include "store_session.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zestawak::cli {

// The players with the points they had before the round: the bye credit that the round's bye
// row stands for taken back from its player, as a seeding reads them.
Roster rosterBeforeRound(const store::RoundView& round, const store::ByeCredit& bye,
                         const std::map<std::int32_t, std::string>& names);

// The latest round of the chosen tournament as the database holds it, with its players and
// their names; none when the tournament has no round. Only reads.
struct StoredRound {
    store::RoundView round;
    Roster players;
};
std::optional<StoredRound> readStoredRound(StoreSession& session);

} // namespace zestawak::cli
