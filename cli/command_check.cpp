#include "commands.h"
#include "format_option.h"
#include "player_name_lookup.h"
#include "round_check/check_reading.h"
#include "round_check/check_report.h"
#include "round_check/round_check.h"
#include "seeding/seeding_journal.h"
#include "settings/database_alias.h"
#include "store_session.h"
#include "stored_round.h"

#include <stdexcept>

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "check";

// The round read in one unit of work that only reads, with the journal's last seeding of it.
std::optional<round_check::RoundUnderCheck> readRound(StoreSession& session) {
    const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
    try {
        return round_check::readRoundToCheck(session.connection, session.state,
                                             session.settings.byeCredit, session.playerNames,
                                             &journal);
    } catch (const store::PlayerNameSourceError& error) {
        throw std::runtime_error(settings::playerNameKeyMismatch(session.aliasFile, error.what()));
    }
}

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
    const QString heading =
        session.tournamentName.isEmpty() ? QStringLiteral("?") : session.tournamentName;
    return round_check::checkText(
        check,
        round.round.roundNumber
            ? QStringLiteral("Turniej „%1”, runda %2:").arg(heading).arg(*round.round.roundNumber)
            : QStringLiteral("Turniej „%1”, ostatnia runda:").arg(heading));
}

} // namespace

ExitCode runCheck(const ParsedArguments& arguments) {
    const report::OutputFormat format = arguments.format();
    if (format == report::OutputFormat::Csv) {
        return reportUsageError(QString::fromLatin1(kCommand),
                                QStringLiteral("sprawdzenie nie ma układu csv; proszę wybrać "
                                               "--format text, html albo json"));
    }
    const QString output = arguments.value("--output");
    if (!output.isEmpty()) {
        if (const QString problem = outputPathProblem(output); !problem.isEmpty()) {
            return reportUsageError(QString::fromLatin1(kCommand), problem);
        }
    }
    return runStoreCommand(
        arguments, kCommand,
        [&](StoreSession& session, const StoreOptions& options, QTextStream& out,
            QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            const std::optional<round_check::RoundUnderCheck> round = readRound(session);
            if (!round) {
                err << refusalContext(session, std::nullopt) << '\n'
                    << "zestawak-cli check: turniej nie ma jeszcze żadnej rundy do sprawdzenia; "
                       "proszę ją dodać w programie turniejowym.\n";
                return ExitCode::Refused;
            }
            const round_check::RoundCheck check = round_check::checkRound(*round);
            const ExitCode verdict = check.departsFromRules() ? ExitCode::Departures : ExitCode::Ok;
            const QByteArray bytes = reportOf(*round, check, format, session);
            if (output.isEmpty()) {
                writeBytes(out, bytes);
                return verdict;
            }
            if (const QString problem = writeOutputFile(output, bytes); !problem.isEmpty()) {
                err << "zestawak-cli check: nie udało się zapisać pliku " << output << ": "
                    << problem << '\n';
                return ExitCode::Failure;
            }
            err << "Zapisano w pliku " << output << ".\n";
            return verdict;
        });
}

} // namespace zestawak::cli
