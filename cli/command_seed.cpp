#include "command_table.h"
#include "commands.h"
#include "comparison_output.h"
#include "format_option.h"
#include "messages.h"
#include "pairing_output.h"
#include "report/avoid_report.h"
#include "report/no_pairing_report.h"
#include "report/shell_word.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "store/reading_unit.h"
#include "store/round_loader.h"
#include "store_session.h"
#include "stored_round.h"
#include "system_names.h"
#include "terminal_question.h"

#include <algorithm>
#include <map>

namespace zestawak::cli {

namespace {

ExitCode exitCodeOf(seeding::SeedingResult result) {
    switch (result) {
    case seeding::SeedingResult::Seeded:
    case seeding::SeedingResult::Paired:
        return ExitCode::Ok;
    case seeding::SeedingResult::NoPairing:
        return ExitCode::NoPairing;
    case seeding::SeedingResult::ByeRefused:
        return ExitCode::Failure;
    case seeding::SeedingResult::Refused:
    case seeding::SeedingResult::NoPlayers:
    case seeding::SeedingResult::RoundChanged: // the round changed while the referee was asked
        return ExitCode::Refused;
    }
    return ExitCode::Failure;
}

// How the seeding can be taken back, or why it cannot be.
void reportUndo(QTextStream& report, QTextStream& err, const seeding::SeedingOutcome& outcome,
                const ParsedArguments& arguments, const StoreOptions& options) {
    const QString undo = QStringLiteral("zestawak-cli ") +
                         spokenNameOf(*findCommand(QStringLiteral("undo")), arguments);
    if (!outcome.journalNotice.empty()) {
        err << kWarningWords << QString::fromStdString(outcome.journalNotice) << '\n';
    }
    if (!outcome.journalWarning.empty()) {
        err << kWarningWords << QString::fromStdString(outcome.journalWarning) << '\n'
            << notUndoableMessage(undo) << '\n';
        return;
    }
    QStringList words{undo};
    for (const QString& argument : storeArguments(options)) {
        words << report::shellWord(argument);
    }
    report << undoHintMessage(words.join(' ')) << '\n';
}

// The referee's command with its store options, for the suggestions of a no-pairing explanation.
report::CommandToRepeat repeatedSeed(const ParsedArguments& arguments, const StoreOptions& options,
                                     bool dryRun) {
    report::CommandToRepeat repeat{spokenProgram(arguments), storeArguments(options),
                                   report::spellingOf(arguments.value("--system")),
                                   dryRun ? report::WhatItWrites::DryRun
                                          : report::WhatItWrites::Seeding};
    if (dryRun) {
        repeat.keptArguments << QStringLiteral("--dry-run");
    }
    return repeat;
}

// One run of the command: what the referee asked for and where its report goes.
struct SeedRun {
    const ParsedArguments& arguments;
    StoreSession& session;
    const StoreOptions& options;
    QTextStream& out;
    QTextStream& err;
    engine::PairingSystem system;
    bool dryRun = false; // as given: what a suggestion repeats
    bool why = false;    // say each table's decisions after the table
    report::OutputFormat format = report::OutputFormat::Text;
    QString output;
    std::map<std::int32_t, std::string> names;
    std::optional<StoredRound> before; // the round as it stood, for the head and a refusal
    // The round loaded in the same unit of work as the names and `before`; the seeding takes
    // it, so that it attaches only to write.
    std::optional<store::RoundLoad> load;
    // The referee's avoid lists and fixed tables, read with the round.
    std::optional<seeding::RoundWishes> wishes;
};

// The table of a pairing found: to --output's file, or to standard output (also when the file
// cannot be written). `preview`: a dry run's table. `toTerminal`: the table a question is about,
// which the referee must see whatever --output says.
ExitCode reportTable(const SeedRun& run, const seeding::SeedingOutcome& outcome, bool preview,
                     bool toTerminal = false) {
    report::PairingLayout layout{.tables = outcome.pairing,
                                 .players = report::rosterOf(outcome.state.standings, run.names),
                                 .earlierGames = outcome.state.earlierGames};
    layout.head.tournament = run.session.tournamentName;
    layout.head.roundNumber = run.before ? run.before->round.roundNumber : std::nullopt;
    layout.head.printedAt = printedNow();
    layout.head.preview = preview;
    layout.nameColumns = run.session.playerNames ? run.session.playerNames->columns.size() : 0;
    layout.avoidLists = report::bindingAvoidLists(outcome.state);
    std::optional<engine::GameHistory> history;
    std::optional<report::DecidedPairing> decided;
    if (outcome.decisions) {
        history.emplace(outcome.state.earlierGames);
        decided.emplace(report::DecidedPairing{.system = run.system,
                                               .pairing = outcome.pairing,
                                               .decisions = *outcome.decisions,
                                               .players = layout.players,
                                               .history = *history,
                                               .avoidLists = outcome.state.avoidLists});
    }
    const QByteArray bytes =
        pairingOutput(run.system, layout, run.format, run.session.state.currentTournamentRef,
                      decided ? &*decided : nullptr);
    const bool toFile = !run.output.isEmpty() && !toTerminal;
    const QString problem = toFile ? writeOutputFile(run.output, bytes) : QString();
    if (!toFile || !problem.isEmpty()) {
        writeBytes(run.out, bytes);
    }
    if (!problem.isEmpty()) {
        // A committed seeding stays done: the table is on standard output instead.
        const bool seeded = outcome.result == seeding::SeedingResult::Seeded;
        run.err << kWarningWords << fileNotWrittenMessage(echoedText(run.output), problem)
                << (seeded ? kTableAboveSeededTail : kTableAboveTail) << '\n';
        return seeded ? ExitCode::Ok : ExitCode::Failure;
    }
    if (toFile) {
        run.err << savedInFileMessage(echoedText(run.output)) << '\n';
    }
    return ExitCode::Ok;
}

// What the avoid lists and fixed tables did to this round, on standard error; nothing when the
// tournament has none.
void reportWishes(const SeedRun& run, const seeding::SeedingOutcome& outcome) {
    if (run.wishes && !run.wishes->problem.empty()) {
        run.err << kWarningWords << QString::fromStdString(run.wishes->problem) << '\n';
    }
    const std::vector<engine::AvoidList>& lists = outcome.state.avoidLists;
    const std::int32_t round = outcome.state.roundBeingPaired();
    const auto binding = std::ranges::count_if(
        lists, [&](const engine::AvoidList& list) { return list.bindsIn(round); });
    if (binding > 0) {
        run.err << report::avoidListsInForceMessage(static_cast<int>(binding)) << '\n';
    }
    const report::Roster roster = report::rosterOf(outcome.state.standings, run.names);
    for (const engine::FixedTableNote& note : outcome.fixedTableNotes) {
        run.err << report::fixedTableLeftOutMessage(roster, note) << '\n';
    }
    if (!outcome.blockingAvoidLists.empty()) {
        QStringList blocking;
        for (const std::size_t index : outcome.blockingAvoidLists) {
            blocking << report::avoidListText(roster, lists[index]);
        }
        QStringList again{spokenProgram(run.arguments), QStringLiteral("--system")};
        for (const QString& argument :
             QStringList{run.arguments.value("--system")} + storeArguments(run.options)) {
            again << report::shellWord(argument);
        }
        if (run.dryRun) {
            again << QStringLiteral("--dry-run");
        }
        again << QStringLiteral("--ignore-avoid");
        run.err << report::blockingAvoidListsMessage(blocking, again.join(' ')) << '\n';
    }
}

// Everything but the table: the refusal's context and explanation, the outcome's line and how
// to take a seeding back.
void reportOutcome(const SeedRun& run, const seeding::SeedingOutcome& outcome) {
    const bool json = run.format == report::OutputFormat::Json;
    if (!outcome.succeeded()) {
        QTextStream& about = outcome.explanation && !json ? run.out : run.err;
        about << refusalContext(run.session, run.before) << '\n';
    }
    if (!outcome.succeeded() && outcome.explanation) {
        const report::Roster roster = report::rosterOf(outcome.state.standings, run.names);
        run.out << (json ? report::noPairingJson(run.system, *outcome.explanation,
                                                 run.session.state.currentTournamentRef)
                         : report::noPairingText(
                               run.system, outcome.state, *outcome.explanation,
                               repeatedSeed(run.arguments, run.options, run.dryRun), roster));
    }
    reportWishes(run, outcome);
    // The explanation's first line says what this line would.
    if (!outcome.explanation || json) {
        QTextStream& stream =
            outcome.succeeded() && run.format == report::OutputFormat::Text ? run.out : run.err;
        stream << QString::fromStdString(outcome.message) << '\n';
        if (outcome.result == seeding::SeedingResult::Seeded) {
            reportUndo(stream, run.err, outcome, run.arguments, run.options);
        }
    }
}

seeding::SeedingRequest requestOf(const SeedRun& run, bool dryRun,
                                  std::optional<engine::Pairing> expected) {
    return {.system = run.system,
            .dryRun = dryRun,
            .byeStartNr = run.arguments.startNumber("--bye"),
            .explain = true,
            .why = run.why,
            .expected = std::move(expected),
            .wishes = run.wishes,
            .ignoreAvoid = run.arguments.has("--ignore-avoid")};
}

// Pairs, reports, and writes when that was asked for: at once, or on a terminal only after
// the referee has seen the pairing and said yes. What is written then is what was shown, from
// the same load: the writer's locked re-check refuses a round that changed meanwhile.
ExitCode seed(SeedRun& run) {
    const bool ask = !run.dryRun && asksBeforeWriting(run.arguments);
    const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
    // Pairing the load changes it (the wishes, the bye): the confirmed write starts again from
    // it as read.
    std::optional<store::RoundLoad> forTheWrite;
    if (ask) {
        forTheWrite = *run.load;
    }
    const seeding::SeedingOutcome outcome = seeding::runSeedingAttempt(
        run.session.connection, run.session.state, run.session.settings,
        requestOf(run, run.dryRun || ask, std::nullopt), journal, std::move(*run.load));
    run.load.reset();
    ExitCode exitCode = exitCodeOf(outcome.result);
    if (outcome.succeeded()) {
        exitCode = reportTable(run, outcome, outcome.result == seeding::SeedingResult::Paired, ask);
    }
    reportOutcome(run, outcome);
    if (!ask || !outcome.succeeded()) {
        return exitCode;
    }
    run.err.flush();
    // Nothing is attached while the referee reads and answers, which may take minutes: an
    // attachment held that long keeps the manager program out of an embedded database file (a
    // server's connection, over a server), and a transaction held open holds back the
    // database's garbage collection. The writer's re-check under the round's locks sees what
    // was committed meanwhile.
    if (!askYes(run.out, kSeedQuestion, standardInputAnswer())) {
        run.out << kSeedDeclinedMessage << '\n';
        return ExitCode::Ok;
    }
    const seeding::SeedingOutcome written = seeding::writeConfirmedPairing(
        run.session.connection, run.session.state, run.session.settings,
        requestOf(run, false, outcome.pairing), journal, std::move(*forTheWrite));
    exitCode = exitCodeOf(written.result);
    if (written.succeeded() && !run.output.isEmpty()) {
        exitCode = reportTable(run, written, false); // the file gets what was written
    }
    reportOutcome(run, written);
    return exitCode;
}

// seed --compare: every system's pairing of the one load, compared; writes nothing.
ExitCode compare(SeedRun& run) {
    seeding::RoundPreview preview = seeding::previewAllSystems(
        std::move(*run.load), run.arguments.startNumber("--bye"), false, run.wishes);
    if (preview.failure) {
        run.err << refusalContext(run.session, run.before) << '\n'
                << QString::fromStdString(preview.failure->message) << '\n';
        return exitCodeOf(preview.failure->result);
    }
    const report::Roster players = report::rosterOf(preview.state.standings, run.names);
    if (run.format == report::OutputFormat::Json) {
        writeBytes(run.out,
                   comparisonJson(preview, players, run.session.state.currentTournamentRef));
    } else {
        writeBytes(
            run.out,
            comparisonText(
                preview, players,
                QString::fromUtf8(kCompareHead).arg(refusalContext(run.session, run.before))));
    }
    return comparisonExitCode(preview);
}

// What --compare cannot go with.
QString compareProblem(const ParsedArguments& arguments) {
    if (!arguments.has("--compare")) {
        return {};
    }
    if (arguments.has("--system")) {
        return QString::fromUtf8(kCompareWithSystemMessage);
    }
    const report::OutputFormat format = arguments.format();
    if (arguments.has("--why") || arguments.has("--output") ||
        (format != report::OutputFormat::Text && format != report::OutputFormat::Json)) {
        return QString::fromUtf8(kCompareFormatMessage);
    }
    return {};
}

// The tournament chosen, then the names (first: a names key that does not fit the database
// stops before any writing), the round as it stands and its load. False when no tournament
// can be chosen (said on err).
bool readForSeeding(SeedRun& run, database::Transaction& reading) {
    if (!chooseTournament(run.session, reading, run.options, spokenName(run.arguments), run.err)) {
        return false;
    }
    run.names = readPlayerNames(run.session, reading);
    run.before = readStoredRound(run.session, reading, run.names);
    run.load = store::ReadRoundLoad(reading, run.session.state, run.session.settings.byeCredit);
    run.wishes =
        seeding::readRoundWishes(reading, run.session.connection.databaseName(),
                                 run.session.state.currentTournamentRef, seeding::wishesFolder());
    return true;
}

} // namespace

ExitCode runSeed(const ParsedArguments& arguments) {
    const QString output = arguments.value("--output");
    const report::OutputFormat format = arguments.format();
    if (arguments.has("--why") && format != report::OutputFormat::Text &&
        format != report::OutputFormat::Json) {
        return reportUsageError(spokenName(arguments), QString::fromUtf8(kWhyFormatMessage));
    }
    if (const QString problem = compareProblem(arguments); !problem.isEmpty()) {
        return reportUsageError(spokenName(arguments), problem);
    }
    if (!output.isEmpty()) {
        if (const QString problem = outputPathProblem(output); !problem.isEmpty()) {
            return reportUsageError(spokenName(arguments), problem);
        }
    }
    return runStoreCommand(arguments, [&](StoreSession& session, const StoreOptions& options,
                                          QTextStream& out, QTextStream& err) {
        // The database file is known once the alias is resolved; nothing is read yet.
        if (const QString problem = outputPathProblem(output, session.connection.target());
            !output.isEmpty() && !problem.isEmpty()) {
            return reportUsageError(spokenName(arguments), problem);
        }
        SeedRun run{.arguments = arguments,
                    .session = session,
                    .options = options,
                    .out = out,
                    .err = err,
                    // --compare pairs by every system and reads none here.
                    .system = arguments.system("--system").value_or(engine::PairingSystem::Swiss),
                    .dryRun = arguments.has("--dry-run"),
                    .why = arguments.has("--why"),
                    .format = arguments.format(),
                    .output = output,
                    .names = {},
                    .before = std::nullopt,
                    .load = std::nullopt,
                    .wishes = std::nullopt};
        // Everything the seeding is made from, in one unit of work: one
        // snapshot, one attachment; the write takes a second.
        const bool chosen =
            store::ReadInOneUnit(session.connection, [&](database::Transaction& reading) {
                return readForSeeding(run, reading);
            });
        if (!chosen) {
            return ExitCode::Failure;
        }
        for (const std::string& note :
             run.wishes ? run.wishes->staleNotes : std::vector<std::string>{}) {
            err << QString::fromStdString(note) << '\n';
        }
        return arguments.has("--compare") ? compare(run) : seed(run);
    });
}

} // namespace zestawak::cli
