#include "commands.h"
#include "termination/termination_watchdog.h"

#include <QCoreApplication>
#include <QTextStream>
#include <array>
#include <cstdio>

using namespace zestawak::cli;

namespace {

constexpr std::array kCommands = {
    Command{"pair", "pair a round state from a JSON file", runPair},
    Command{"settings", "print the settings shared with the manager program", runSettings},
    Command{"tournaments", "list the database's tournaments, newest first", runTournaments},
    Command{"export", "print the latest round of a tournament as round-state JSON", runExport},
    Command{"seed", "re-seed the latest round of a tournament by a system", runSeed},
    Command{"undo", "take back the newest seeding of a tournament's latest round", runUndo},
};

void printUsage(QTextStream& out) {
    out << "usage: zestawak-cli COMMAND [OPTIONS]\n\ncommands:\n";
    for (const Command& command : kCommands) {
        out << "  " << QString::fromLatin1(command.name).leftJustified(12) << command.summary
            << '\n';
    }
    out << "\n'zestawak-cli COMMAND --help' describes one command.\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("zestawak-cli");
    // A command has no event loop to end: its one thread runs it to the end. Firebird's client
    // library, once loaded, shuts its engine down on SIGINT and SIGTERM, which fails a call that
    // waits (a locked row) so the command ends with its error; a call to a server that never
    // answers does not end that way, and the watchdog ends the process after the grace.
    const zestawak::termination::TerminationWatchdog watchdog(
        {.programName = "zestawak-cli",
         .exitCode = static_cast<int>(ExitCode::Failure),
         .askForEnd = {}});
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        printUsage(err);
        return static_cast<int>(ExitCode::Usage);
    }
    if (args.front() == "--help" || args.front() == "-h") {
        QTextStream out(stdout);
        printUsage(out);
        return static_cast<int>(ExitCode::Ok);
    }
    for (const Command& command : kCommands) {
        if (args.front() == QLatin1String(command.name)) {
            return static_cast<int>(command.run(args));
        }
    }
    err << "zestawak-cli: unknown command '" << args.front() << "'\n\n";
    printUsage(err);
    return static_cast<int>(ExitCode::Usage);
}
