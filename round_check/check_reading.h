#pragma once

#include "database/connection.h"
#include "round_under_check.h"
#include "seeding/seeding_journal.h"
#include "store/player_names.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zestawak::round_check {

// Reads the latest round of programState's tournament as the database holds it, every player
// of the tournament with their names (when `names` says where they are) and the earlier games,
// all in one read-only unit of work, one snapshot of the database; then the journal's newest
// seeding of that round, when a journal is given. Writes nothing, locks nothing. None when the
// tournament has no round. Throws the database's errors, store::PlayerNameSourceError for a
// name source the database lacks; a journal that cannot be read counts as none, its problem
// kept in journalProblem.
std::optional<RoundUnderCheck> readRoundToCheck(database::Connection& connection,
                                                const store::ProgramState& programState,
                                                const store::ByeCredit& byeCredit,
                                                const std::optional<store::PlayerNameSource>& names,
                                                const seeding::SeedingJournal* journal);

// What a check judges of a round already read: `round` and `names` as they are shown (made safe
// to show by the caller), the players' points taken back to before the round. No journal yet.
RoundUnderCheck roundToCheck(store::RoundView round,
                             const std::map<std::int32_t, std::string>& names,
                             const store::ByeCredit& byeCredit);

// The journal's last seeding of the checked round into `round`; a journal that cannot be read
// leaves none, its problem kept in journalProblem.
void addLastSeeding(RoundUnderCheck& round, const seeding::SeedingJournal& journal,
                    const std::string& database, std::int32_t tournamentRef);

// The journal's newest entry of this round of this database; none without one.
std::optional<LastSeeding> lastSeedingOf(const seeding::SeedingJournal& journal,
                                         const std::string& database, std::int32_t tournamentRef,
                                         std::int32_t roundRef);

} // namespace zestawak::round_check
