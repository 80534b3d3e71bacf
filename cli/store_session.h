#pragma once

#include "command_line.h"
#include "database/connection.h"
#include "exit_code.h"
#include "settings/database_alias.h"
#include "settings/settings.h"
#include "store/player_names.h"
#include "store/program_state.h"
#include "store/tournament_picker.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <vector>

namespace zestawak::cli {

// What the database commands share: the settings, a connection through the configured alias
// and the program state, with the tournament chosen.
struct StoreSession {
    settings::Settings settings;
    database::Connection connection;
    store::ProgramState state;
    // The chosen tournament's name as the list has it, safe to print; empty: none chosen yet.
    QString tournamentName;
    // Where the alias file says the players' names are; none: shown by start number.
    std::optional<store::PlayerNameSource> playerNames;
    QString aliasFile;
    // How the alias was looked up: a first start's missing database is explained with it.
    settings::AliasLookup aliasLookup;
    // The command as typed, for the lines said on the way ("zestawak-cli rozstaw: uwaga: …").
    QString command;
};

// The options every database command takes.
struct StoreOptions {
    QString registryFile; // empty: the current user's registry
    QString tournament;   // --tournament as given: a position or a name; empty: the newest
};

// Reads the tournament list once, chooses options.tournament in it and makes that tournament's
// reference the session's. Its position, or none with the reason on err. The list read is
// left in `list` when one is given. Database errors are thrown.
std::optional<std::size_t> chooseTournament(StoreSession& session, const StoreOptions& options,
                                            const QString& command, QTextStream& err,
                                            std::vector<store::TournamentItem>* list = nullptr);
// The same inside the caller's unit of work (store::ReadInOneUnit), for a command that reads
// more in it.
std::optional<std::size_t> chooseTournament(StoreSession& session, database::Transaction& reading,
                                            const StoreOptions& options, const QString& command,
                                            QTextStream& err);

// --tournament and --registry as the referee gave them, for a command to suggest next (words,
// unquoted: report::shellWord quotes each as the platform's shell needs).
QStringList storeArguments(const StoreOptions& options);

using StoreWork = std::function<ExitCode(StoreSession& session, const StoreOptions& options,
                                         QTextStream& out, QTextStream& err)>;

// The road of every database command once its arguments are parsed: the store options, the
// session, the tournament for a command that works on one (CommandSpec::onTournament), then its
// work, with database errors reported as exit code 1.
ExitCode runStoreCommand(const ParsedArguments& arguments, const StoreWork& work);

} // namespace zestawak::cli
