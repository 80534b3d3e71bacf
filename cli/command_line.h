#pragma once

#include "engine/pairing_system.h"
#include "exit_code.h"
#include "report/pairing_layout.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zestawak::cli {

// What an option's value must be; each kind is checked in one place, with one message.
enum class ValueKind {
    None,        // a flag
    Text,        // any text but the empty one
    StartNumber, // an integer
    System,      // a system name, as systemFromCommandLine reads it
    Format,      // text, csv, html or json
    Tournament,  // a position or a name, chosen later against the database's list
};

struct OptionSpec {
    const char* name; // "--system"
    ValueKind kind;
    const char* valueName; // "SYSTEM" in the help; nullptr for a flag
    const char* help;      // its lines in the help, '\n' between them
    bool required = false;
    // A flag that is short for another option with a fixed value ("--json" for "--format json").
    const char* shortFor = nullptr;
    const char* shortForValue = nullptr;
    // A required option that another one makes unneeded ("--compare" for seed's "--system").
    const char* unlessGiven = nullptr;
};

class ParsedArguments;

struct ExitCodeHelp {
    int code;
    const char* meaning;
};

// One command as the command line knows it: its names, its options and its help page.
struct CommandSpec {
    const char* english = nullptr;   // the name in messages: "seed"
    std::vector<const char*> polish; // "rozstaw"; the first one is shown first
    bool forReferee = false;         // listed first in the top-level help
    // The runner chooses --tournament's tournament in the database's list before the command's
    // work begins (runStoreCommand). Off for a command that chooses it itself inside the unit
    // of work it reads the round in (seed, show: one snapshot), or that chooses none.
    bool onTournament = false;
    const char* summary = nullptr; // one line
    const char* example = nullptr; // one line on the demo, for the top-level help; or none
    std::vector<OptionSpec> options;
    const char* positional = nullptr; // "[PLIK|-]", or nullptr when the command takes none
    bool positionalMany = false;      // any number of them (a verb and its numbers)
    const char* description = nullptr;
    std::vector<const char*> examples;
    std::vector<ExitCodeHelp> exitCodes; // ascending
    ExitCode (*run)(const ParsedArguments& arguments) = nullptr;
};

// The arguments of one command line after the parser checked them against its CommandSpec.
class ParsedArguments {
public:
    const CommandSpec* command = nullptr; // whose arguments these are
    // The command's name as the referee typed it, in the table's spelling ("pokaż", "pokaz",
    // "show"): every line the command prints names it so (spokenName()).
    QString typedName;
    bool help = false;
    QStringList positional;

    bool has(const char* option) const { return values_.count(option) != 0; }
    // The option's value as given (empty when it is absent or a flag).
    QString value(const char* option) const;
    std::optional<std::int32_t> startNumber(const char* option) const;
    std::optional<engine::PairingSystem> system(const char* option) const;
    report::OutputFormat format(report::OutputFormat absent = report::OutputFormat::Text) const;

    void set(const std::string& option, const QString& value) { values_[option] = value; }

private:
    std::map<std::string, QString> values_;
};

// A usage error: what is wrong, on one line (with a suggestion when one is close), and
// possibly a second line; the command's name and the pointer to its help are added when it
// is printed.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Checks the arguments after the command's name against the command's options: "--opt value"
// and "--opt=value" in any order, "--" ends the options, "-h" or "--help" asks for the help.
// `allOptions` are the options of every command, to tell an option this command does not take
// from an unknown one. Throws UsageError.
ParsedArguments parseArguments(const QStringList& args, const CommandSpec& command,
                               const std::vector<const CommandSpec*>& allCommands);

// Prints a usage error in its one shape (at most three lines on standard error) and returns
// the usage exit code. `command` is empty for the program itself.
ExitCode reportUsageError(const QString& command, const QString& message);

// The closest of `candidates` to `typed` when it is close enough to be a likely misspelling
// (case and Polish letters are not significant); empty otherwise.
QString closestName(const QString& typed, const QStringList& candidates);

// The table's name of `command` that `typed` spells ("Pokaż" is "pokaż", "POKAZ" is "pokaz");
// the English name when it spells none of the Polish ones.
QString spokenCommandName(const CommandSpec& command, const QString& typed);

// The command's name as typed (its English name when none was recorded).
QString spokenName(const ParsedArguments& arguments);

// "zestawak-cli " and the command's name as typed: the prefix of its error lines and its hints.
QString spokenProgram(const ParsedArguments& arguments);

// Another command's name in the language the referee typed this one's: English after English,
// without Polish letters after a name typed without them ("pokaz" → "cofnij", "show" → "undo").
QString spokenNameOf(const CommandSpec& other, const ParsedArguments& arguments);
// The same after `typed`, a name of `typedCommand`.
QString spokenNameOf(const CommandSpec& other, const CommandSpec& typedCommand,
                     const QString& typed);

// An outside value (an argument, a tournament's name) as a message quotes it: through
// echo::echoed, controls replaced and a long one cut.
QString echoedText(const QString& value);

// Lower case without the Polish diacritics: "Łódź" is "lodz".
QString foldedName(const QString& name);

// The help page of one command: "Użycie:", the description, "Opcje:", "Przykłady:" and
// "Kody wyjścia:".
QString commandHelp(const CommandSpec& command);

} // namespace zestawak::cli
