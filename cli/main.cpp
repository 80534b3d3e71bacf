#include "commands.h"
#include "database/client_library.h"
#include "termination/termination_watchdog.h"

#ifdef _WIN32
#include "console_windows.h"
#endif

#include <QCoreApplication>
#include <QTextStream>
#include <array>
#include <cstdio>

using namespace zestawak::cli;

namespace {

constexpr std::array kCommands = {
    Command{"pair", "rozstawia rundę zapisaną w pliku JSON", runPair},
    Command{"settings", "pokazuje ustawienia wspólne z programem turniejowym", runSettings},
    Command{"tournaments", "wypisuje turnieje z bazy danych, od najnowszego", runTournaments},
    Command{"export", "wypisuje ostatnią rundę turnieju jako JSON dla polecenia pair", runExport},
    Command{"seed", "rozstawia na nowo ostatnią rundę turnieju wybranym systemem", runSeed},
    Command{"show", "pokazuje rozstawienie ostatniej rundy takie, jak w bazie danych", runShow},
    Command{"undo", "cofa najnowsze rozstawienie ostatniej rundy turnieju", runUndo},
};

void printUsage(QTextStream& out) {
    out << "użycie: zestawak-cli POLECENIE [OPCJE]\n\npolecenia:\n";
    for (const Command& command : kCommands) {
        out << "  " << QString::fromLatin1(command.name).leftJustified(13)
            << QString::fromUtf8(command.summary) << '\n';
    }
    out << "\n'zestawak-cli POLECENIE --help' opisuje jedno polecenie.\n";
}

} // namespace

int main(int argc, char* argv[]) {
    zestawak::database::limitLibrarySearch();
#ifdef _WIN32
    const Utf8Console utf8Console;
#endif
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("zestawak-cli");
    // A command has no event loop to end: its one thread runs it to the end, and one that
    // waits on the database (a server that never answers, a row the manager holds) is ended by
    // the watchdog after the grace; the server rolls back what it had not committed.
    const zestawak::termination::TerminationWatchdog watchdog(
        {.programName = "zestawak-cli",
         .exitCode = static_cast<int>(ExitCode::Failure),
         .askForEnd = {},
#ifdef _WIN32
         .atForcedEnd = [&utf8Console] { utf8Console.restore(); }
#endif
        });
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
    err << "zestawak-cli: nieznane polecenie '" << args.front() << "'\n\n";
    printUsage(err);
    return static_cast<int>(ExitCode::Usage);
}
