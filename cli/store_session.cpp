#include "store_session.h"

#include "database/database_error.h"
#include "settings/database_configuration.h"
#include "settings_source.h"
#include "store/tournament_picker.h"

#include <exception>

namespace zestawak::cli {

namespace {

// Takes --registry FILE and --tournament POS out of args (from index 1); returns false with
// a message on err when one of them is malformed.
bool takeStoreOptions(QStringList& args, StoreOptions& options, const char* command,
                      QTextStream& err) {
    for (qsizetype i = 1; i < args.size();) {
        if ((args[i] == "--registry" || args[i] == "--tournament") && i + 1 >= args.size()) {
            err << "zestawak-cli " << command << ": " << args[i] << " wymaga wartości\n";
            return false;
        }
        if (args[i] == "--registry") {
            options.registryFile = args[i + 1];
        } else if (args[i] == "--tournament") {
            bool ok = false;
            options.tournament = args[i + 1].toInt(&ok);
            if (!ok || options.tournament < 0) {
                err << "zestawak-cli " << command
                    << ": --tournament przyjmuje pozycję 0, 1, 2, … (0 to najnowszy turniej), nie '"
                    << args[i + 1] << "'\n";
                return false;
            }
        } else {
            ++i;
            continue;
        }
        args.remove(i, 2);
    }
    return true;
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
        return StoreSession{std::move(configuration.settings), std::move(connection),
                            store::ProgramState{}, configuration.alias.playerNames,
                            configuration.alias.login.aliasFile};
    } catch (const settings::NoRegistryFile& error) {
        err << "zestawak-cli " << command << ": " << error.what() << '\n';
    } catch (const settings::AliasFileError& error) {
        reportAliasWarnings(err, command, error.warnings());
        err << "zestawak-cli " << command << ": " << error.what() << '\n';
    }
    return std::nullopt;
}

// Runs one command's database work, turning a database error (or a login the settings refuse
// to give) into its message and exit code 1.
template <class Work>
ExitCode reportingDatabaseErrors(const char* command, QTextStream& err, Work&& work) {
    try {
        return work();
    } catch (const database::CommitOutcomeUnknownError& error) {
        // The shared text points to the manager program; here there is a command as well.
        err << "zestawak-cli " << command
            << ": błąd bazy danych: " << QString::fromStdString(error.what()) << '\n'
            << "Stan rundy w bazie pokaże też polecenie „zestawak-cli show”.\n";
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

} // namespace

bool chooseTournament(StoreSession& session, const StoreOptions& options, const char* command,
                      QTextStream& err) {
    if (!store::SelectTournament(session.connection, session.state, options.tournament)) {
        err << "zestawak-cli " << command << ": nie ma turnieju na pozycji " << options.tournament
            << " (wypisze je 'zestawak-cli tournaments')\n";
        return false;
    }
    return true;
}

bool noFurtherArguments(const QStringList& args, QTextStream& err) {
    if (args.size() > 1) {
        err << "zestawak-cli " << args[0] << ": nieoczekiwany argument '" << args[1] << "'\n\n";
        return false;
    }
    return true;
}

ExitCode runStoreCommand(const QStringList& arguments, const char* command, const char* usage,
                         const ArgumentParser& parseArguments, const StoreWork& work) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = arguments;
    if (args.contains("--help") || args.contains("-h")) {
        out << usage;
        return ExitCode::Ok;
    }
    StoreOptions options;
    if (!takeStoreOptions(args, options, command, err)) {
        return ExitCode::Usage;
    }
    if (!parseArguments(args, err)) {
        err << usage;
        return ExitCode::Usage;
    }
    ExitCode failure{};
    auto session = openStoreSession(options, command, err, failure);
    if (!session) {
        return failure;
    }
    return reportingDatabaseErrors(command, err, [&] { return work(*session, options, out, err); });
}

} // namespace zestawak::cli
