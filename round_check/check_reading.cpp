/*
 * Assembles what a check needs to know about one round that has already been read. roundToCheck
 * builds the value with its roster and game history, and addLastSeeding then adds the journal's
 * part to it, so it must be called second.
 */
#include "check_reading.h"

#include "report/display_text.h"

#include <variant>

namespace zestawak::round_check {

std::optional<LastSeeding> lastSeedingOf(const seeding::SeedingJournal& journal,
                                         const std::string& database, std::int32_t tournamentRef,
                                         std::int32_t roundRef) {
    seeding::SeedingJournal::NewestFirst items = journal.newestFirst(database);
    // Items come newest first, so the first match is the last seeding and older items are never
    // fetched. Both kinds of item must match tournament and round.
    while (std::optional<seeding::SeedingJournal::Item> item = items.next()) {
        if (const auto* record = std::get_if<store::SeedingRecord>(&*item)) {
            if (record->tournamentRef == tournamentRef && record->roundRef == roundRef) {
                return LastSeeding{record->system, record->writtenAt, record->chosenByeRef};
            }
        } else if (const auto* marker = std::get_if<seeding::UnjournalledSeeding>(&*item)) {
            // A seeding written without its entry: its time and system, the bye unknown.
            if (marker->tournamentRef == tournamentRef && marker->roundRef == roundRef) {
                return LastSeeding{marker->system, marker->writtenAt, std::nullopt};
            }
        }
    }
    return std::nullopt;
}

RoundUnderCheck roundToCheck(store::RoundView round,
                             const std::map<std::int32_t, std::string>& names,
                             const store::ByeCredit& byeCredit) {
    // The round is moved here, so the lines below must read check.round and no longer the
    // parameter.
    RoundUnderCheck check{.round = std::move(round), .byeCredit = byeCredit};
    check.players = report::rosterOf(store::playersBeforeRound(check.round, byeCredit), names);
    check.history = std::make_shared<const engine::GameHistory>(check.round.earlierGames);
    return check;
}

void addLastSeeding(RoundUnderCheck& round, const seeding::SeedingJournal& journal,
                    const std::string& database, std::int32_t tournamentRef) {
    // Only JournalError is caught; anything else reaches the caller. When the read throws, the
    // assignment does not happen and lastSeeding keeps its earlier value.
    try {
        round.lastSeeding = lastSeedingOf(journal, database, tournamentRef, round.round.roundRef);
    } catch (const seeding::JournalError& error) {
        round.journalProblem = QString::fromUtf8(error.what());
    }
}

} // namespace zestawak::round_check
