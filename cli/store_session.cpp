#include "store_session.h"

#include "database/database_error.h"
#include "report/display_text.h"
#include "settings/database_configuration.h"
#include "settings_source.h"
#include "store/tournament_picker.h"
#include "tournament_choice.h"

#include <algorithm>
#include <exception>
#include <string_view>

namespace zestawak::cli {

namespace {

// A value as the referee would type it again in a terminal: quoted when the shell would split
// or expand it.
QString shellWord(const QString& value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.' || c == u'/' ||
               c == u':';
    });
    if (plain && !value.isEmpty()) {
        return value;
    }
#ifdef _WIN32
    return QLatin1Char('"') + value + QLatin1Char('"');
#else
    QString escaped = value;
    escaped.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
#endif
}

// Reads the settings, resolves the alias and connects lazily (the first operation logs in).
// Empty, with the reason on err and the exit code in `failure`, when the settings or the
// alias file cannot be used.
std::optional<StoreSession> openStoreSession(const StoreOptions& options, const char* command,
                                             QTextStream& err, ExitCode& failure) {
    failure = ExitCode::Failure;
    try {
        settings::DatabaseConfiguration configuration =
            settings::loadDatabaseConfiguration(options.registryFile);
        if (!configuration.registryFound) {
            err << "zestawak-cli " << command << ": " << noRegistryFileNotice(configuration)
                << '\n';
        }
        reportAliasWarnings(err, command, configuration.alias.warnings);
        database::Connection connection = configuration.connection();
        return StoreSession{std::move(configuration.settings),
                            std::move(connection),
                            store::ProgramState{},
                            QString(),
                            configuration.alias.playerNames,
                            configuration.alias.login.aliasFile,
                            configuration.alias.lookup,
                            QString::fromUtf8(command)};
    } catch (const settings::NoRegistryFile& error) {
        err << "zestawak-cli " << command << ": " << error.what() << '\n';
    } catch (const settings::AliasFileError& error) {
        reportAliasWarnings(err, command, error.warnings());
        err << "zestawak-cli " << command << ": " << error.what() << '\n';
    }
    return std::nullopt;
}

// Runs one command's database work, turning a database error (or a login the settings refuse
// to give) into its message and exit code 1. A database that is not there, for an alias the
// alias file does not map, is said in the alias file's terms instead of the client's.
template <class Work>
ExitCode reportingDatabaseErrors(const char* command, const settings::AliasLookup& lookup,
                                 QTextStream& err, Work&& work) {
    try {
        return work();
    } catch (const database::CommitOutcomeUnknownError& error) {
        // The shared text points to the manager program; here there is a command as well.
        err << "zestawak-cli " << command
            << ": błąd bazy danych: " << QString::fromStdString(error.what()) << '\n'
            << (std::string_view(command) == "undo"
                    ? "Podgląd cofnięcia pokaże polecenie „zestawak-cli undo --dry-run”.\n"
                    : "Stan rundy w bazie pokaże też polecenie „zestawak-cli show”.\n");
        return ExitCode::Failure;
    } catch (const database::NoDatabaseFileError& error) {
        const QString explained = settings::explainAliasWithoutDatabase(lookup);
        err << "zestawak-cli " << command << ": "
            << (explained.isEmpty() ? "błąd bazy danych: " + QString::fromStdString(error.what())
                                    : explained)
            << '\n';
        return ExitCode::Failure;
    } catch (const database::DatabaseError& error) {
        err << "zestawak-cli " << command
            << ": błąd bazy danych: " << QString::fromStdString(error.what()) << '\n';
        return ExitCode::Failure;
    } catch (const std::exception& error) {
        err << "zestawak-cli " << command << ": " << QString::fromStdString(error.what()) << '\n';
        return ExitCode::Failure;
    }
}

std::optional<std::size_t> chooseIn(StoreSession& session,
                                    const std::vector<store::TournamentItem>& tournaments,
                                    const StoreOptions& options, const char* command,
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

std::optional<std::size_t> chooseTournament(StoreSession& session, database::Transaction& reading,
                                            const StoreOptions& options, const char* command,
                                            QTextStream& err) {
    return chooseIn(session, store::ReadTournaments(reading), options, command, err);
}

std::optional<std::size_t> chooseTournament(StoreSession& session, const StoreOptions& options,
                                            const char* command, QTextStream& err,
                                            std::vector<store::TournamentItem>* list) {
    std::vector<store::TournamentItem> tournaments = store::ReadTournaments(session.connection);
    const std::optional<std::size_t> position =
        chooseIn(session, tournaments, options, command, err);
    if (list != nullptr) {
        *list = std::move(tournaments);
    }
    return position;
}

QStringList storeArguments(const StoreOptions& options) {
    QStringList arguments;
    if (!options.tournament.isEmpty()) {
        arguments << QStringLiteral("--tournament") << shellWord(options.tournament);
    }
    if (!options.registryFile.isEmpty()) {
        arguments << QStringLiteral("--registry") << shellWord(options.registryFile);
    }
    return arguments;
}

ExitCode runStoreCommand(const ParsedArguments& arguments, const StoreWork& work) {
    const CommandSpec& spec = *arguments.command;
    const char* command = spec.english;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const StoreOptions options{arguments.value("--registry"), arguments.value("--tournament")};
    ExitCode failure{};
    auto session = openStoreSession(options, command, err, failure);
    if (!session) {
        return failure;
    }
    return reportingDatabaseErrors(command, session->aliasLookup, err, [&] {
        if (spec.onTournament && !chooseTournament(*session, options, command, err)) {
            return ExitCode::Failure;
        }
        return work(*session, options, out, err);
    });
}

} // namespace zestawak::cli
