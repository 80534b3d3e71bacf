/*
 * Prints the settings in effect as four Key=value lines on standard output, then says on standard
 * error where they came from. It finishes by asking for the database password, so the exit code
 * also tells whether the login would be refused. Start-up problems and alias warnings go to
 * standard error, and without a configuration no settings are printed.
 */
#include "commands.h"
#include "settings/database_login.h"
#include "settings/start_up.h"
#include "settings_source.h"

#include <QTextStream>
#include <charconv>

namespace zestawak::cli {

namespace {

// The fewest digits that read back as the same double, with a point whatever the locale: 0.5 gives
// "0.5" and 1.0 gives "1". to_chars writes no terminating zero, so the length comes from
// result.ptr.
QString shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

ExitCode runSettings(const ParsedArguments& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString program = spokenProgram(args);
    const QString registryFile = args.value("--registry");

    const settings::StartUp start =
        settings::startUp(registryFile, [&err, &program](const std::string& problem) {
            err << program << ": uwaga: " << QString::fromStdString(problem) << '\n';
        });
    // Reported before the configuration is checked, so the warnings appear even when start-up
    // failed.
    reportAliasWarnings(err, spokenName(args), start.warnings);
    if (!start.configuration) {
        err << program << ": " << start.error << '\n';
        return ExitCode::Failure;
    }
    const settings::DatabaseConfiguration& configuration = *start.configuration;
    const settings::Settings& settings = configuration.settings;
    const settings::AliasLogin& login = configuration.alias.login;
    const settings::LoginEnvironment environment = settings::LoginEnvironment::fromProcess();

    out << "DatabaseAlias=" << QString::fromStdString(settings.databaseAlias) << '\n'
        << "ByeBigPoints=" << shortest(settings.byeCredit.bigPoints) << '\n'
        << "ByeSmallPoints=" << settings.byeCredit.smallPoints << '\n'
        << "DatabaseUserName="
        << QString::fromStdString(settings::DatabaseUserName(login, environment)) << '\n';
    // Flushed before anything goes to standard error, which keeps the two streams in order when
    // they share a terminal.
    out.flush();
    // Scripts read the four lines above; where they came from goes beside them.
    err << settingsSourceLine(configuration) << '\n';
    err.flush();

    // Asked only to learn whether the connection would be refused; the password is dropped.
    try {
        (void)settings::DatabasePassword(login, environment);
    } catch (const settings::LoginRefused& refusal) {
        // The four lines are already out by now, so a script has to check the exit code as well as
        // the output.
        err << program << ": " << refusal.what() << '\n';
        return ExitCode::Failure;
    }
    return ExitCode::Ok;
}

} // namespace zestawak::cli
