/*
 * Checks the latest stored round of one tournament against the rules and reports the result as
 * text, JSON or HTML. runCheck settles the format and output path first, then works inside
 * runStoreCommand's callback: readRound gathers the round, names, wishes and last seeding,
 * checkRound judges them and reportOf turns the verdict into bytes. Nested optionals keep a
 * tournament that could not be chosen apart from one without a round, because the two end in
 * different exit codes.
 */
#include "commands.h"
#include "format_option.h"
#include "messages.h"
#include "player_name_lookup.h"
#include "report/display_text.h"
#include "round_check/check_reading.h"
#include "round_check/check_report.h"
#include "round_check/round_check.h"
#include "seeding/seeding_journal.h"
#include "seeding/tournament_wishes.h"
#include "store/reading_unit.h"
#include "store_session.h"
#include "stored_round.h"
#include "wish_notes.h"

#include <map>
#include <string>

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "check";

// Csv shares the Text branch so that the switch names each format; runCheck has turned Csv away
// before this is called.
QByteArray reportOf(const round_check::RoundUnderCheck& round, const round_check::RoundCheck& check,
                    report::OutputFormat format, const StoreSession& session) {
    switch (format) {
    case report::OutputFormat::Json:
        return round_check::checkJson(round, check, session.state.currentTournamentRef);
    case report::OutputFormat::Html:
        return round_check::protocolHtml(round, check, printedNow()).toUtf8();
    case report::OutputFormat::Text:
    case report::OutputFormat::Csv:
        break;
    }
    return round_check::checkText(
        check, roundContextMessage(session.tournamentName, true, round.round.roundNumber));
}

// The round to check, or none when the tournament has none; no value at all when the
// tournament could not be chosen (the reason is on err).
using Read = std::optional<round_check::RoundUnderCheck>;

// The list, the round and the names in one unit of work that only reads; then the journal.
std::optional<Read> readRound(StoreSession& session, const StoreOptions& options,
                              QTextStream& err) {
    // Declared outside the lambda because they are filled inside the unit of work and used after
    // it has ended.
    std::map<std::int32_t, std::string> names;
    std::optional<seeding::RoundWishes> wishes;
    std::optional<std::optional<store::RoundView>> read = store::ReadInOneUnit(
        session.connection,
        [&](database::Transaction& reading) -> std::optional<std::optional<store::RoundView>> {
            // The choice comes first: the reads below take their tournament from session.state.
            if (!chooseTournament(session, reading, options, kCommand, err)) {
                return std::nullopt;
            }
            std::optional<store::RoundView> round = store::ReadLatestRound(reading, session.state);
            if (round) {
                names = readPlayerNames(session, reading);
                wishes = seeding::readRoundWishes(reading, session.connection.databaseName(),
                                                  session.state.currentTournamentRef,
                                                  seeding::wishesFolder());
            }
            // Without a round this still returns a filled outer optional holding an empty one,
            // which is how the caller tells "no round" from "no tournament".
            return round;
        });
    // Past this point a round exists, so wishes was filled in the lambda and may be dereferenced.
    if (!read || !*read) {
        return read ? std::optional<Read>(Read()) : std::nullopt;
    }
    store::RoundView& stored = **read;
    stored.tournamentName = report::displayText(stored.tournamentName);
    // The move empties stored, so the display name has to be set before it and stored must not be
    // read after it.
    round_check::RoundUnderCheck round =
        round_check::roundToCheck(std::move(stored), names, session.settings.byeCredit);
    // The stored round is held against the lists and tables as a seeding would use them.
    sayWishNotes(*wishes, err);
    // Moved last, once the notes have been printed from it.
    round.wishes = std::move(wishes);
    round_check::addLastSeeding(
        round, seeding::SeedingJournal(seeding::SeedingJournal::defaultPath()),
        session.connection.databaseName(), session.state.currentTournamentRef);
    return Read(std::move(round));
}

} // namespace

ExitCode runCheck(const ParsedArguments& arguments) {
    const report::OutputFormat format = arguments.format();
    if (format == report::OutputFormat::Csv) {
        return reportUsageError(QString::fromLatin1(kCommand), QString::fromUtf8(kCheckCsvUsage));
    }
    const QString output = arguments.value("--output");
    if (!output.isEmpty()) {
        // A first look at the path before any database is opened; the callback repeats it with the
        // connection's target, which is not known yet.
        if (const QString problem = outputPathProblem(output); !problem.isEmpty()) {
            return reportUsageError(QString::fromLatin1(kCommand), problem);
        }
    }
    return runStoreCommand(arguments, [&](StoreSession& session, const StoreOptions& options,
                                          QTextStream& out, QTextStream& err) {
        // The database file is known once the alias is resolved; nothing is read yet.
        if (const QString problem = outputPathProblem(output, session.connection.target());
            !output.isEmpty() && !problem.isEmpty()) {
            return reportUsageError(QString::fromLatin1(kCommand), problem);
        }
        const std::optional<Read> read = readRound(session, options, err);
        if (!read) {
            return ExitCode::Failure;
        }
        // The outer optional was filled but the inner one is empty: the tournament has no round,
        // which is a refusal and not a failure.
        if (!*read) {
            err << refusalContext(session, std::nullopt) << '\n'
                << "zestawak-cli check: " << kNoRoundToCheckMessage << '\n';
            return ExitCode::Refused;
        }
        const round_check::RoundUnderCheck& round = **read;
        const round_check::RoundCheck check = round_check::checkRound(round);
        // Departures from the rules change the exit code, not the report: it is written either
        // way, and a file that cannot be written turns even this verdict into Failure.
        const ExitCode verdict = check.departsFromRules() ? ExitCode::Departures : ExitCode::Ok;
        const QByteArray bytes = reportOf(round, check, format, session);
        if (output.isEmpty()) {
            writeBytes(out, bytes);
            return verdict;
        }
        if (const QString problem = writeOutputFile(output, bytes); !problem.isEmpty()) {
            err << "zestawak-cli check: " << fileNotWrittenMessage(echoedText(output), problem)
                << '\n';
            return ExitCode::Failure;
        }
        // The confirmation goes to err, so out carries nothing but a report.
        err << savedInFileMessage(echoedText(output)) << '\n';
        return verdict;
    });
}

} // namespace zestawak::cli
