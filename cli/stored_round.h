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
// The same with the names already read (readPlayerNames).
std::optional<StoredRound> readStoredRound(StoreSession& session,
                                           const std::map<std::int32_t, std::string>& names);
// The same inside the caller's unit of work.
std::optional<StoredRound> readStoredRound(StoreSession& session, database::Transaction& reading,
                                           const std::map<std::int32_t, std::string>& names);

// The line before a refusal, naming what it is about: "Turniej „Puchar”, runda 5:", or
// "Turniej „Puchar”, bez rund:" when the tournament has none.
QString refusalContext(const StoreSession& session, const std::optional<StoredRound>& round);

// The layout of a stored round, with the earlier rounds for the marks, the head of a printed
// page and the order of "Gdzie kto gra".
report::PairingLayout storedLayout(const StoreSession& session, const StoredRound& round,
                                   QString title);

// When a page is printed, as its head says it: "2025-03-14 18:05".
QString printedNow();

} // namespace zestawak::cli
