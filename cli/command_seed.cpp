#include "commands.h"
#include "format_option.h"
#include "pairing_output.h"
#include "report/no_pairing_report.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "store_session.h"
#include "stored_round.h"
#include "system_names.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "seed";

ExitCode exitCodeOf(seeding::SeedingResult result) {
    switch (result) {
    case seeding::SeedingResult::Seeded:
    case seeding::SeedingResult::Paired:
        return ExitCode::Ok;
    case seeding::SeedingResult::NoPairing:
        return ExitCode::NoPairing;
    case seeding::SeedingResult::ByeRefused:
        return ExitCode::Failure;
    case seeding::SeedingResult::Refused:
    case seeding::SeedingResult::NoPlayers:
    case seeding::SeedingResult::RoundChanged: // only when a pairing was expected, never here
        return ExitCode::Refused;
    }
    return ExitCode::Failure;
}

// How the seeding can be taken back, or why it cannot be.
void reportUndo(QTextStream& report, QTextStream& err, const seeding::SeedingOutcome& outcome,
                const StoreOptions& options) {
    if (!outcome.journalWarning.empty()) {
        err << "Uwaga: " << QString::fromStdString(outcome.journalWarning)
            << "\nTego rozstawienia nie da się cofnąć poleceniem zestawak-cli undo.\n";
        return;
    }
    report << "Cofnięcie: "
           << (QStringList{QStringLiteral("zestawak-cli undo")} + storeArguments(options)).join(' ')
           << '\n';
}

// The referee's command with its store options, for the suggestions of a no-pairing explanation.
report::CommandToRepeat repeatedSeed(const StoreOptions& options, bool dryRun) {
    report::CommandToRepeat repeat{QStringLiteral("zestawak-cli seed"), storeArguments(options)};
    if (dryRun) {
        repeat.keptArguments << QStringLiteral("--dry-run");
    }
    return repeat;
}

} // namespace

ExitCode runSeed(const ParsedArguments& arguments) {
    const std::optional<engine::PairingSystem> system = arguments.system("--system");
    const bool dryRun = arguments.has("--dry-run");
    const report::OutputFormat format = arguments.format();
    const std::optional<std::int32_t> byeStartNr = arguments.startNumber("--bye");
    return runStoreCommand(
        arguments, kCommand,
        [&](StoreSession& session, const StoreOptions& options, QTextStream& out,
            QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            // Read first: a names key that does not fit the database stops before any writing.
            const auto names = readPlayerNames(session);
            const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
            const seeding::SeedingOutcome outcome = seeding::runSeedingAttempt(
                session.connection, session.state, session.settings,
                seeding::SeedingRequest{
                    .system = system, .dryRun = dryRun, .byeStartNr = byeStartNr, .explain = true},
                journal);
            const bool json = format == report::OutputFormat::Json;
            if (outcome.succeeded()) {
                writeBytes(out, pairingOutput(*system, outcome.pairing,
                                              report::rosterOf(outcome.state.standings, names),
                                              format, session.state.currentTournamentRef));
            } else if (outcome.explanation) {
                out << (json ? report::noPairingJson(*system, *outcome.explanation,
                                                     session.state.currentTournamentRef)
                             : report::noPairingText(*system, outcome.state, *outcome.explanation,
                                                     repeatedSeed(options, dryRun)));
            }
            QTextStream& stream =
                outcome.succeeded() && format == report::OutputFormat::Text ? out : err;
            stream << QString::fromStdString(outcome.message) << '\n';
            if (outcome.result == seeding::SeedingResult::Seeded) {
                reportUndo(stream, err, outcome, options);
            }
            return exitCodeOf(outcome.result);
        });
}

} // namespace zestawak::cli
