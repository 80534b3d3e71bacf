/*
 * Turns the words of a command line into ParsedArguments, and builds usage errors and help pages,
 * all driven by the command's CommandSpec. parseArguments looks each option up in the table,
 * checks its value and stores it under one key; the typed getters later convert that text again,
 * relying on the check. A mistake is thrown as UsageError, with closestName adding a suggestion
 * when a known name is near. The spoken-name functions keep messages in the language and spelling
 * the user typed, and foldedName is the common ground for comparing names without case or
 * diacritics.
 */
#include "command_line.h"

#include "echo/echoed.h"
#include "messages.h"
#include "system_names.h"

#include <QTextStream>
#include <algorithm>

namespace zestawak::cli {

namespace {

// The column where option texts start in the help page, and the indent of their further lines.
constexpr qsizetype kHelpColumn = 24;

// Optimal string alignment distance: a swap of two neighbours ("sytsem") counts as one edit.
qsizetype editDistance(const QString& a, const QString& b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b, hence one
    // extra row and column for the empty prefix.
    std::vector<std::vector<qsizetype>> d(static_cast<std::size_t>(a.size() + 1),
                                          std::vector<qsizetype>(b.size() + 1));
    for (qsizetype i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (qsizetype j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The cheapest of dropping a character of a, inserting one of b, or replacing one,
            // which is free when they match.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Both indices must exceed 1, since the swap reads two characters back. For "sytsem"
            // and "system" at i = j = 4 the pairs "ts" and "st" cross, so the cell becomes d[2][2]
            // + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// Matches the exact spelling, case included. The pointer leads into command.options, so it is
// valid as long as that vector is unchanged.
const OptionSpec* findOption(const CommandSpec& command, const QString& name) {
    for (const OptionSpec& option : command.options) {
        if (name == QLatin1String(option.name)) {
            return &option;
        }
    }
    return nullptr;
}

bool takenByAnother(const QString& name, const std::vector<const CommandSpec*>& allCommands) {
    return std::any_of(allCommands.begin(), allCommands.end(), [&](const CommandSpec* other) {
        return findOption(*other, name) != nullptr;
    });
}

QString quoted(const QString& text) {
    return QLatin1Char('\'') + echoedText(text) + QLatin1Char('\'');
}

// "--help" is added by hand because the parser handles it itself, without the command's table.
QString unknownOption(const QString& name, const CommandSpec& command) {
    QStringList names{QStringLiteral("--help")};
    for (const OptionSpec& option : command.options) {
        names << QString::fromLatin1(option.name);
    }
    const QString close = closestName(name, names);
    return unknownOptionMessage(quoted(name), close.isEmpty() ? QString() : quoted(close));
}

// A name the value must be one of, as "nieznany system 'x'; czy chodziło o 'y'?", or with the
// choices when none is close.
QString unknownName(const char* what, const QString& value, const QStringList& spellings,
                    const QString& choices) {
    const QString close = closestName(value, spellings);
    return QString::fromUtf8(what) + QLatin1Char(' ') + quoted(value) +
           (close.isEmpty() ? QStringLiteral(" (%1)").arg(choices)
                            : didYouMeanPhrase(quoted(close)));
}

// Returns quietly when the value fits its kind and throws UsageError otherwise. The getters of
// ParsedArguments count on this having run.
void checkValue(const OptionSpec& option, const QString& value) {
    switch (option.kind) {
    case ValueKind::StartNumber: {
        bool isNumber = false;
        (void)value.toInt(&isNumber);
        // toInt reports failure for text that is not an integer and for one that overflows int;
        // zero and negative numbers pass.
        if (!isNumber) {
            throw UsageError(numberExpectedMessage(QString::fromLatin1(option.name),
                                                   QString::fromUtf8(option.valueName),
                                                   quoted(value)));
        }
        return;
    }
    case ValueKind::System:
        if (!systemFromCommandLine(value)) {
            throw UsageError(
                unknownName(kUnknownSystemWords, value, systemSpellings(), systemChoices()));
        }
        return;
    // outputFormatFromName decides what is valid; the list below serves the suggestion, so a new
    // format has to be added there as well.
    case ValueKind::Format:
        if (!report::outputFormatFromName(value)) {
            throw UsageError(unknownName(kUnknownFormatWords, value,
                                         {QStringLiteral("text"), QStringLiteral("csv"),
                                          QStringLiteral("html"), QStringLiteral("json")},
                                         QString::fromUtf8(kFormatChoices)));
        }
        return;
    // Nothing to check here: the parser has already refused an empty value, and a tournament needs
    // the database's list.
    case ValueKind::None:
    case ValueKind::Text:
    case ValueKind::Tournament:
        return;
    }
}

QString optionLine(const OptionSpec& option) {
    QString name = QString::fromLatin1(option.name);
    if (option.valueName != nullptr) {
        name += QLatin1Char(' ') + QString::fromUtf8(option.valueName);
    }
    return name;
}

} // namespace

QString ParsedArguments::value(const char* option) const {
    const auto found = values_.find(option);
    return found == values_.end() ? QString() : found->second;
}

// toInt would turn bad text into 0, so this should be asked of options declared as StartNumber,
// whose text checkValue has tested.
std::optional<std::int32_t> ParsedArguments::startNumber(const char* option) const {
    if (!has(option)) {
        return std::nullopt;
    }
    return value(option).toInt();
}

std::optional<engine::PairingSystem> ParsedArguments::system(const char* option) const {
    return has(option) ? systemFromCommandLine(value(option)) : std::nullopt;
}

// A short form such as "--json" for "--format json" is found here too, because the parser stores
// it under "--format".
report::OutputFormat ParsedArguments::format(report::OutputFormat absent) const {
    return has("--format") ? report::outputFormatFromName(value("--format")).value_or(absent)
                           : absent;
}

QString foldedName(const QString& name) {
    QString folded;
    for (const QChar c : name.normalized(QString::NormalizationForm_D).toCaseFolded()) {
        // Decomposition has split a letter like "ó" into "o" and a combining accent; skipping the
        // accent leaves the base letter, so "Żółw" becomes "zolw".
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        // The one Polish letter that does not decompose.
        folded += c == QChar(0x0142) ? QChar(u'l') : c;
    }
    return folded;
}

QString echoedText(const QString& value) {
    return QString::fromStdString(echo::echoed(value.toStdString()));
}

QString closestName(const QString& typed, const QStringList& candidates) {
    const QString folded = foldedName(typed);
    // One edit in a short name, two in a longer one: more would suggest unrelated names.
    const qsizetype allowed = folded.size() >= 7 ? 2 : 1;
    QString best;
    // Starts one past the limit, so a candidate must be within it to win, and an empty result
    // means none was. The strict comparison keeps the earlier of two equally close candidates.
    // "jsno" has four letters and is allowed one edit, which the swap to "json" just uses.
    qsizetype bestDistance = allowed + 1;
    for (const QString& candidate : candidates) {
        const qsizetype distance = editDistance(folded, foldedName(candidate));
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Works in three passes: a search for help, then the options and positional arguments in order,
// then the rules that need the whole line, such as required options.
ParsedArguments parseArguments(const QStringList& args, const CommandSpec& command,
                               const std::vector<const CommandSpec*>& allCommands) {
    ParsedArguments parsed;
    // Kept as a pointer, so the CommandSpec must outlive the result.
    parsed.command = &command;
    // Help is asked for wherever it stands, even beside a mistake.
    for (const QString& arg : args) {
        // After "--" a "--help" is an ordinary argument, so the search stops there.
        if (arg == QLatin1String("--")) {
            break;
        }
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            // The rest stays unparsed and unchecked, so a caller must test help before it reads
            // options.
            parsed.help = true;
            return parsed;
        }
    }
    std::map<std::string, QString> given; // each option's value key, and how it was spelt
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" counts as positional, and so does everything after "--", even when it starts
        // with a dash.
        if (optionsEnded || arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
            parsed.positional << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Splits at the first "=", so "--output=a=b" gives the value "a=b". An argument with a
        // single dash is not split but looked up whole.
        const qsizetype equals = arg.startsWith(QLatin1String("--")) ? arg.indexOf('=') : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const OptionSpec* option = findOption(command, name);
        if (option == nullptr) {
            // The command's own table has already failed to match, so a hit here means the option
            // belongs to a different command and deserves that message instead of a spelling
            // suggestion.
            if (takenByAnother(name, allCommands)) {
                throw UsageError(
                    otherCommandsOptionMessage(QString::fromLatin1(command.english), quoted(name)));
            }
            throw UsageError(unknownOption(name, command));
        }
        QString value;
        if (option->kind == ValueKind::None) {
            if (equals >= 0) {
                throw UsageError(flagWithValueMessage(quoted(name)));
            }
        } else {
            // A separate value may start with one dash, so a negative number works, but not with
            // two: "--output --json" is a missing value. The attached form "--output=--json"
            // accepts it.
            if (equals >= 0) {
                value = arg.mid(equals + 1);
            } else if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) {
                value = args[++i];
            }
            // Covers both an option at the end of the line and an empty "--output=".
            if (value.isEmpty()) {
                throw UsageError(
                    valueMissingMessage(quoted(name), QString::fromUtf8(option->valueName)));
            }
            checkValue(*option, value);
        }
        // A short form and its full option share one key, so "--json --format=csv" collides here.
        // The map remembers "--json" as the earlier spelling, and since it differs from "--format"
        // the message names both.
        const char* key = option->shortFor != nullptr ? option->shortFor : option->name;
        if (const auto earlier = given.find(key); earlier != given.end()) {
            throw UsageError(earlier->second == name
                                 ? optionTwiceMessage(quoted(name))
                                 : sameChoiceTwiceMessage(quoted(earlier->second), quoted(name)));
        }
        given[key] = name;
        // The fixed value of a short form comes straight from the table and skips checkValue, so
        // the table must hold one that the getters can read.
        parsed.set(key, option->shortFor != nullptr ? QString::fromLatin1(option->shortForValue)
                                                    : value);
    }
    // When many are allowed the limit is their own number, so the test below cannot fail.
    const qsizetype allowedPositional = command.positional == nullptr ? 0
                                        : command.positionalMany      ? parsed.positional.size()
                                                                      : 1;
    if (parsed.positional.size() > allowedPositional) {
        // The index of the first argument too many equals the limit: with one allowed, "a b"
        // complains about "b".
        throw UsageError(unexpectedArgumentMessage(quoted(parsed.positional[allowedPositional])));
    }
    // Runs after the loop because the option, or the one that makes it unneeded, may stand
    // anywhere on the line.
    for (const OptionSpec& option : command.options) {
        if (option.required && !parsed.has(option.name) &&
            (option.unlessGiven == nullptr || !parsed.has(option.unlessGiven))) {
            throw UsageError(requiredOptionMessage(QString::fromLatin1(option.name),
                                                   QString::fromUtf8(option.valueName)) +
                             (option.kind == ValueKind::System
                                  ? QStringLiteral(" (%1)").arg(systemChoices())
                                  : QString()));
        }
    }
    return parsed;
}

// The first pass keeps Polish letters and ignores case; it must precede the folded one, which
// would match the same names but strip their letters. The second catches names typed without some
// letters: "pokąz" also gives "pokaz".
QString spokenCommandName(const CommandSpec& command, const QString& typed) {
    for (const char* polish : command.polish) {
        const QString name = QString::fromUtf8(polish);
        if (typed.compare(name, Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    for (const char* polish : command.polish) {
        if (foldedName(typed) == foldedName(QString::fromUtf8(polish))) {
            return foldedName(QString::fromUtf8(polish));
        }
    }
    return QString::fromLatin1(command.english);
}

// Empty when nothing was typed and no command is set.
QString spokenName(const ParsedArguments& arguments) {
    return arguments.typedName.isEmpty() && arguments.command != nullptr
               ? QString::fromLatin1(arguments.command->english)
               : arguments.typedName;
}

QString spokenProgram(const ParsedArguments& arguments) {
    return QStringLiteral("zestawak-cli ") + spokenName(arguments);
}

QString spokenNameOf(const CommandSpec& other, const ParsedArguments& arguments) {
    return arguments.command == nullptr
               ? QString::fromLatin1(other.english)
               : spokenNameOf(other, *arguments.command, arguments.typedName);
}

QString spokenNameOf(const CommandSpec& other, const CommandSpec& typedCommand,
                     const QString& typed) {
    // The comparison is case-sensitive, so typed should already be in the table's spelling, as
    // spokenCommandName returns it. The last test also guards front() below.
    if (typed.isEmpty() || typed == QString::fromLatin1(typedCommand.english) ||
        other.polish.empty()) {
        return QString::fromLatin1(other.english);
    }
    const QString polish = QString::fromUtf8(other.polish.front());
    // A typed name that has no Polish letters in the first place counts as well: after "cofnij",
    // "pokaż" is given as "pokaz".
    const bool withoutLetters =
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; });
    return withoutLetters ? foldedName(polish) : polish;
}

// Returns the exit code so that a caller can print the error and leave in one statement.
ExitCode reportUsageError(const QString& command, const QString& message) {
    QTextStream err(stderr);
    const QString program = QStringLiteral("zestawak-cli");
    const QString name = command.isEmpty() ? program : program + QLatin1Char(' ') + command;
    err << name << ": " << message << '\n'
        << kHelpPointerWords
        << (command.isEmpty() ? program + QStringLiteral(" --help")
                              : name + QStringLiteral(" --help"))
        << '\n';
    return ExitCode::Usage;
}

QString commandHelp(const CommandSpec& command) {
    QString usage = QString::fromUtf8(kUsageHeading);
    QStringList names;
    for (const char* polish : command.polish) {
        names << QString::fromUtf8(polish);
    }
    names << QString::fromLatin1(command.english);
    usage += names.join(QLatin1Char('|'));
    // The usage line wraps under the command's name.
    const qsizetype indent = usage.size() + 1;
    // Where the current line begins within usage, so that the width is measured per line and not
    // over the whole text.
    qsizetype lineStart = 0;
    auto append = [&](const QString& word) {
        // Counts the line so far, a space and the word against 92 columns. Words are not split, so
        // a very long one may still stick out. After an opening of 30 characters a wrapped line
        // gets 30 spaces plus the one before the word, which lines it up with the first option.
        if (usage.size() - lineStart + 1 + word.size() > 92) {
            usage += QLatin1Char('\n');
            lineStart = usage.size();
            usage += QString(indent - 1, QLatin1Char(' '));
        }
        usage += QLatin1Char(' ') + word;
    };
    for (const OptionSpec& option : command.options) {
        // A required option with an alternative is shown as a choice in parentheses; below, other
        // required ones stand bare and optional ones get square brackets.
        if (option.required && option.unlessGiven != nullptr) {
            append(QStringLiteral("(%1 | %2)")
                       .arg(optionLine(option), QString::fromLatin1(option.unlessGiven)));
            continue;
        }
        append(option.required ? optionLine(option)
                               : QLatin1Char('[') + optionLine(option) + QLatin1Char(']'));
    }
    if (command.positional != nullptr) {
        append(QString::fromUtf8(command.positional));
    }

    QString help = usage + QStringLiteral("\n\n") + QString::fromUtf8(command.description) +
                   QStringLiteral("\n\n") + QString::fromUtf8(kOptionsHeading) + QLatin1Char('\n');
    auto appendOption = [&](const QString& first, const QString& text) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        QString line = QStringLiteral("  ") + first;
        // At least two spaces must separate name and text: with the indent of two, a name of 20
        // characters still fits before column 24, and a longer one pushes its text to the next
        // line.
        line = line.size() + 2 > kHelpColumn
                   ? line + QStringLiteral("\n") + QString(kHelpColumn, QLatin1Char(' '))
                   : line.leftJustified(kHelpColumn);
        // front() is valid even for an empty text, since split then gives a list of one empty
        // string.
        help += line + lines.front() + QLatin1Char('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            help += QString(kHelpColumn, QLatin1Char(' ')) + lines[i] + QLatin1Char('\n');
        }
    };
    for (const OptionSpec& option : command.options) {
        // The systems' spellings come from their table, not from a copy here.
        appendOption(optionLine(option), option.kind == ValueKind::System
                                             ? systemOptionHelp(0).trimmed()
                                             : QString::fromUtf8(option.help));
    }
    // These two are handled by the parser itself, so they are added to each page by hand.
    appendOption(QStringLiteral("-h, --help"), QString::fromUtf8(kHelpOptionHelp));
    appendOption(QStringLiteral("--"), QString::fromUtf8(kEndOfOptionsHelp));
    help += QLatin1Char('\n') + QString::fromUtf8(kExamplesHeading) + QLatin1Char('\n');
    for (const char* example : command.examples) {
        help += QStringLiteral("  ") + QString::fromUtf8(example) + QLatin1Char('\n');
    }
    help += QLatin1Char('\n') + QString::fromUtf8(kExitCodesHeading) + QLatin1Char('\n');
    // Printed in the table's order; nothing is sorted here.
    for (const ExitCodeHelp& exit : command.exitCodes) {
        help += QStringLiteral("  %1  ").arg(exit.code) + QString::fromUtf8(exit.meaning) +
                QLatin1Char('\n');
    }
    return help;
}

} // namespace zestawak::cli
