#pragma once

#include <QString>
#include <string>
#include <vector>

namespace zestawak::settings {

enum class StepResult { Ok, Fail, Skipped };

// One step of the connection check, as the referee reads it.
struct DiagnosisStep {
    int number = 0;  // 1…8
    std::string key; // "settings", "alias_file", …: for JSON
    StepResult result = StepResult::Skipped;
    QString text; // what was found, or what is wrong and what to do; empty when skipped
};

// Every step from the settings to the newest tournament's latest round, in order, stopping at
// the first that fails (the steps after it Skipped):
//   1 settings        where the settings come from, the alias and the bye's points;
//   2 alias_file      the alias file: there, private where it holds a password, with the
//                     alias's section, every key known;
//   3 database_place  a local file (there, readable, its on-disk structure from the header
//                     page) or a server (it answers within ConnectTimeout);
//   4 client_library  the Firebird client library's file and version;
//   5 login           the user, the login method the server took, whether the wire is
//                     encrypted;
//   6 server_version  the server's version and the database's on-disk structure;
//   7 schema          every table and column the tool reads or writes, of a kind it reads;
//   8 tournaments     how many, the newest, and its latest round.
// Writes nothing: every statement only reads, and no file is made (a successful attach
// rewrites a few bytes of the database's header page: that is the engine's).
// registryFile: a Wine user.reg to read instead of the user's own (the command line's
// --registry).
std::vector<DiagnosisStep> diagnoseConnection(const QString& registryFile = {});

// One step as the referee reads it: "5. Logowanie: BŁĄD. …" (no line end).
QString diagnosisLine(const DiagnosisStep& step);
// The steps as the referee reads them, one line each ("5. Logowanie: BŁĄD. …"), after a first
// line that says the outcome: all OK, or which step failed.
QString diagnosisReport(const std::vector<DiagnosisStep>& steps);

// "OK", "FAIL", "skipped", for JSON.
const char* stepResultName(StepResult result);

} // namespace zestawak::settings
