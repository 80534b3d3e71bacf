#pragma once

#include "app/settings.h"
#include "exit_code.h"
#include "store/connection.h"
#include "store/session_state.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace zestawak::cli {

// What the database commands share: the settings, a connection through the configured alias
// and the program state, with the tournament chosen.
struct StoreSession {
    app::Settings settings;
    store::Connection connection;
    store::SessionState state;
};

// The options every database command takes; each command parses its own on top.
struct StoreOptions {
    QString registryFile;  // empty: the current user's registry
    qint32 tournament = 0; // position in the tournament order, newest first
};

// Takes --registry FILE and --tournament POS out of args (from index 1); returns false with
// a message on err when one of them is malformed.
bool takeStoreOptions(QStringList& args, StoreOptions& options, const char* command,
                      QTextStream& err);

// Reads the settings, resolves the alias and connects lazily (the first operation logs in).
// Empty, with the reason on err and the exit code in `failure`, when the settings or the
// alias file cannot be used.
std::optional<StoreSession> openStoreSession(const StoreOptions& options, const char* command,
                                             QTextStream& err, ExitCode& failure);

// Chooses the tournament at options.tournament; false, with a message on err, when there is
// none at that position. Database errors are thrown.
bool chooseTournament(StoreSession& session, const StoreOptions& options, const char* command,
                      QTextStream& err);

// Runs one command's database work, turning a database error (or a login the settings refuse
// to give) into its message and exit code 1.
template <class Work>
ExitCode reportingDatabaseErrors(const char* command, QTextStream& err, Work&& work);

} // namespace zestawak::cli

#include "store/database_error.h"

#include <exception>

template <class Work>
zestawak::cli::ExitCode zestawak::cli::reportingDatabaseErrors(const char* command,
                                                               QTextStream& err, Work&& work) {
    try {
        return work();
    } catch (const store::DatabaseError& error) {
        err << "zestawak-cli " << command
            << ": database error: " << QString::fromStdString(error.what()) << '\n';
        return ExitCode::Failure;
    } catch (const std::exception& error) {
        err << "zestawak-cli " << command << ": " << QString::fromStdString(error.what()) << '\n';
        return ExitCode::Failure;
    }
}
