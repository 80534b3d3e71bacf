#pragma once

#include "pairing_layout.h"
#include "store/round_view.h"
#include "store_session.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zestawak::cli {

// The players' names where the alias file says they are, by tourPlayerRef; empty without the
// PlayerName key. A key that does not fit the database throws std::runtime_error naming the
// alias file, in Polish.
std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session);

// The players with the points they had before the round: the bye credit that the round's bye
// row stands for taken back from its player, as a seeding reads them.
Roster rosterBeforeRound(const store::RoundView& round, const store::ByeCredit& bye,
                         const std::map<std::int32_t, std::string>& names);

// The latest round of the chosen tournament as the database holds it, with its players and
// their names; none when the tournament has no round. Only reads.
struct RoundOnRecord {
    store::RoundView round;
    Roster players;
};
std::optional<RoundOnRecord> readRoundOnRecord(StoreSession& session);

} // namespace zestawak::cli
