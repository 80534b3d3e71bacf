#include "commands.h"
#include "format_option.h"
#include "pairing_table.h"
#include "round_on_record.h"
#include "seeding/seeding.h"
#include "store_session.h"
#include "system_names.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "seed";
constexpr const char* kUsage =
    "użycie: zestawak-cli seed --system SYSTEM [--tournament POZ] [--dry-run]\n"
    "                          [--format text|csv|html|json] [--json] [--registry PLIK]\n"
    "\n"
    "Rozstawia na nowo ostatnią rundę turnieju wybranym systemem, tak jak przycisk w oknie,\n"
    "i zapisuje rozstawienie w wierszach rundy w jednej transakcji.\n"
    "\n"
    "  --system SYSTEM   szwajcar, połówkowy, dubov albo duńczyk (także bez polskich liter:\n"
    "                    polowkowy, dunczyk, albo po angielsku: swiss, halves, danish)\n"
    "  --tournament POZ  pozycja turnieju na liście, 0 (najnowszy), jeśli nie podano\n"
    "  --dry-run         rozstawia, ale niczego nie zapisuje\n"
    "  --format F        text (tabela, domyślnie), csv, html albo json; przy innym niż text\n"
    "                    komunikat idzie na standardowe wyjście błędów\n"
    "  --json            to samo co --format json\n"
    "  --registry PLIK   ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika\n"
    "\n"
    "Kody wyjścia: 0 rozstawiono, 1 błąd bazy danych albo brak takiego turnieju, 2 błędne\n"
    "wywołanie, 3 nie znaleziono rozstawienia, 4 runda odrzucona albo brak aktywnych graczy.\n";

ExitCode exitCodeOf(app::SeedingResult result) {
    switch (result) {
    case app::SeedingResult::Seeded:
    case app::SeedingResult::Paired:
        return ExitCode::Ok;
    case app::SeedingResult::NoPairing:
        return ExitCode::NoPairing;
    case app::SeedingResult::Refused:
    case app::SeedingResult::NoPlayers:
        return ExitCode::Refused;
    }
    return ExitCode::Failure;
}

} // namespace

ExitCode runSeed(const QStringList& arguments) {
    std::optional<PairingSystem> system;
    bool dryRun = false;
    OutputFormat format = OutputFormat::Text;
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
                        << QString::fromUtf8(kSystemChoices) << ")\n\n";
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
    return runStoreCommand(
        arguments, kCommand, kUsage, parseArguments,
        [&](StoreSession& session, const StoreOptions& options, QTextStream& out,
            QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            // Read first: a names key that does not fit the database stops before any writing.
            const auto names = readPlayerNames(session);
            const app::SeedingOutcome outcome =
                app::runSeedingAttempt(session.connection, session.state, session.settings,
                                       app::SeedingRequest{system, dryRun});
            if (outcome.succeeded()) {
                out << pairingOutput(*system, outcome.pairing,
                                     rosterOf(outcome.state.standings, names), format);
            }
            (outcome.succeeded() && format == OutputFormat::Text ? out : err)
                << QString::fromStdString(outcome.message) << '\n';
            return exitCodeOf(outcome.result);
        });
}

} // namespace zestawak::cli
