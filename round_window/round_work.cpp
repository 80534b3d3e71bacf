#include "round_work.h"

#include "report/display_text.h"
#include "round_check/check_reading.h"
#include "round_check/round_check.h"
#include "round_window/round_comparison.h"
#include "seeding/seeding_journal.h"
#include "settings/database_alias.h"

#include <stdexcept>

namespace zestawak::round_window {

namespace {

// The round as stored with its players' names, in one unit of work that only reads, and the
// journal's last seeding of it.
std::optional<round_check::RoundUnderCheck> readStored(const Workplace& place,
                                                       const store::ProgramState& state) {
    database::Connection connection = place.connect();
    const seeding::SeedingJournal journal(place.journalPath);
    try {
        return round_check::readRoundToCheck(connection, state, place.settings.byeCredit,
                                             place.playerNames, &journal);
    } catch (const store::PlayerNameSourceError& error) {
        throw std::runtime_error(settings::playerNameKeyMismatch(place.aliasFile, error.what()));
    }
}

// The names the stored round's roster carries, for naming the loaded players alike.
std::map<std::int32_t, std::string> namesOf(const report::Roster& roster) {
    std::map<std::int32_t, std::string> names;
    for (const auto& [ref, player] : roster) {
        if (!player.name.isEmpty()) {
            names.emplace(ref, player.name.toStdString());
        }
    }
    return names;
}

} // namespace

void throwExplained(const Workplace& place) {
    const QString text = settings::explainAliasWithoutDatabase(place.aliasLookup);
    if (text.isEmpty()) {
        throw;
    }
    throw database::DatabaseError(text.toStdString());
}

std::vector<store::TournamentItem> readTournaments(const Workplace& place) {
    database::Connection connection = place.connect();
    std::vector<store::TournamentItem> tournaments = store::ReadTournaments(connection);
    for (store::TournamentItem& tournament : tournaments) {
        tournament.name = report::displayText(tournament.name);
    }
    return tournaments;
}

RoundPicture readRound(const Workplace& place, std::int32_t tournamentRef,
                       std::optional<std::int32_t> byeStartNr) {
    RoundPicture picture;
    picture.tournamentRef = tournamentRef;
    picture.byeStartNr = byeStartNr;
    store::ProgramState state{tournamentRef, -1};
    // Each a unit of work of its own, on a connection let go at its end.
    picture.checked = readStored(place, state);
    if (!picture.checked) {
        return picture;
    }
    picture.stored = picture.checked->round;
    picture.storedPlayers = picture.checked->players;
    picture.check = round_check::checkRound(*picture.checked);
    const auto names = namesOf(picture.storedPlayers);
    {
        database::Connection connection = place.connect();
        picture.preview =
            seeding::previewAllSystems(connection, state, place.settings, byeStartNr, true);
    }
    picture.previewPlayers = report::rosterOf(picture.preview.state.standings, names);
    picture.comparison = comparisonOf(picture.preview, picture.previewPlayers);
    return picture;
}

seeding::SeedingOutcome writeShown(const Workplace& place, std::int32_t tournamentRef,
                                   engine::PairingSystem system,
                                   std::optional<std::int32_t> byeStartNr,
                                   const engine::Pairing& shown) {
    database::Connection connection = place.connect();
    store::ProgramState state{tournamentRef, -1};
    return seeding::runSeedingAttempt(
        connection, state, place.settings,
        {.system = system, .byeStartNr = byeStartNr, .expected = shown},
        seeding::SeedingJournal(place.journalPath));
}

seeding::UndoOutcome undoNewest(const Workplace& place, std::int32_t tournamentRef, bool dryRun,
                                const std::optional<std::string>& shownEntryId) {
    database::Connection connection = place.connect();
    const store::ProgramState state{tournamentRef, -1};
    return seeding::runUndo(connection, state, seeding::SeedingJournal(place.journalPath), dryRun,
                            shownEntryId);
}

} // namespace zestawak::round_window
