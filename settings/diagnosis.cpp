/*
 * Checks a database setup step by step, from the settings down to the tournaments, and words the
 * outcome as a report. diagnoseConnection runs the step table in order over one shared Check, in
 * which early steps leave the settings, alias and connection that later ones use. The first
 * failure stops the run and the remaining steps are listed as skipped. The steps turn the failures
 * they expect into a Finding, so these reach the report as text and not as exceptions.
 */
#include "diagnosis.h"

#include "database/client_version.h"
#include "database/connection.h"
#include "database/database_error.h"
#include "database/messages.h"
#include "database/on_disk_structure.h"
#include "database/server_reachability.h"
#include "database_alias.h"
#include "database_configuration.h"
#include "database_login.h"
#include "echo/echoed.h"
#include "messages.h"
#include "store/round_view.h"
#include "store/schema_check.h"
#include "store/tournament_picker.h"

#include <QFileInfo>
#include <fstream>
#include <functional>
#include <optional>

namespace zestawak::settings {

namespace {

// What one step found: the text, and whether the step failed.
struct Finding {
    bool ok = true;
    QString text;
};

Finding ok(const QString& text) {
    return {true, text};
}
Finding failed(const QString& text) {
    return {false, text};
}
// Takes exception texts: callers wrap what() in std::string to pick this overload.
Finding failed(const std::string& text) {
    return {false, QString::fromStdString(text)};
}

// What the steps share as they go.
struct Check {
    // The optionals are filled along the way: shared by checkSettings, alias by checkAliasFile,
    // connection by checkPlace. Later steps dereference them untested, which holds because nothing
    // runs after a failed step.
    QString registryFile;
    std::optional<SharedSettings> shared;
    std::optional<ResolvedAlias> alias;
    std::optional<database::Connection> connection;
    std::optional<database::AttachRefusedError> refused; // step 3's attach, said at step 5
};

Finding checkSettings(Check& check) {
    // Problems inside the registry file do not fail the step; they are passed to the text of a
    // successful one.
    std::vector<std::string> problems;
    try {
        check.shared = readSharedSettings(
            check.registryFile, [&](const std::string& problem) { problems.push_back(problem); });
    } catch (const NoRegistryFile& error) {
        return failed(std::string(error.what()));
    }
    return ok(settingsFoundMessage(check.shared->registryFile, check.shared->registryFound,
                                   check.shared->settings, problems));
}

Finding checkAliasFile(Check& check) {
    const QString file = aliasFilePath();
    const std::string& alias = check.shared->settings.databaseAlias;
    try {
        check.alias = resolveDatabaseAlias(alias, file);
    } catch (const AliasFileError& error) {
        return failed(std::string(error.what()));
    }
    const ResolvedAlias& resolved = *check.alias;
    // Resolving treats a missing file or section as normal and falls back to the alias as a
    // database name. The diagnosis counts it as a failure, even where such a server-side alias
    // would work.
    if (!resolved.lookup.fileFound || !resolved.lookup.sectionFound) {
        return failed(explainAliasWithoutDatabase(resolved.lookup));
    }
    // Stricter than the loader, for which an unknown key is no more than a warning.
    if (!resolved.warnings.empty()) {
        return failed(unknownKeysFailMessage(resolved.warnings));
    }
    // A file that others may read matters here when it holds a password; without one the step
    // passes, and its text is given the file's state.
    if (!resolved.login.fileIsPrivate && !resolved.login.password.empty()) {
        return failed(
            publicPasswordFileMessage(file.toStdString(), resolved.login.fileOwnedByUser));
    }
    return ok(
        aliasFileFoundMessage(file, QString::fromStdString(alias), resolved.login.fileIsPrivate));
}

// Builds the facts of a refusal that no attach has produced, so that the steps can reuse
// refusalWords. The alias must already be resolved.
database::RefusalFacts refusalFacts(const Check& check, database::AttachRefusal refusal) {
    return {refusal, check.alias->target, {}, {}};
}

Finding checkLocalFile(Check& check) {
    const database::ConnectionTarget& target = check.alias->target;
    const QString path = QString::fromStdString(target.database);
    // The tests run from general to specific, so the text names the real obstacle: no such file,
    // then one that cannot be opened, then one that is not a Firebird database.
    if (!QFileInfo(path).isFile()) {
        return failed(noDatabaseFileMessage(path));
    }
    if (!std::ifstream(target.database, std::ios::binary)) {
        return failed(unreadableDatabaseFileMessage(path));
    }
    const std::optional<database::OnDiskStructure> found =
        database::readOnDiskStructure(target.database);
    if (!found) {
        return failed(notAFirebirdFileMessage(path));
    }
#ifdef _WIN32
    // No engine is bundled here: the file is opened by a server of this computer.
    if (database::probeServer("127.0.0.1", {}, check.alias->options.connectTimeout) !=
        database::Reachability::Answered) {
        return failed(refusalWords(refusalFacts(check, database::AttachRefusal::NoLocalServer),
                                   *check.alias));
    }
#else
    // The file's structure must equal the engine's own exactly. The one found is added to the
    // facts so that the message can be given it.
    if (*found != database::kEngineOnDiskStructure) {
        database::RefusalFacts facts =
            refusalFacts(check, database::AttachRefusal::OtherOnDiskStructure);
        facts.found = found;
        return failed(refusalWords(facts, *check.alias));
    }
#endif
    return ok(localFileFoundMessage(path, QString::fromStdString(found->text())));
}

Finding checkServer(Check& check) {
    const database::ConnectionTarget& target = check.alias->target;
    const auto waited = check.alias->options.connectTimeout;
    const database::Reachability reached = database::probeServer(target.host, target.port, waited);
    // Silence until the timeout is told apart from a refused connection, since the two get
    // different texts.
    if (reached == database::Reachability::NoAnswer) {
        return failed(database::hostNoAnswerMessage(target, waited));
    }
    if (reached != database::Reachability::Answered) {
        return failed(serverRefusedConnectionMessage(target));
    }
    // Whether the server itself answers, not only the system under it: a login it refuses
    // says it does, and is said at the login's step.
    try {
        check.connection->open();
    } catch (const database::AttachRefusedError& error) {
        // Kept instead of failing here: a server that refuses the login has still answered, so
        // this step passes and checkLogin reports the refusal. Other errors fail this step at
        // once.
        check.refused = error;
    } catch (const std::exception& error) {
        return failed(std::string(error.what()));
    }
    return ok(serverAnsweredMessage(target, waited));
}

Finding checkPlace(Check& check) {
    // Built through DatabaseConfiguration so that a refused attach gets the alias file's words.
    // The empty registry path and the true are fillers that connection() does not read. Nothing is
    // opened yet; for a local file the first query does that.
    check.connection =
        DatabaseConfiguration{check.shared->settings, *check.alias, {}, true}.connection();
    return check.alias->target.host.empty() ? checkLocalFile(check) : checkServer(check);
}

// Needs nothing from the earlier steps; the unused parameter keeps the signature that the step
// table expects.
Finding checkClient(Check&) {
    try {
        return ok(
            clientLibraryFoundMessage(QString::fromStdString(database::clientLibraryPath()),
                                      QString::fromStdString(database::clientLibraryVersion())));
    } catch (const std::exception& error) {
        return failed(std::string(error.what()));
    }
}

Finding checkLogin(Check& check) {
    // Set when checkServer met a refused login. The attach is not tried again, and the stored
    // error supplies the text.
    if (check.refused) {
        return failed(std::string(check.refused->what()));
    }
    try {
        const store::LoginFacts facts = store::ReadLoginFacts(*check.connection);
        const auto trimmed = [](const std::string& text) {
            return QString::fromStdString(text).trimmed();
        };
        const QString user = trimmed(facts.user);
        const QString method = trimmed(facts.method);
        const QString encrypted = trimmed(facts.wireEncrypted);
        return ok(loginFoundMessage(user, method, encrypted, check.alias->target.host.empty()));
    } catch (const std::exception& error) {
        return failed(std::string(error.what()));
    }
}

Finding checkServerVersion(Check& check) {
    try {
        const database::ServerFacts facts = check.connection->serverFacts();
        // The structure may be unknown; an empty string then stands for it in the message.
        return ok(serverVersionMessage(
            QString::fromStdString(facts.serverVersion),
            facts.structure ? QString::fromStdString(facts.structure->text()) : QString()));
    } catch (const std::exception& error) {
        return failed(std::string(error.what()));
    }
}

Finding checkSchema(Check& check) {
    try {
        const std::vector<store::SchemaProblem> problems = store::checkSchema(*check.connection);
        if (problems.empty()) {
            return ok(QString::fromUtf8(kSchemaFitsMessage));
        }
        QStringList named;
        for (const store::SchemaProblem& problem : problems) {
            named << QString::fromStdString(store::schemaProblemText(problem));
        }
        // Lists all the differences together, so that they can be dealt with in one go.
        return failed(schemaDiffersMessage(named));
    } catch (const std::exception& error) {
        return failed(std::string(error.what()));
    }
}

Finding checkTournaments(Check& check) {
    try {
        const std::vector<store::TournamentItem> tournaments =
            store::ReadTournaments(*check.connection);
        if (tournaments.empty()) {
            return failed(QString::fromUtf8(kNoTournamentsMessage));
        }
        // Relies on ReadTournaments listing the newest first. The empty list was ruled out above,
        // as front() needs an element.
        const store::TournamentItem& newest = tournaments.front();
        const std::optional<store::RoundView> round =
            store::ReadLatestRound(*check.connection, store::ProgramState{newest.ref, -1});
        // Stays empty when the tournament has no round, which differs from a round without a
        // number, passed on as 0.
        std::optional<int> number;
        int tables = 0;
        if (round) {
            number = round->roundNumber.value_or(0);
            tables = static_cast<int>(round->games.size());
        }
        return ok(tournamentsFoundMessage(static_cast<int>(tournaments.size()),
                                          QString::fromStdString(echo::echoed(newest.name)), number,
                                          tables));
    } catch (const std::exception& error) {
        return failed(std::string(error.what()));
    }
}

struct StepDefinition {
    const char* key;
    Finding (*run)(Check&);
};

// The order is part of the logic: steps use what earlier ones stored. The position also gives the
// step number, by which diagnosisStepTitle finds the title, so inserting or moving an entry means
// adjusting the titles too.
constexpr StepDefinition kSteps[] = {
    {"settings", checkSettings},    {"alias_file", checkAliasFile},
    {"database_place", checkPlace}, {"client_library", checkClient},
    {"login", checkLogin},          {"server_version", checkServerVersion},
    {"schema", checkSchema},        {"tournaments", checkTournaments},
};

} // namespace

// Fixed words that do not come from the message texts, unlike those of diagnosisLine. The return
// after the switch serves a value outside the enum.
const char* stepResultName(StepResult result) {
    switch (result) {
    case StepResult::Ok:
        return "OK";
    case StepResult::Fail:
        return "FAIL";
    case StepResult::Skipped:
        return "skipped";
    }
    return "";
}

QString diagnosisLine(const DiagnosisStep& step) {
    const char* word = step.result == StepResult::Ok     ? kStepOkMessage
                       : step.result == StepResult::Fail ? kStepFailedMessage
                                                         : kStepSkippedMessage;
    // Gives "number. title: word", followed by ". " and the text when there is one; a skipped step
    // has none and ends after the word.
    return QString::number(step.number) + ". " + diagnosisStepTitle(step.number) + ": " +
           QString::fromUtf8(word) + (step.text.isEmpty() ? QString() : ". " + step.text);
}

QString diagnosisReport(const std::vector<DiagnosisStep>& steps) {
    QString summary = QString::fromUtf8(kAllStepsOkMessage);
    QString lines;
    for (const DiagnosisStep& step : steps) {
        // The summary starts as a success and is replaced by a failed step. diagnoseConnection
        // yields at most one failure; given several, the last would be named.
        if (step.result == StepResult::Fail) {
            summary = stepFailedMessage(step.number, diagnosisStepTitle(step.number));
        }
        lines += "\n" + diagnosisLine(step);
    }
    return summary + lines;
}

std::vector<DiagnosisStep> diagnoseConnection(const QString& registryFile) {
    Check check;
    check.registryFile = registryFile;
    std::vector<DiagnosisStep> steps;
    bool stopped = false;
    int number = 0;
    for (const StepDefinition& definition : kSteps) {
        // Starts out as skipped with no text, which is what remains once a step has failed. The
        // result thus has eight entries whatever happens: if step 2 fails, steps 3 to 8 are still
        // listed.
        DiagnosisStep step{++number, definition.key, StepResult::Skipped, {}};
        if (!stopped) {
            const Finding finding = definition.run(check);
            step.result = finding.ok ? StepResult::Ok : StepResult::Fail;
            step.text = finding.text;
            stopped = !finding.ok;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace zestawak::settings
