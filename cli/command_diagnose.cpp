/*
 * Runs the connection diagnosis and prints its steps as JSON or as one line each, with an exit
 * code that tells whether they all passed.
 */
#include "commands.h"
#include "settings/diagnosis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace zestawak::cli {

namespace {

QByteArray asJson(const std::vector<settings::DiagnosisStep>& steps) {
    QJsonArray array;
    for (const settings::DiagnosisStep& step : steps) {
        array.append(QJsonObject{{"step", step.number},
                                 {"key", QString::fromStdString(step.key)},
                                 {"result", QString::fromLatin1(stepResultName(step.result))},
                                 {"text", step.text}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

ExitCode runDiagnose(const ParsedArguments& args) {
    QTextStream out(stdout);
    const std::vector<settings::DiagnosisStep> steps =
        settings::diagnoseConnection(args.value("--registry"));
    bool allOk = true;
    for (const settings::DiagnosisStep& step : steps) {
        // One result other than Ok makes the whole run fail; the loop still leaves every step to
        // be printed.
        allOk = allOk && step.result == settings::StepResult::Ok;
    }
    // Looks for the flag under its own name: parseArguments files a short form under the option it
    // stands for, so a "--json" declared with shortFor would not be found here.
    if (args.has("--json")) {
        out << QString::fromUtf8(asJson(steps));
        return allOk ? ExitCode::Ok : ExitCode::Failure;
    }
    for (const settings::DiagnosisStep& step : steps) {
        out << settings::diagnosisLine(step) << '\n';
    }
    return allOk ? ExitCode::Ok : ExitCode::Failure;
}

} // namespace zestawak::cli
