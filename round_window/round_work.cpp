#include "round_work.h"

#include "report/display_text.h"
#include "round_window/round_comparison.h"
#include "seeding/seeding_journal.h"
#include "settings/database_alias.h"

#include <stdexcept>

namespace zestawak::round_window {

namespace {

// The names where the alias file says they are, made safe to show; empty without the key.
std::map<std::int32_t, std::string> readNames(const Workplace& place,
                                              const store::ProgramState& state) {
    if (!place.playerNames) {
        return {};
    }
    database::Connection connection = place.connect();
    try {
        std::map<std::int32_t, std::string> names =
            store::ReadPlayerNames(connection, state, *place.playerNames);
        for (auto& [ref, name] : names) {
            name = report::displayText(name);
        }
        return names;
    } catch (const store::PlayerNameSourceError& error) {
        throw std::runtime_error(settings::playerNameKeyMismatch(place.aliasFile, error.what()));
    }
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
    {
        database::Connection connection = place.connect();
        picture.stored = store::ReadLatestRound(connection, state);
    }
    if (!picture.stored) {
        return picture;
    }
    picture.stored->tournamentName = report::displayText(picture.stored->tournamentName);
    const auto names = readNames(place, state);
    picture.storedPlayers = report::rosterOf(
        store::playersBeforeRound(*picture.stored, place.settings.byeCredit), names);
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
                            shownEntryId, place.settings.byeCredit);
}

} // namespace zestawak::round_window
