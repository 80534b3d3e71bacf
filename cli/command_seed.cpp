#include "commands.h"
#include "format_option.h"
#include "no_pairing_report.h"
#include "pairing_output.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "store_session.h"
#include "stored_round.h"
#include "system_names.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "seed";
// %1: the systems' lines (systemOptionHelp).
constexpr const char* kUsage =
    "użycie: zestawak-cli seed --system SYSTEM [--tournament POZ] [--dry-run] [--bye NR]\n"
    "                          [--format text|csv|html|json] [--json] [--registry PLIK]\n"
    "\n"
    "Rozstawia na nowo ostatnią rundę turnieju wybranym systemem, tak jak przycisk w oknie,\n"
    "i zapisuje rozstawienie w wierszach rundy w jednej transakcji. Każde zapisane\n"
    "rozstawienie trafia do dziennika w folderze stanu użytkownika: cofa je\n"
    "'zestawak-cli undo'.\n"
    "\n"
    "  --system SYSTEM   %1"
    "  --tournament POZ  pozycja turnieju na liście, 0 (najnowszy), jeśli nie podano\n"
    "  --dry-run         rozstawia, ale niczego nie zapisuje\n"
    "  --bye NR          aktywny gracz o tym numerze startowym pauzuje w nieparzystej rundzie\n"
    "                    zamiast gracza wybranego regułą pauzy\n"
    "  --format F        text (tabela, domyślnie), csv, html albo json; przy innym niż text\n"
    "                    komunikat idzie na standardowe wyjście błędów\n"
    "  --json            to samo co --format json\n"
    "  --registry PLIK   ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika\n"
    "\n"
    "Gdy rozstawienia nie ma, mówi dlaczego i jaki system albo który pauzujący gracz by je dał\n"
    "(przy --format json: jako JSON na standardowym wyjściu).\n"
    "\n"
    "Kody wyjścia: 0 rozstawiono, 1 błąd bazy danych, brak takiego turnieju albo gracz z --bye,\n"
    "który nie może pauzować, 2 błędne wywołanie, 3 nie znaleziono rozstawienia, 4 runda\n"
    "odrzucona albo brak aktywnych graczy.\n";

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
        return ExitCode::Refused;
    }
    return ExitCode::Failure;
}

// --tournament and --registry as the referee gave them, for a command to run next.
QStringList storeArguments(const StoreOptions& options) {
    QStringList arguments;
    if (options.tournament != 0) {
        arguments << QStringLiteral("--tournament") << QString::number(options.tournament);
    }
    if (!options.registryFile.isEmpty()) {
        arguments << QStringLiteral("--registry") << options.registryFile;
    }
    return arguments;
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
CommandToRepeat repeatedSeed(const StoreOptions& options, bool dryRun) {
    CommandToRepeat repeat{QStringLiteral("zestawak-cli seed"), storeArguments(options)};
    if (dryRun) {
        repeat.keptArguments << QStringLiteral("--dry-run");
    }
    return repeat;
}

} // namespace

ExitCode runSeed(const QStringList& arguments) {
    std::optional<engine::PairingSystem> system;
    bool dryRun = false;
    OutputFormat format = OutputFormat::Text;
    std::optional<std::int32_t> byeStartNr;
    auto parseArguments = [&](const QStringList& args, QTextStream& err) {
        for (qsizetype i = 1; i < args.size(); ++i) {
            const FormatArgument formatArgument =
                takeFormatArgument(args, i, format, kCommand, err);
            if (formatArgument == FormatArgument::Invalid) {
                return false;
            }
            if (formatArgument == FormatArgument::Taken) {
                continue;
            }
            if (args[i] == "--system" && i + 1 < args.size()) {
                system = systemFromCommandLine(args[++i]);
                if (!system) {
                    err << "zestawak-cli seed: nieznany system '" << args[i] << "' ("
                        << systemChoices() << ")\n\n";
                    return false;
                }
            } else if (args[i] == "--bye") {
                bool isNumber = false;
                const QString value = i + 1 < args.size() ? args[++i] : QString();
                byeStartNr = value.toInt(&isNumber);
                if (!isNumber) {
                    err << "zestawak-cli seed: --bye wymaga numeru startowego, podano '" << value
                        << "'\n\n";
                    return false;
                }
            } else if (args[i] == "--dry-run") {
                dryRun = true;
            } else {
                err << "zestawak-cli seed: nieoczekiwany argument '" << args[i] << "'\n\n";
                return false;
            }
        }
        if (!system) {
            err << "zestawak-cli seed: trzeba podać --system\n\n";
            return false;
        }
        return true;
    };
    const QByteArray usage = QString::fromUtf8(kUsage).arg(systemOptionHelp(20)).toUtf8();
    return runStoreCommand(
        arguments, kCommand, usage.constData(), parseArguments,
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
                journal.writer());
            const bool json = format == OutputFormat::Json;
            if (outcome.succeeded()) {
                writeBytes(out, pairingOutput(*system, outcome.pairing,
                                              rosterOf(outcome.state.standings, names), format));
            } else if (outcome.explanation) {
                out << (json ? noPairingJson(*system, *outcome.explanation)
                             : noPairingText(*system, outcome.state, *outcome.explanation,
                                             repeatedSeed(options, dryRun)));
            }
            QTextStream& report = outcome.succeeded() && format == OutputFormat::Text ? out : err;
            report << QString::fromStdString(outcome.message) << '\n';
            if (outcome.result == seeding::SeedingResult::Seeded) {
                reportUndo(report, err, outcome, options);
            }
            return exitCodeOf(outcome.result);
        });
}

} // namespace zestawak::cli
