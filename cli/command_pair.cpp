#include "commands.h"
#include "engine/bye_and_starts.h"
#include "engine/bye_choice.h"
#include "engine/no_pairing_explanation.h"
#include "engine/pairing.h"
#include "engine/standings_order.h"
#include "no_pairing_report.h"
#include "pairing_output.h"
#include "round_state_json.h"
#include "seeding/seeding.h"
#include "system_names.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace zestawak::cli {

namespace {

// %1: the systems' lines (systemOptionHelp).
constexpr const char* kUsage =
    "użycie: zestawak-cli pair --system SYSTEM [--bye NR] [--json] [PLIK|-]\n"
    "\n"
    "Rozstawia rundę zapisaną w PLIKU JSON (ze standardowego wejścia, gdy PLIK to - albo go\n"
    "nie podano) jednym systemem, ustala, kto zaczyna przy każdym stole, i wypisuje\n"
    "rozstawienie.\n"
    "\n"
    "opcje:\n"
    "  --system SYSTEM  %1"
    "  --bye NR         aktywny gracz o tym numerze startowym pauzuje w nieparzystej rundzie\n"
    "                   zamiast gracza wybranego regułą pauzy\n"
    "  --json           rozstawienie jako JSON zamiast tabeli\n"
    "  -h, --help       ten opis\n"
    "\n"
    "Gdy rozstawienia nie ma, mówi dlaczego i jaki system albo który pauzujący gracz by je dał.\n"
    "\n"
    "kody wyjścia: 0 rozstawiono, 3 nie znaleziono rozstawienia, 1 błędne dane (także gracz\n"
    "z --bye, który nie może pauzować), 2 błędne wywołanie\n";

QByteArray usage() {
    return QString::fromUtf8(kUsage).arg(systemOptionHelp(19)).toUtf8();
}

struct PairOptions {
    engine::PairingSystem system = engine::PairingSystem::Swiss;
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
        const QStringList unknown = parser.unknownOptionNames();
        throw UsageError(unknown.isEmpty()
                             ? std::string("brak wartości po opcji (--system wymaga nazwy "
                                           "systemu, --bye numeru startowego)")
                             : std::string("nieznana opcja '") +
                                   (unknown.front().size() == 1 ? "-" : "--") +
                                   unknown.front().toStdString() + "'");
    }
    if (parser.isSet(helpOption)) {
        return std::nullopt;
    }

    PairOptions options;
    const QStringList systems = parser.values(systemOption);
    if (systems.isEmpty()) {
        throw UsageError("trzeba podać --system");
    }
    if (systems.size() > 1) {
        throw UsageError("--system podano więcej niż raz");
    }
    const std::optional<engine::PairingSystem> system = systemFromCommandLine(systems.front());
    if (!system) {
        throw UsageError("nieznany system '" + systems.front().toStdString() + "' (" +
                         systemChoices().toStdString() + ")");
    }
    options.system = *system;
    options.json = parser.isSet(jsonOption);
    const QStringList byes = parser.values(byeOption);
    if (byes.size() > 1) {
        throw UsageError("--bye podano więcej niż raz");
    }
    if (!byes.isEmpty()) {
        bool isNumber = false;
        options.byeStartNr = byes.front().toInt(&isNumber);
        if (!isNumber) {
            throw UsageError("--bye wymaga numeru startowego, podano '" +
                             byes.front().toStdString() + "'");
        }
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        throw UsageError("najwyżej jeden plik wejściowy, podano: " +
                         files.join(QStringLiteral(", ")).toStdString());
    }
    options.file = files.isEmpty() ? QStringLiteral("-") : files.front();
    return options;
}

// Standard input as it is, to its end: binary on Windows too, where text mode would take CR
// bytes and a Ctrl+Z away (and Qt's file reading stumbles on the end of a pipe).
std::optional<QByteArray> readStandardInput() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    QByteArray bytes;
    std::array<char, 65536> buffer{};
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), stdin)) > 0) {
        bytes.append(buffer.data(), static_cast<qsizetype>(count));
    }
    if (std::ferror(stdin)) {
        return std::nullopt;
    }
    return bytes;
}

// Throws std::runtime_error naming the file when it cannot be read.
QByteArray readInput(const QString& file) {
    if (file == QLatin1String("-")) {
        if (std::optional<QByteArray> bytes = readStandardInput()) {
            return *bytes;
        }
        throw std::runtime_error("nie da się odczytać pliku -: " +
                                 std::string(std::strerror(errno)));
    }
    QFile input(file);
    QByteArray bytes;
    const bool opened = input.open(QIODevice::ReadOnly);
    if (opened) {
        bytes = input.readAll();
    }
    if (!opened || input.error() != QFileDevice::NoError) {
        const std::string reason =
            !QFile::exists(file) ? "nie ma takiego pliku" : input.errorString().toStdString();
        throw std::runtime_error("nie da się odczytać pliku " + file.toStdString() + ": " + reason);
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
        err << "zestawak-cli pair: " << error.what() << "\n\n" << usage();
        return ExitCode::Usage;
    }
    if (!options) {
        return writeStdout(usage()) ? ExitCode::Ok : ExitCode::Failure;
    }

    engine::RoundState state;
    try {
        state = readRoundState(readInput(options->file), sourceName(options->file));
    } catch (const std::runtime_error& error) {
        err << "zestawak-cli pair: " << error.what() << '\n';
        return ExitCode::Failure;
    }
    if (state.standings.empty()) {
        err << "zestawak-cli pair: " << sourceName(options->file)
            << ": players: lista graczy jest pusta, nie ma kogo rozstawić\n";
        return ExitCode::Failure;
    }

    engine::sortIntoStandingsOrder(state.standings);
    engine::sortByRoundThenTable(state.earlierGames);
    engine::UpdateStartStats(state);
    if (options->byeStartNr) {
        const auto choice = engine::resolveByeChoice(state, *options->byeStartNr);
        if (const auto* problem = std::get_if<engine::ByeChoiceProblem>(&choice)) {
            err << "zestawak-cli pair: "
                << QString::fromStdString(
                       seeding::byeRefusalMessage(*problem, *options->byeStartNr))
                << '\n';
            return ExitCode::Failure;
        }
        state.chosenByeRef = std::get<std::int32_t>(choice);
    }
    const engine::RoundState round = state;
    engine::Pairing pairing = engine::pairRound(state, options->system);
    QByteArray output;
    if (!pairing.empty()) {
        engine::AssignStarts(state, pairing);
        output = pairingOutput(options->system, pairing, rosterOf(state.standings),
                               options->json ? OutputFormat::Json : OutputFormat::Text);
    } else {
        const engine::NoPairingExplanation explanation =
            engine::explainNoPairing(round, options->system);
        QStringList kept;
        if (options->file != QLatin1String("-")) {
            kept << options->file;
        }
        output = options->json ? noPairingJson(options->system, explanation)
                               : noPairingText(options->system, round, explanation,
                                               {QStringLiteral("zestawak-cli pair"), kept});
    }
    if (!writeStdout(output)) {
        err << "zestawak-cli pair: nie da się wypisać rozstawienia na standardowe wyjście\n";
        return ExitCode::Failure;
    }
    return pairing.empty() ? ExitCode::NoPairing : ExitCode::Ok;
}

} // namespace zestawak::cli
