/*
 * Pairs one round from a round state read from a file or standard input and writes the result to
 * standard output. The state is sorted, given its start statistics and the chosen bye, then copied
 * before pairing, so that a failed pairing can be explained from the round as it stood. When
 * tables are found, starts are assigned first, fixed tables applied next and the layout is printed
 * last. When none are found, an explanation takes the table's place. Notes and errors go to
 * standard error, so standard output carries just the result.
 */
#include "commands.h"
#include "engine/blocking_avoid_lists.h"
#include "engine/bye_and_starts.h"
#include "engine/bye_choice.h"
#include "engine/fixed_tables.h"
#include "engine/no_pairing_explanation.h"
#include "engine/pairing.h"
#include "engine/standings_order.h"
#include "messages.h"
#include "pairing_output.h"
#include "report/avoid_report.h"
#include "report/no_pairing_report.h"
#include "report/shell_word.h"
#include "round_state_json.h"
#include "seeding/seeding.h"
#include "settings/messages.h"
#include "termination/termination_watchdog.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <QFile>
#include <QTextStream>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace zestawak::cli {

namespace {

// Fills the decisions field of a DecidedPairing when --why was not given; in that case
// pairingOutput gets a null pointer instead of that struct.
const engine::PairingDecisions kNoDecisions{};

struct PairOptions {
    engine::PairingSystem system = engine::PairingSystem::Swiss;
    bool json = false;
    bool why = false;
    std::optional<std::int32_t> byeStartNr;
    QString file; // "-" for standard input
};

// Standard input as it is, to its end: binary on Windows too, where text mode would take CR
// bytes and a Ctrl+Z away (and Qt's file reading stumbles on the end of a pipe).
std::optional<QByteArray> readStandardInput() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    QByteArray bytes;
    std::array<char, 65536> buffer{};
    std::size_t count = 0;
    // fread returns 0 both at the end of input and on an error, so the loop cannot tell them
    // apart; the ferror check after it does. Short reads from a pipe are appended as they come.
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
        const termination::StuckDoing reading(kReadingStandardInputDoing,
                                              kNothingPairedOrWrittenMessage);
        if (std::optional<QByteArray> bytes = readStandardInput()) {
            return *bytes;
        }
        // errno is read here, after the failed fread, so nothing that could overwrite it belongs
        // between the two.
        throw std::runtime_error(unreadableInputMessage("-", settings::systemErrorReason(errno)));
    }
    QFile input(file);
    QByteArray bytes;
    const bool opened = input.open(QIODevice::ReadOnly);
    if (opened) {
        bytes = input.readAll();
    }
    // readAll has no error return: an empty array may be an empty file or a failed read, so the
    // file's error state is checked as well as the opening.
    if (!opened || input.error() != QFileDevice::NoError) {
        throw std::runtime_error(unreadableInputMessage(
            file.toStdString(), settings::fileReadReason(file, input.error())));
    }
    return bytes;
}

// The input's name for messages: "-" becomes "<stdin>", any other name stays as typed.
QString sourceName(const QString& file) {
    return file == QLatin1String("-") ? QStringLiteral("<stdin>") : file;
}

// The flush is part of the result: fwrite may succeed by just filling the buffer, and a full disk
// or closed pipe then shows up at fflush. Empty output counts as written.
bool writeStdout(const QByteArray& bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
}

// When the lists alone keep the round from being paired: which ones, and the way without them.
void reportBlockingLists(const engine::RoundState& round, engine::PairingSystem system,
                         const QStringList& kept, const ParsedArguments& args, QTextStream& err) {
    // These are indexes into round.avoidLists, so the texts below must be taken from this same
    // round.
    const std::vector<std::size_t> blocking = engine::BlockingAvoidLists(round, system);
    if (blocking.empty()) {
        return;
    }
    const report::Roster roster = report::rosterOf(round.standings);
    QStringList texts;
    for (const std::size_t index : blocking) {
        texts << report::avoidListText(roster, round.avoidLists[index]);
    }
    // The suggested command is the program, --system with its value, --ignore-avoid and then the
    // kept arguments, each word from the user passed through shellWord so that a file name with a
    // space can be pasted back as one argument.
    QStringList again{spokenProgram(args), QStringLiteral("--system"),
                      report::shellWord(args.value("--system")), QStringLiteral("--ignore-avoid")};
    for (const QString& argument : kept) {
        again << report::shellWord(argument);
    }
    err << report::blockingAvoidListsMessage(texts, again.join(' ')) << '\n';
}

} // namespace

ExitCode runPair(const ParsedArguments& args) {
    QTextStream err(stderr);
    const QString program = spokenProgram(args);
    // Without --system the round is paired as Swiss, and without a file name standard input is
    // read.
    const PairOptions options{
        .system = args.system("--system").value_or(engine::PairingSystem::Swiss),
        .json = args.has("--json"),
        .why = args.has("--why"),
        .byeStartNr = args.startNumber("--bye"),
        .file = args.positional.isEmpty() ? QStringLiteral("-") : args.positional.front()};

    engine::RoundState state;
    try {
        state = readRoundState(readInput(options.file), sourceName(options.file));
    } catch (const std::runtime_error& error) {
        err << program << ": " << error.what() << '\n';
        return ExitCode::Failure;
    }
    if (state.standings.empty()) {
        err << program << ": " << sourceName(options.file) << ": " << kNoPlayersInFileMessage
            << '\n';
        return ExitCode::Failure;
    }

    // Comes before the copy taken below, so the pairing, the explanation and the blocking-list
    // report all work from the same lists.
    if (args.has("--ignore-avoid")) {
        state = engine::WithoutAvoidLists(std::move(state));
    }
    // Standings and earlier games are put in order before the bye is resolved and the round
    // paired, so those steps do not depend on the order used in the input.
    engine::sortIntoStandingsOrder(state.standings);
    engine::sortByRoundThenTable(state.earlierGames);
    engine::UpdateStartStats(state);
    if (options.byeStartNr) {
        // The referee names the bye by start number, while the state stores a reference. The
        // result holds either a problem, which ends the command before any pairing, or that
        // reference.
        const auto choice = engine::resolveByeChoice(state, *options.byeStartNr);
        if (const auto* problem = std::get_if<engine::ByeChoiceProblem>(&choice)) {
            err << program << ": "
                << QString::fromStdString(seeding::byeRefusalMessage(*problem, *options.byeStartNr))
                << '\n';
            return ExitCode::Failure;
        }
        state.chosenByeRef = std::get<std::int32_t>(choice);
    }
    // Taken once lists, order, statistics and bye are settled, and before pairRound is given the
    // state. The no-pairing branch explains this copy, so changes made to the state while pairing
    // cannot reach the explanation.
    const engine::RoundState round = state;
    std::optional<engine::PairingDecisions> decisions;
    if (options.why) {
        decisions.emplace();
    }
    // Null unless --why was given. The same record passes through pairRound, AssignStarts and
    // followMovedTables, so it must outlive all three and the output built from it.
    engine::PairingDecisions* record = decisions ? &*decisions : nullptr;
    engine::Pairing pairing = engine::pairRound(state, options.system, record);
    QByteArray output;
    if (!pairing.empty()) {
        engine::AssignStarts(state, pairing, record);
        const report::Roster roster = report::rosterOf(state.standings);
        if (!state.fixedTables.empty()) {
            // A fixed table that could not be honoured does not stop the command: its note goes to
            // standard error and the pairing is still printed.
            for (const engine::FixedTableNote& note : engine::ApplyFixedTables(state, pairing)) {
                err << report::fixedTableLeftOutMessage(roster, note) << '\n';
            }
            // Must follow ApplyFixedTables: the record was filled before the tables moved and has
            // to be matched to the pairing as it now stands.
            if (record != nullptr) {
                seeding::followMovedTables(pairing, *record);
            }
        }
        // The history is built from the earlier games just for --why; otherwise an empty one fills
        // the field.
        const engine::GameHistory history =
            decisions ? engine::GameHistory(state.earlierGames) : engine::GameHistory();
        const report::DecidedPairing decided{.system = options.system,
                                             .pairing = pairing,
                                             .decisions = decisions ? *decisions : kNoDecisions,
                                             .players = roster,
                                             .history = history,
                                             .avoidLists = state.avoidLists};
        output =
            pairingOutput(options.system,
                          report::PairingLayout{.tables = pairing,
                                                .players = roster,
                                                .earlierGames = state.earlierGames,
                                                .avoidLists = report::bindingAvoidLists(state)},
                          options.json ? report::OutputFormat::Json : report::OutputFormat::Text,
                          std::nullopt, decisions ? &decided : nullptr);
    } else {
        const engine::NoPairingExplanation explanation =
            engine::explainNoPairing(round, options.system);
        // Piped input has no name to repeat, so the suggested commands carry a file argument just
        // when one was given.
        QStringList kept;
        if (options.file != QLatin1String("-")) {
            kept << options.file;
        }
        const report::CommandToRepeat repeat{program, kept,
                                             report::spellingOf(args.value("--system")),
                                             report::WhatItWrites::Nothing};
        // The JSON form takes neither the command to repeat nor the roster; suggestions of what to
        // run next appear in the text form.
        output = options.json ? report::noPairingJson(options.system, explanation)
                              : report::noPairingText(options.system, round, explanation, repeat,
                                                      report::rosterOf(round.standings));
        if (!round.avoidLists.empty()) {
            reportBlockingLists(round, options.system, kept, args, err);
        }
    }
    // A failed write outranks the pairing's own result: even a round without a pairing then ends
    // in Failure, not NoPairing.
    if (!writeStdout(output)) {
        err << program << ": " << kStandardOutputFailedMessage << '\n';
        return ExitCode::Failure;
    }
    return pairing.empty() ? ExitCode::NoPairing : ExitCode::Ok;
}

} // namespace zestawak::cli
