#include "check_reading.h"

#include "report/display_text.h"

#include <variant>

namespace zestawak::round_check {

std::optional<LastSeeding> lastSeedingOf(const seeding::SeedingJournal& journal,
                                         const std::string& database, std::int32_t tournamentRef,
                                         std::int32_t roundRef) {
    seeding::SeedingJournal::NewestFirst items = journal.newestFirst(database);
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

std::optional<RoundUnderCheck> readRoundToCheck(database::Connection& connection,
                                                const store::ProgramState& programState,
                                                const store::ByeCredit& byeCredit,
                                                const std::optional<store::PlayerNameSource>& names,
                                                const seeding::SeedingJournal* journal) {
    connection.open();
    database::Transaction transaction =
        connection.startTransaction(database::Isolation::SnapshotReadOnly);
    std::optional<store::RoundView> round = store::ReadLatestRound(transaction, programState);
    std::map<std::int32_t, std::string> nameOf;
    if (round && names) {
        nameOf = store::ReadPlayerNames(transaction, programState, *names);
    }
    transaction.commit();
    connection.close();
    if (!round) {
        return std::nullopt;
    }
    // The one way texts from the database reach the check's pages: shown, never obeyed.
    round->tournamentName = report::displayText(round->tournamentName);
    for (auto& [ref, name] : nameOf) {
        name = report::displayText(name);
    }
    RoundUnderCheck check{.round = std::move(*round), .byeCredit = byeCredit};
    check.players = report::rosterOf(store::playersBeforeRound(check.round, byeCredit), nameOf);
    check.history = std::make_shared<const engine::GameHistory>(check.round.earlierGames);
    if (journal) {
        try {
            check.lastSeeding =
                lastSeedingOf(*journal, connection.databaseName(),
                              programState.currentTournamentRef, check.round.roundRef);
        } catch (const seeding::JournalError& error) {
            check.journalProblem = QString::fromUtf8(error.what());
        }
    }
    return check;
}

} // namespace zestawak::round_check
