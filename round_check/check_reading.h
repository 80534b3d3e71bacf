#pragma once

#include "round_under_check.h"
#include "seeding/seeding_journal.h"
#include "store/player_names.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zestawak::round_check {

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
