#include "round_work.h"

#include "report/display_text.h"
#include "round_check/check_reading.h"
#include "round_check/round_check.h"
#include "round_window/messages.h"
#include "round_window/round_comparison.h"
#include "seeding/seeding_journal.h"
#include "settings/messages.h"
#include "settings/start_up.h"
#include "store/reading_unit.h"
#include "store/round_loader.h"
#include "store/schema_check.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

namespace zestawak::round_window {

namespace {

// The names where the alias file says they are, made safe to show; empty without the key, and
// when the database lacks what the key names (only the names are then left out: `problem`
// says why).
std::map<std::int32_t, std::string> readNames(const Workplace& place,
                                              database::Transaction& reading,
                                              const store::ProgramState& state, QString& problem) {
    if (!place.playerNames) {
        return {};
    }
    try {
        std::map<std::int32_t, std::string> names =
            store::ReadPlayerNames(reading, state, *place.playerNames);
        for (auto& [ref, name] : names) {
            name = report::displayText(name);
        }
        return names;
    } catch (const store::PlayerNameSourceError& error) {
        problem = QString::fromStdString(
            settings::playerNameKeyMismatchMessage(place.aliasFile, error.what()));
        return {};
    }
}

// The same games for what a count reads of them: rounds, order and seats.
bool sameGames(const std::vector<engine::Game>& a, const std::vector<engine::Game>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const engine::Game& x, const engine::Game& y) {
                          return x.roundRef == y.roundRef && x.player1Ref == y.player1Ref &&
                                 x.player2Ref == y.player2Ref;
                      });
}

} // namespace

namespace {

std::vector<store::TournamentItem> readTournamentsOn(database::Connection& connection,
                                                     bool checkSchema) {
    if (checkSchema) {
        const std::vector<store::SchemaProblem> problems = store::checkSchema(connection);
        if (!problems.empty()) {
            QStringList named;
            for (const store::SchemaProblem& problem : problems) {
                named << QString::fromStdString(store::schemaProblemText(problem));
            }
            throw std::runtime_error(settings::schemaDiffersMessage(named).toStdString());
        }
    }
    // On the attachment the schema check opened, left open: the round's read that follows at
    // start reuses it rather than attaching again (embedded, the second attach reopens the file).
    connection.open();
    database::Transaction reading = connection.startTransaction();
    std::vector<store::TournamentItem> tournaments = store::ReadTournaments(reading);
    reading.commit();
    for (store::TournamentItem& tournament : tournaments) {
        tournament.name = report::displayText(tournament.name);
    }
    return tournaments;
}

// What one unit of work reads of a round: the round as stored, the names and the load.
struct RoundRead {
    RoundPicture picture; // the round as stored and its check's input so far
    std::map<std::int32_t, std::string> names;
    std::optional<store::RoundLoad> load;
    std::optional<seeding::RoundWishes> wishes;
};

// The round as stored, the names and the load in one unit of work: one snapshot.
RoundRead readRoundOn(const Workplace& place, database::Connection& connection,
                      std::int32_t tournamentRef, std::optional<std::int32_t> byeStartNr) {
    RoundRead read;
    RoundPicture& picture = read.picture;
    picture.tournamentRef = tournamentRef;
    picture.byeStartNr = byeStartNr;
    store::ProgramState state{tournamentRef, -1};
    store::ReadInOneUnit(connection, [&](database::Transaction& reading) {
        picture.stored = store::ReadLatestRound(reading, state);
        if (picture.stored) {
            read.names = readNames(place, reading, state, picture.namesProblem);
            read.load = store::ReadRoundLoad(reading, state, place.settings.byeCredit);
            read.wishes = seeding::readRoundWishes(reading, connection.databaseName(),
                                                   tournamentRef, seeding::wishesFolder());
        }
    });
    if (!picture.stored) {
        return read;
    }
    picture.stored->tournamentName = report::displayText(picture.stored->tournamentName);
    // The round as stored judged against the rules, with the journal's last seeding of it.
    picture.checked =
        round_check::roundToCheck(*picture.stored, read.names, place.settings.byeCredit);
    picture.checked->wishes = read.wishes;
    round_check::addLastSeeding(*picture.checked, seeding::SeedingJournal(place.journalPath),
                                connection.databaseName(), tournamentRef);
    return read;
}

// Every system's pairing of what was read, with the counts and the check; no database.
RoundPicture pictured(RoundRead read, const std::set<engine::PairingSystem>& withoutAvoid = {}) {
    RoundPicture picture = std::move(read.picture);
    picture.withoutAvoid = withoutAvoid;
    if (!picture.stored) {
        return picture;
    }
    picture.storedPlayers = picture.checked->players;
    if (read.wishes) {
        picture.wishesProblem = QString::fromStdString(read.wishes->problem);
        QStringList stale;
        for (const std::string& note : read.wishes->staleNotes) {
            stale << QString::fromStdString(note);
        }
        picture.staleWishes = stale.join(QLatin1Char('\n'));
    }
    picture.preview = seeding::previewAllSystems(std::move(*read.load), picture.byeStartNr, true,
                                                 read.wishes, withoutAvoid);
    picture.previewPlayers = report::rosterOf(picture.preview.state.standings, read.names);
    picture.history =
        std::make_shared<const engine::GameHistory>(picture.preview.state.earlierGames);
    picture.storedHistory =
        sameGames(picture.stored->earlierGames, picture.preview.state.earlierGames)
            ? picture.history
            : std::make_shared<const engine::GameHistory>(picture.stored->earlierGames);
    picture.comparison = comparisonOf(picture.preview, picture.previewPlayers, *picture.history);
    picture.checked->history = picture.storedHistory; // the marks' count is the check's
    picture.check = round_check::checkRound(*picture.checked);
    return picture;
}

// The tournament the window's list leaves chosen: the one asked for while listed, else the
// first (the newest).
std::optional<std::int32_t> listedChoice(const std::vector<store::TournamentItem>& tournaments,
                                         std::optional<std::int32_t> chosen) {
    if (tournaments.empty()) {
        return std::nullopt;
    }
    const bool listed = chosen && std::ranges::any_of(tournaments, [&](const auto& item) {
                            return item.ref == *chosen;
                        });
    return listed ? *chosen : tournaments.front().ref;
}

} // namespace

QString failureText(const settings::AliasLookup& lookup, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return settings::firstStartExplanation(error, lookup)
            .value_or(QString::fromStdString(error.what()));
    } catch (...) {
        return QString::fromUtf8(kUnknownErrorMessage);
    }
}

std::vector<store::TournamentItem> readTournaments(const Workplace& place, bool checkSchema) {
    database::Connection connection = place.connect();
    return readTournamentsOn(connection, checkSchema);
}

RoundPicture readRound(const Workplace& place, std::int32_t tournamentRef,
                       std::optional<std::int32_t> byeStartNr,
                       const std::set<engine::PairingSystem>& withoutAvoid) {
    RoundRead read;
    {
        // Let go before the pairing: no connection is held longer than its reads.
        database::Connection connection = place.connect();
        read = readRoundOn(place, connection, tournamentRef, byeStartNr);
    }
    return pictured(std::move(read), withoutAvoid);
}

ListedRound readTournamentsAndRound(const Workplace& place, bool checkSchema,
                                    std::optional<std::int32_t> chosen,
                                    std::optional<std::int32_t> byeStartNr) {
    ListedRound listed;
    std::optional<RoundRead> read;
    {
        database::Connection connection = place.connect();
        listed.tournaments = readTournamentsOn(connection, checkSchema);
        const std::optional<std::int32_t> tournament = listedChoice(listed.tournaments, chosen);
        if (!tournament) {
            return listed;
        }
        // The list stands even when its round cannot be read: that failure is said beside it.
        try {
            read = readRoundOn(place, connection, *tournament, byeStartNr);
        } catch (...) {
            listed.roundFailure = failureText(place.aliasLookup, std::current_exception());
            return listed;
        }
    }
    try {
        listed.picture = pictured(std::move(*read));
    } catch (...) {
        listed.roundFailure = failureText(place.aliasLookup, std::current_exception());
    }
    return listed;
}

seeding::SeedingOutcome writeShown(const Workplace& place, std::int32_t tournamentRef,
                                   engine::PairingSystem system,
                                   std::optional<std::int32_t> byeStartNr,
                                   const engine::Pairing& shown, bool withoutAvoid) {
    database::Connection connection = place.connect();
    store::ProgramState state{tournamentRef, -1};
    // The wishes the preview was made with, read again: a change since makes the pairing differ
    // from the one shown, and nothing is written.
    const seeding::RoundWishes wishes =
        store::ReadInOneUnit(connection, [&](database::Transaction& reading) {
            return seeding::readRoundWishes(reading, connection.databaseName(), tournamentRef,
                                            seeding::wishesFolder());
        });
    return seeding::runSeedingAttempt(connection, state, place.settings,
                                      {.system = system,
                                       .byeStartNr = byeStartNr,
                                       .expected = shown,
                                       .wishes = wishes,
                                       .ignoreAvoid = withoutAvoid},
                                      seeding::SeedingJournal(place.journalPath));
}

std::optional<QByteArray> wishesFileBytes(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

WishesToEdit readWishesToEdit(const Workplace& place, std::int32_t tournamentRef) {
    database::Connection connection = place.connect();
    WishesToEdit edit;
    std::string name;
    store::ReadInOneUnit(connection, [&](database::Transaction& reading) {
        for (const auto& [startNr, ref] : store::ReadStartNumbers(reading, tournamentRef)) {
            edit.startNrs.insert(startNr);
        }
        for (const store::TournamentItem& item : store::ReadTournaments(reading)) {
            if (item.ref == tournamentRef) {
                name = item.name;
            }
        }
    });
    const QString folder = seeding::wishesFolder();
    if (folder.isEmpty()) {
        throw std::runtime_error(kNoWishesFolderMessage);
    }
    edit.path = seeding::wishesFilePath(folder, connection.databaseName(), tournamentRef);
    edit.original = wishesFileBytes(edit.path);
    try {
        edit.wishes = seeding::readWishes(edit.path, tournamentRef);
    } catch (const seeding::WishesFileError& error) {
        edit.wishes = seeding::TournamentWishes{};
        edit.wishes.tournamentRef = tournamentRef;
        edit.damage = QString::fromStdString(error.what());
    }
    edit.wishes.tournamentName = name; // for whoever reads the file
    return edit;
}

seeding::UndoOutcome undoNewest(const Workplace& place, std::int32_t tournamentRef, bool dryRun,
                                const std::optional<std::string>& shownEntryId) {
    database::Connection connection = place.connect();
    const store::ProgramState state{tournamentRef, -1};
    return seeding::runUndo(connection, state, seeding::SeedingJournal(place.journalPath), dryRun,
                            shownEntryId, place.settings.byeCredit);
}

} // namespace zestawak::round_window
