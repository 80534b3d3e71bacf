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
report::CommandToRepeat repeatedSeed(const ParsedArguments& arguments, const StoreOptions& options,
                                     bool dryRun) {
    report::CommandToRepeat repeat{QStringLiteral("zestawak-cli seed"), storeArguments(options),
                                   report::spellingOf(arguments.value("--system")),
                                   dryRun ? report::WhatItWrites::DryRun
                                          : report::WhatItWrites::Seeding};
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
            // The database file is known once the alias is resolved; nothing is read yet.
            if (!output.isEmpty()) {
                if (const QString problem = outputPathProblem(output, session.connection.target());
                    !problem.isEmpty()) {
                    return reportUsageError(QString::fromLatin1(kCommand), problem);
                }
            }
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            // Read first: a names key that does not fit the database stops before any writing.
            const auto names = readPlayerNames(session);
            // The round as it stands, for the head of the page and the line before a refusal.
            const std::optional<StoredRound> before = readStoredRound(session, names);
            const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
            const seeding::SeedingOutcome outcome = seeding::runSeedingAttempt(
                session.connection, session.state, session.settings,
                seeding::SeedingRequest{
                    .system = system, .dryRun = dryRun, .byeStartNr = byeStartNr, .explain = true},
                journal);
            const bool json = format == report::OutputFormat::Json;
            const report::Roster roster = report::rosterOf(outcome.state.standings, names);
            ExitCode exitCode = exitCodeOf(outcome.result);
            if (outcome.succeeded()) {
                report::PairingLayout layout{.tables = outcome.pairing,
                                             .players = roster,
                                             .earlierGames = outcome.state.earlierGames};
                layout.head.tournament = session.tournamentName;
                layout.head.roundNumber = before ? before->round.roundNumber : std::nullopt;
                layout.head.printedAt = printedNow();
                layout.head.preview = dryRun;
                layout.nameColumns = session.playerNames ? session.playerNames->columns.size() : 0;
                const QByteArray bytes =
                    pairingOutput(*system, layout, format, session.state.currentTournamentRef);
                QString problem;
                if (!output.isEmpty()) {
                    problem = writeOutputFile(output, bytes);
                }
                if (output.isEmpty() || !problem.isEmpty()) {
                    writeBytes(out, bytes);
                }
                if (!problem.isEmpty()) {
                    // A committed seeding stays done: the table is on standard output instead.
                    err << "Uwaga: nie udało się zapisać pliku " << echoedText(output) << ": "
                        << problem
                        << (outcome.result == seeding::SeedingResult::Seeded
                                ? "; rozstawienie jest zapisane w bazie, tabela jest wyżej.\n"
                                : "; tabela jest wyżej.\n");
                    if (outcome.result != seeding::SeedingResult::Seeded) {
                        exitCode = ExitCode::Failure;
                    }
                } else if (!output.isEmpty()) {
                    err << "Zapisano w pliku " << echoedText(output) << ".\n";
                }
            } else {
                QTextStream& about = outcome.explanation && !json ? out : err;
                about << refusalContext(session, before) << '\n';
            }
            if (!outcome.succeeded() && outcome.explanation) {
                out << (json ? report::noPairingJson(*system, *outcome.explanation,
                                                     session.state.currentTournamentRef)
                             : report::noPairingText(*system, outcome.state, *outcome.explanation,
                                                     repeatedSeed(arguments, options, dryRun),
                                                     roster));
            }
            // The explanation's first line says what this line would.
            if (!outcome.explanation || json) {
                QTextStream& stream =
                    outcome.succeeded() && format == report::OutputFormat::Text ? out : err;
                stream << QString::fromStdString(outcome.message) << '\n';
                if (outcome.result == seeding::SeedingResult::Seeded) {
                    reportUndo(stream, err, outcome, options);
                }
            }
            return exitCode;
        });
}

} // namespace zestawak::cli
