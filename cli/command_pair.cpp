#include "commands.h"
#include "engine/bye_and_starts.h"
#include "engine/bye_choice.h"
#include "engine/no_pairing_explanation.h"
#include "engine/pairing.h"
#include "engine/standings_order.h"
#include "no_pairing_report.h"
#include "pairing_table.h"
#include "round_state_json.h"
#include "seeding/seeding.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace zestawak::cli {

namespace {

constexpr const char* kUsage =
    "usage: zestawak-cli pair --system swiss|halves|dubov|danish [--bye START_NR] [--json] "
    "[FILE|-]\n"
    "\n"
    "Pairs the round state in FILE (standard input when FILE is - or missing) by one system,\n"
    "decides who starts at each table and prints the pairing.\n"
    "\n"
    "options:\n"
    "  --system NAME  swiss, halves, dubov or danish\n"
    "  --bye START_NR the active player with this start number sits out an odd round instead\n"
    "                 of the bye rule's choice\n"
    "  --json         print the pairing as JSON instead of a table\n"
    "  -h, --help     show this text\n"
    "\n"
    "With no pairing it says why, and which system or bye player would pair the round.\n"
    "\n"
    "exit codes: 0 a pairing, 3 no pairing found, 1 invalid input (also a --bye player who\n"
    "cannot sit out the round), 2 usage error\n";

struct PairOptions {
    PairingSystem system = PairingSystem::Swiss;
    bool json = false;
    std::optional<std::int32_t> byeStartNr;
    QString file; // "-" for standard input
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the arguments asked for: options, or nullopt for a request for help.
// Throws UsageError.
std::optional<PairOptions> parseArguments(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption systemOption(QStringLiteral("system"), QString(),
                                          QStringLiteral("NAME"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption byeOption(QStringLiteral("bye"), QString(),
                                       QStringLiteral("START_NR"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({systemOption, jsonOption, byeOption, helpOption});
    if (!parser.parse(args)) {
        throw UsageError(parser.errorText().toStdString());
    }
    if (parser.isSet(helpOption)) {
        return std::nullopt;
    }

    PairOptions options;
    const QStringList systems = parser.values(systemOption);
    if (systems.isEmpty()) {
        throw UsageError("--system is required");
    }
    if (systems.size() > 1) {
        throw UsageError("--system is given more than once");
    }
    const std::optional<PairingSystem> system = systemFromName(systems.front().toStdString());
    if (!system) {
        throw UsageError("unknown system '" + systems.front().toStdString() +
                         "' (expected swiss, halves, dubov or danish)");
    }
    options.system = *system;
    options.json = parser.isSet(jsonOption);
    const QStringList byes = parser.values(byeOption);
    if (byes.size() > 1) {
        throw UsageError("--bye is given more than once");
    }
    if (!byes.isEmpty()) {
        bool isNumber = false;
        options.byeStartNr = byes.front().toInt(&isNumber);
        if (!isNumber) {
            throw UsageError("--bye needs a start number, got '" + byes.front().toStdString() +
                             "'");
        }
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        throw UsageError("one input file at most, got " +
                         files.join(QStringLiteral(", ")).toStdString());
    }
    options.file = files.isEmpty() ? QStringLiteral("-") : files.front();
    return options;
}

// Throws std::runtime_error naming the file when it cannot be read.
QByteArray readInput(const QString& file) {
    QFile input;
    bool opened = false;
    if (file == QLatin1String("-")) {
        opened = input.open(stdin, QIODevice::ReadOnly);
    } else {
        input.setFileName(file);
        opened = input.open(QIODevice::ReadOnly);
    }
    QByteArray bytes;
    if (opened) {
        bytes = input.readAll();
    }
    if (!opened || input.error() != QFileDevice::NoError) {
        throw std::runtime_error("cannot read " + file.toStdString() + ": " +
                                 input.errorString().toStdString());
    }
    return bytes;
}

QString sourceName(const QString& file) {
    return file == QLatin1String("-") ? QStringLiteral("<stdin>") : file;
}

bool writeStdout(const QByteArray& bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
}

} // namespace

ExitCode runPair(const QStringList& args) {
    QTextStream err(stderr);
    std::optional<PairOptions> options;
    try {
        options = parseArguments(args);
    } catch (const UsageError& error) {
        err << "zestawak-cli pair: " << error.what() << "\n\n" << kUsage;
        return ExitCode::Usage;
    }
    if (!options) {
        return writeStdout(kUsage) ? ExitCode::Ok : ExitCode::Failure;
    }

    RoundState state;
    try {
        state = readRoundState(readInput(options->file), sourceName(options->file));
    } catch (const std::runtime_error& error) {
        err << "zestawak-cli pair: " << error.what() << '\n';
        return ExitCode::Failure;
    }
    if (state.standings.empty()) {
        err << "zestawak-cli pair: " << sourceName(options->file)
            << ": players: the list is empty, there is no one to pair\n";
        return ExitCode::Failure;
    }

    sortIntoStandingsOrder(state.standings);
    sortByRoundThenTable(state.earlierGames);
    UpdateStartStats(state);
    if (options->byeStartNr) {
        const auto choice = resolveByeChoice(state, *options->byeStartNr);
        if (const auto* problem = std::get_if<ByeChoiceProblem>(&choice)) {
            err << "zestawak-cli pair: "
                << QString::fromStdString(app::byeRefusalMessage(*problem, *options->byeStartNr))
                << '\n';
            return ExitCode::Failure;
        }
        state.chosenByeRef = std::get<std::int32_t>(choice);
    }
    const RoundState round = state;
    Pairing pairing = pairRound(state, options->system);
    QByteArray output;
    if (!pairing.empty()) {
        AssignStarts(state, pairing);
        output = options->json ? writePairing(options->system, pairing)
                               : pairingTable(options->system, pairing);
    } else {
        const NoPairingExplanation explanation = explainNoPairing(round, options->system);
        QStringList kept;
        if (options->file != QLatin1String("-")) {
            kept << options->file;
        }
        output = options->json ? noPairingJson(options->system, explanation)
                               : noPairingText(options->system, round, explanation,
                                               {QStringLiteral("zestawak-cli pair"), kept});
    }
    if (!writeStdout(output)) {
        err << "zestawak-cli pair: cannot write the pairing to standard output\n";
        return ExitCode::Failure;
    }
    return pairing.empty() ? ExitCode::NoPairing : ExitCode::Ok;
}

} // namespace zestawak::cli
