#include "commands.h"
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
    "                         [--json] [--registry FILE]\n"
    "\n"
    "Re-seeds the latest round of a tournament by the chosen system, as the window's button\n"
    "does, and writes the pairing into the round's rows in one transaction. Each written\n"
    "seeding is journalled in the user's state folder: 'zestawak-cli undo' takes it back.\n"
    "\n"
    "  --system S        the pairing system\n"
    "  --tournament POS  position in the tournament order, 0 (the newest) unless told\n"
    "  --dry-run         pair, but write nothing\n"
    "  --json            print the pairing as JSON on standard output; the message then goes\n"
    "                    to standard error\n"
    "  --registry FILE   read the settings from this Wine user.reg instead of the current\n"
    "                    user's registry\n"
    "\n"
    "Exit codes: 0 seeded, 1 database error or no such tournament, 2 usage, 3 no pairing found,\n"
    "4 round refused or no active player.\n";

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

// How the seeding can be taken back, or why it cannot be.
void reportUndo(QTextStream& report, QTextStream& err, const app::SeedingOutcome& outcome,
                const StoreOptions& options) {
    if (!outcome.journalWarning.empty()) {
        err << "Uwaga: " << QString::fromStdString(outcome.journalWarning)
            << "\nTego rozstawienia nie da się cofnąć poleceniem zestawak-cli undo.\n";
        return;
    }
    report << "Cofnięcie: zestawak-cli undo";
    if (options.tournament != 0) {
        report << " --tournament " << options.tournament;
    }
    if (!options.registryFile.isEmpty()) {
        report << " --registry " << options.registryFile;
    }
    report << '\n';
}

} // namespace

ExitCode runSeed(const QStringList& arguments) {
    std::optional<PairingSystem> system;
    bool dryRun = false;
    bool json = false;
    auto parseArguments = [&](const QStringList& args, QTextStream& err) {
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (args[i] == "--system" && i + 1 < args.size()) {
                system = systemFromName(args[++i].toStdString());
                if (!system) {
                    err << "zestawak-cli seed: unknown system '" << args[i]
                        << "' (swiss, halves, dubov, danish)\n\n";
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
            const app::SeedingOutcome outcome =
                app::runSeedingAttempt(session.connection, session.state, session.settings,
                                       app::SeedingRequest{system, dryRun}, journal.writer());
            if (outcome.succeeded()) {
                out << (json ? writePairing(*system, outcome.pairing)
                             : pairingTable(*system, outcome.pairing));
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
