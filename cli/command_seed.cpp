#include "commands.h"
#include "no_pairing_report.h"
#include "pairing_table.h"
#include "round_state_json.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "store_session.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "seed";
constexpr const char* kUsage =
    "usage: zestawak-cli seed --system swiss|halves|dubov|danish [--tournament POS] [--dry-run]\n"
    "                         [--bye START_NR] [--json] [--registry FILE]\n"
    "\n"
    "Re-seeds the latest round of a tournament by the chosen system, as the window's button\n"
    "does, and writes the pairing into the round's rows in one transaction. Each written\n"
    "seeding is journalled in the user's state folder: 'zestawak-cli undo' takes it back.\n"
    "\n"
    "  --system S        the pairing system\n"
    "  --tournament POS  position in the tournament order, 0 (the newest) unless told\n"
    "  --dry-run         pair, but write nothing\n"
    "  --bye START_NR    the active player with this start number sits out an odd round\n"
    "                    instead of the bye rule's choice\n"
    "  --json            print the pairing as JSON on standard output; the message then goes\n"
    "                    to standard error\n"
    "  --registry FILE   read the settings from this Wine user.reg instead of the current\n"
    "                    user's registry\n"
    "\n"
    "With no pairing it says why, and which system or bye player would pair the round\n"
    "(--json: as JSON on standard output).\n"
    "\n"
    "Exit codes: 0 seeded, 1 database error, no such tournament or a --bye player who cannot\n"
    "sit out the round, 2 usage, 3 no pairing found, 4 round refused or no active player.\n";

ExitCode exitCodeOf(app::SeedingResult result) {
    switch (result) {
    case app::SeedingResult::Seeded:
    case app::SeedingResult::Paired:
        return ExitCode::Ok;
    case app::SeedingResult::NoPairing:
        return ExitCode::NoPairing;
    case app::SeedingResult::ByeRefused:
        return ExitCode::Failure;
    case app::SeedingResult::Refused:
    case app::SeedingResult::NoPlayers:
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
void reportUndo(QTextStream& report, QTextStream& err, const app::SeedingOutcome& outcome,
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
    std::optional<PairingSystem> system;
    bool dryRun = false;
    bool json = false;
    std::optional<std::int32_t> byeStartNr;
    auto parseArguments = [&](const QStringList& args, QTextStream& err) {
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (args[i] == "--system" && i + 1 < args.size()) {
                system = systemFromName(args[++i].toStdString());
                if (!system) {
                    err << "zestawak-cli seed: unknown system '" << args[i]
                        << "' (swiss, halves, dubov, danish)\n\n";
                    return false;
                }
            } else if (args[i] == "--bye") {
                bool isNumber = false;
                const QString value = i + 1 < args.size() ? args[++i] : QString();
                byeStartNr = value.toInt(&isNumber);
                if (!isNumber) {
                    err << "zestawak-cli seed: --bye needs a start number, got '" << value
                        << "'\n\n";
                    return false;
                }
            } else if (args[i] == "--dry-run") {
                dryRun = true;
            } else if (args[i] == "--json") {
                json = true;
            } else {
                err << "zestawak-cli seed: unexpected argument '" << args[i] << "'\n\n";
                return false;
            }
        }
        if (!system) {
            err << "zestawak-cli seed: --system is required\n\n";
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
            const app::SeedingJournal journal(app::SeedingJournal::defaultPath());
            const app::SeedingOutcome outcome = app::runSeedingAttempt(
                session.connection, session.state, session.settings,
                app::SeedingRequest{
                    .system = system, .dryRun = dryRun, .byeStartNr = byeStartNr, .explain = true},
                journal.writer());
            if (outcome.succeeded()) {
                out << (json ? writePairing(*system, outcome.pairing)
                             : pairingTable(*system, outcome.pairing));
            } else if (outcome.explanation) {
                out << (json ? noPairingJson(*system, *outcome.explanation)
                             : noPairingText(*system, outcome.state, *outcome.explanation,
                                             repeatedSeed(options, dryRun)));
            }
            QTextStream& report = outcome.succeeded() && !json ? out : err;
            report << QString::fromStdString(outcome.message) << '\n';
            if (outcome.result == app::SeedingResult::Seeded) {
                reportUndo(report, err, outcome, options);
            }
            return exitCodeOf(outcome.result);
        });
}

} // namespace zestawak::cli
