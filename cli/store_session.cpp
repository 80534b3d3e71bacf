/*
 * Takes a database command from its parsed arguments to an exit code. runStoreCommand opens one
 * StoreSession, chooses a tournament in it when the command's table row asks for one, then hands
 * it to the command's own work. The choice has to come before the work, because it fills in the
 * tournament reference and name that the work finds in the session. Problems are written to err
 * behind the command's name, while out is passed on to the work.
 */
#include "store_session.h"

#include "command_table.h"
#include "database/database_error.h"
#include "report/display_text.h"
#include "settings/start_up.h"
#include "settings_source.h"
#include "store/tournament_picker.h"
#include "tournament_choice.h"

#include <algorithm>
#include <exception>
#include <string_view>

namespace zestawak::cli {

namespace {

// Reads the settings, resolves the alias and connects lazily (the first operation logs in).
// Empty, with the reason on err and the exit code in `failure`, when the settings or the
// alias file cannot be used.
std::optional<StoreSession> openStoreSession(const StoreOptions& options, const QString& command,
                                             QTextStream& err, ExitCode& failure) {
    // Set before anything can fail, so each empty return already has its exit code; after a
    // success the caller does not look at it.
    failure = ExitCode::Failure;
    settings::StartUp start = settings::startUp(options.registryFile);
    if (!start.configuration) {
        // The function ends here without a configuration, so the warnings are said now, ahead of
        // the error they may help to explain.
        reportAliasWarnings(err, command, start.warnings);
        err << "zestawak-cli " << command << ": " << start.error << '\n';
        return std::nullopt;
    }
    settings::DatabaseConfiguration& configuration = *start.configuration;
    if (!configuration.registryFound) {
        err << "zestawak-cli " << command << ": " << noRegistryFileNotice(configuration) << '\n';
    }
    reportAliasWarnings(err, command, start.warnings);
    // Made while the configuration is still whole, since the next statement moves its settings
    // out. A failed login does not show here but at the first database operation, inside
    // reportingDatabaseErrors.
    database::Connection connection = configuration.connection();
    return StoreSession{std::move(configuration.settings),
                        std::move(connection),
                        store::ProgramState{},
                        QString(),
                        configuration.alias.playerNames,
                        configuration.alias.login.aliasFile,
                        configuration.alias.lookup,
                        command};
}

// Runs one command's database work, turning a database error (or a login the settings refuse
// to give) into its message and exit code 1. A database that is not there, for an alias the
// alias file does not map, is said in the alias file's terms instead of the client's.
template <class Work>
ExitCode reportingDatabaseErrors(const QString& command, const settings::AliasLookup& lookup,
                                 QTextStream& err, Work&& work) {
    // Handlers are tried from the top, so std::exception has to stay last: placed earlier, it
    // would take errors meant for the narrower handlers and their advice would be lost.
    try {
        return work();
    } catch (const database::CommitOutcomeUnknownError& error) {
        // The shared text points to the manager program; here there is a command as well.
        const CommandSpec* typed = findCommand(command);
        // Compares the row's English name and not the typed word, so any other spelling
        // findCommand accepts for the same row gets the same advice.
        const bool undo = typed != nullptr && std::string_view(typed->english) == "undo";
        // The advice names the show command to suit the command typed, or plainly "show" when the
        // table does not know that command. The dereference relies on the table having a row for
        // "show".
        const QString show =
            typed == nullptr ? QStringLiteral("show")
                             : spokenNameOf(*findCommand(QStringLiteral("show")), *typed, command);
        err << "zestawak-cli " << command
            << ": błąd bazy danych: " << QString::fromStdString(error.what()) << '\n'
            << (undo ? "Podgląd cofnięcia pokaże polecenie „zestawak-cli " + command +
                           " --dry-run”.\n"
                     : "Stan rundy w bazie pokaże też polecenie „zestawak-cli " + show + "”.\n");
        return ExitCode::Failure;
    } catch (const database::DatabaseError& error) {
        // When the alias lookup gives no explanation for the error, the database's own text is
        // printed behind the general prefix.
        err << "zestawak-cli " << command << ": "
            << settings::firstStartExplanation(error, lookup)
                   .value_or("błąd bazy danych: " + QString::fromStdString(error.what()))
            << '\n';
        return ExitCode::Failure;
    } catch (const std::exception& error) {
        err << "zestawak-cli " << command << ": " << QString::fromStdString(error.what()) << '\n';
        return ExitCode::Failure;
    }
}

// The common part of both chooseTournament overloads, which differ in how they read the list. The
// session changes only when a tournament is chosen; after a refusal its reference and name stay as
// they were.
std::optional<std::size_t> chooseIn(StoreSession& session,
                                    const std::vector<store::TournamentItem>& tournaments,
                                    const StoreOptions& options, const QString& command,
                                    QTextStream& err) {
    const TournamentChoice choice = chooseTournament(tournaments, options.tournament);
    if (choice.position) {
        session.state.currentTournamentRef = tournaments[*choice.position].ref;
        session.tournamentName =
            QString::fromStdString(report::displayText(tournaments[*choice.position].name));
    } else {
        err << "zestawak-cli " << command << ": " << tournamentChoiceProblem(tournaments, choice)
            << '\n';
    }
    return choice.position;
}

} // namespace

// Reads the list through the caller's transaction, so that it belongs to the same unit of work as
// whatever the caller reads next.
std::optional<std::size_t> chooseTournament(StoreSession& session, database::Transaction& reading,
                                            const StoreOptions& options, const QString& command,
                                            QTextStream& err) {
    return chooseIn(session, store::ReadTournaments(reading), options, command, err);
}

std::optional<std::size_t> chooseTournament(StoreSession& session, const StoreOptions& options,
                                            const QString& command, QTextStream& err,
                                            std::vector<store::TournamentItem>* list) {
    std::vector<store::TournamentItem> tournaments = store::ReadTournaments(session.connection);
    const std::optional<std::size_t> position =
        chooseIn(session, tournaments, options, command, err);
    // Moved out only after chooseIn has finished with it, and also after a refusal. A returned
    // position is an index into this same list.
    if (list != nullptr) {
        *list = std::move(tournaments);
    }
    return position;
}

// Options left empty are omitted, so the suggested command falls back to the same defaults:
// tournament "3" with no registry file gives just --tournament and 3.
QStringList storeArguments(const StoreOptions& options) {
    QStringList arguments;
    if (!options.tournament.isEmpty()) {
        arguments << QStringLiteral("--tournament") << options.tournament;
    }
    if (!options.registryFile.isEmpty()) {
        arguments << QStringLiteral("--registry") << options.registryFile;
    }
    return arguments;
}

ExitCode runStoreCommand(const ParsedArguments& arguments, const StoreWork& work) {
    const CommandSpec& row = *arguments.command; // the command's row of the table
    const QString command = spokenName(arguments);
    // Both streams buffer their text and flush it at the latest when they are destroyed, on return
    // from this function.
    QTextStream out(stdout);
    QTextStream err(stderr);
    const StoreOptions options{arguments.value("--registry"), arguments.value("--tournament")};
    ExitCode failure{};
    auto session = openStoreSession(options, command, err, failure);
    if (!session) {
        return failure;
    }
    // The tournament is chosen inside the guarded call because reading the list already uses the
    // database and can throw. The session lives outside it, since the handlers still need its
    // alias lookup after the work has failed.
    return reportingDatabaseErrors(command, session->aliasLookup, err, [&] {
        if (row.onTournament && !chooseTournament(*session, options, command, err)) {
            return ExitCode::Failure;
        }
        return work(*session, options, out, err);
    });
}

} // namespace zestawak::cli
