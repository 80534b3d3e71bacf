#pragma once

#include "database/connection.h"
#include "exit_code.h"
#include "settings/database_alias.h"
#include "settings/settings.h"
#include "store/player_names.h"
#include "store/program_state.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace zestawak::cli {

// What the database commands share: the settings, a connection through the configured alias
// and the program state, with the tournament chosen.
struct StoreSession {
    settings::Settings settings;
    database::Connection connection;
    store::ProgramState state;
    // Where the alias file says the players' names are; none: shown by start number.
    std::optional<store::PlayerNameSource> playerNames;
    QString aliasFile;
    // How the alias was looked up: a first start's missing database is explained with it.
    settings::AliasLookup aliasLookup;
};

// The options every database command takes; each command parses its own on top.
struct StoreOptions {
    QString registryFile;  // empty: the current user's registry
    qint32 tournament = 0; // position in the tournament order, newest first
};

// Chooses the tournament at options.tournament; false, with a message on err, when there is
// none at that position. Database errors are thrown.
bool chooseTournament(StoreSession& session, const StoreOptions& options, const char* command,
                      QTextStream& err);

// A command's own arguments, given what is left after the store options (args[0] is the
// command's name); false, having said why on err, on a usage error.
using ArgumentParser = std::function<bool(const QStringList& args, QTextStream& err)>;
// Accepts no arguments beyond the store options.
bool noFurtherArguments(const QStringList& args, QTextStream& err);

using StoreWork = std::function<ExitCode(StoreSession& session, const StoreOptions& options,
                                         QTextStream& out, QTextStream& err)>;

// The road of every database command: --help, the store options, its own arguments (a usage
// error prints the usage and exits 2), the session, then its work with database errors
// reported as exit code 1.
ExitCode runStoreCommand(const QStringList& arguments, const char* command, const char* usage,
                         const ArgumentParser& parseArguments, const StoreWork& work);

} // namespace zestawak::cli
