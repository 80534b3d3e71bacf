#include "command_line.h"
#include "command_table.h"
#include "database/client_library.h"
#include "database/client_version.h"
#include "database/program_end.h"
#include "termination/termination_watchdog.h"

#ifdef _WIN32
#include "console_windows.h"
#endif

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

using namespace zestawak::cli;

namespace {

int code(ExitCode exitCode) {
    return static_cast<int>(exitCode);
}

ExitCode printVersion() {
    QTextStream out(stdout);
    out << "zestawak-cli " << ZESTAWAK_VERSION << '\n';
    try {
        out << "biblioteka klienta Firebird "
            << QString::fromStdString(zestawak::database::clientLibraryVersion()) << '\n';
    } catch (const std::exception& error) {
        // On one line: the version is asked for when something does not work.
        out << "biblioteka klienta Firebird: nie udało się jej wczytać: "
            << QString::fromStdString(error.what()).simplified() << '\n';
    }
    return ExitCode::Ok;
}

ExitCode unknownCommand(const QString& name) {
    const QString close = closestName(name, commandNames());
    return reportUsageError(
        QString(),
        QStringLiteral("nieznane polecenie '%1'").arg(echoedText(name)) +
            (close.isEmpty() ? QString() : QStringLiteral("; czy chodziło o '%1'?").arg(close)));
}

// "help" and "pomoc", alone or with a command's name.
ExitCode printHelp(const QStringList& args) {
    if (args.size() > 2) {
        return reportUsageError(
            QStringLiteral("help"),
            QStringLiteral("nieoczekiwany argument '%1'").arg(echoedText(args[2])));
    }
    QTextStream out(stdout);
    if (args.size() == 1) {
        out << programHelp();
        return ExitCode::Ok;
    }
    const CommandSpec* command = findCommand(args[1]);
    if (command == nullptr) {
        return unknownCommand(args[1]);
    }
    out << commandHelp(*command);
    return ExitCode::Ok;
}

ExitCode run(const QStringList& args) {
    if (args.isEmpty()) {
        return reportUsageError(
            QString(),
            QStringLiteral("brak polecenia (na przykład turnieje, rozstaw, pokaż, cofnij)"));
    }
    const QString& first = args.front();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        return printHelp({first});
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-V")) {
        return printVersion();
    }
    if (first == QLatin1String("help") || first == QLatin1String("pomoc")) {
        return printHelp(args);
    }
    const CommandSpec* command = findCommand(first);
    if (command == nullptr) {
        return first.startsWith(QLatin1Char('-'))
                   ? reportUsageError(QString(),
                                      QStringLiteral("nieznana opcja '%1'").arg(echoedText(first)))
                   : unknownCommand(first);
    }
    // Every line the command prints names it as the referee typed it.
    const QString spoken = spokenCommandName(*command, first);
    ParsedArguments parsed;
    try {
        parsed = parseArguments(args.mid(1), *command, allCommands());
    } catch (const UsageError& error) {
        return reportUsageError(spoken, error.message());
    }
    parsed.typedName = spoken;
    if (parsed.help) {
        QTextStream(stdout) << commandHelp(*command);
        return ExitCode::Ok;
    }
    return command->run(parsed);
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
         .exitCode = code(ExitCode::Failure),
         .askForEnd = {},
#ifdef _WIN32
         .atForcedEnd = [&utf8Console] { utf8Console.restore(); }
#endif
        });
    const int exitCode = code(run(QCoreApplication::arguments().mid(1)));
#ifdef _WIN32
    if (zestawak::database::attachStillRunning()) {
        utf8Console.restore(); // no destructor runs after endProgram then
    }
#endif
    return zestawak::database::endProgram(exitCode);
}
