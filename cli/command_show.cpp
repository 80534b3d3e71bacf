/*
 * Shows the stored round of the chosen tournament, on standard output or in the file given by
 * --output. Everything needed from the database is read in one unit of work, and formatting and
 * writing happen after it has ended. A tournament that cannot be chosen ends in Failure, a
 * tournament with no round to show in Refused.
 */
#include "commands.h"
#include "format_option.h"
#include "messages.h"
#include "player_name_lookup.h"
#include "round_state_json.h"
#include "store/reading_unit.h"
#include "store_session.h"
#include "stored_round.h"

namespace zestawak::cli {

namespace {

QString roundTitle(const store::RoundView& round) {
    return report::roundTitle(QString::fromStdString(round.tournamentName), round.roundNumber);
}

} // namespace

ExitCode runShow(const ParsedArguments& arguments) {
    const report::OutputFormat format = arguments.format();
    const QString output = arguments.value("--output");
    const QString command = spokenName(arguments);
    // Checked first without the database, so a bad path is a usage error before any connection is
    // set up; the check inside the command repeats it against the database file.
    if (!output.isEmpty()) {
        if (const QString problem = outputPathProblem(output); !problem.isEmpty()) {
            return reportUsageError(command, problem);
        }
    }
    return runStoreCommand(arguments, [&](StoreSession& session, const StoreOptions& options,
                                          QTextStream& out, QTextStream& err) {
        // The database file is known once the alias is resolved; nothing is read yet.
        if (const QString problem = outputPathProblem(output, session.connection.target());
            !output.isEmpty() && !problem.isEmpty()) {
            return reportUsageError(spokenName(arguments), problem);
        }
        // The list, the names and the round in one unit of work, on one attachment.
        std::optional<std::optional<StoredRound>> read = store::ReadInOneUnit(
            session.connection,
            [&](database::Transaction& reading) -> std::optional<std::optional<StoredRound>> {
                // The outer optional is empty just here, when no tournament was chosen, and
                // chooseTournament was given err for its messages. An empty inner optional means
                // that a tournament was chosen but has no round.
                if (!chooseTournament(session, reading, options, command, err)) {
                    return std::nullopt;
                }
                // The names are read first, as an argument, in the same transaction as the round
                // they are used for.
                return readStoredRound(session, reading, readPlayerNames(session, reading));
            });
        if (!read) {
            return ExitCode::Failure;
        }
        const std::optional<StoredRound>& record = *read;
        if (!record) {
            err << refusalContext(session, record) << '\n'
                << "zestawak-cli " << command << ": " << kNoRoundToShowMessage << '\n';
            return ExitCode::Refused;
        }
        // JSON takes the stored games and the tournament reference directly; the other formats go
        // through the page layout with its title.
        const QByteArray bytes =
            format == report::OutputFormat::Json
                ? writeRoundPairing(record->round.games, session.state.currentTournamentRef)
                : report::layoutPairing(storedLayout(session, *record, roundTitle(record->round)),
                                        format);
        if (output.isEmpty()) {
            writeBytes(out, bytes);
            return ExitCode::Ok;
        }
        // An empty string means the file was written. On a failure the round is not printed to
        // standard output instead; the command just reports the problem and fails.
        if (const QString problem = writeOutputFile(output, bytes); !problem.isEmpty()) {
            err << "zestawak-cli " << command << ": "
                << fileNotWrittenMessage(echoedText(output), problem) << '\n';
            return ExitCode::Failure;
        }
        // Said on standard error, so standard output stays empty when the round went to a file.
        err << savedInFileMessage(echoedText(output)) << '\n';
        return ExitCode::Ok;
    });
}

} // namespace zestawak::cli
