#include "commands.h"
#include "format_option.h"
#include "messages.h"
#include "pairing_output.h"
#include "report/system_names.h"
#include "seeding/undo.h"
#include "store_session.h"
#include "stored_round.h"
#include "terminal_question.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zestawak::cli {

namespace {

// Expects outcome.record to be set; the caller uses it only for Undone and WouldUndo. The dryRun
// value comes from the result, not from the command line's flag.
QByteArray undoJson(const seeding::UndoOutcome& outcome) {
    QJsonArray pairing;
    for (const engine::Game& game : outcome.restored) {
        pairing.append(QJsonObject{{"tableNr", game.tableNr},
                                   {"player1Ref", game.player1Ref},
                                   {"player2Ref", game.player2Ref}});
    }
    const store::SeedingRecord& record = *outcome.record;
    const QJsonObject undone{{"writtenAt", QString::fromStdString(record.writtenAt)},
                             {"system", QString::fromStdString(record.system)},
                             {"tournamentRef", record.tournamentRef},
                             {"roundRef", record.roundRef}};
    return QJsonDocument(QJsonObject{{"dryRun", outcome.result == seeding::UndoResult::WouldUndo},
                                     {"undone", undone},
                                     {"pairing", pairing}})
               .toJson(QJsonDocument::Compact) +
           '\n';
}

// One run of the command and where its report goes.
struct UndoRun {
    StoreSession& session;
    QTextStream& out;
    QTextStream& err;
    report::OutputFormat format = report::OutputFormat::Text;
    // The players, their names and their points before the round are the same either side of
    // the undo (the bye's credit is counted out of whichever bye row stands), so they are read
    // before it: after the commit nothing reads the database again, and a committed undo is
    // always reported as done. The round also names what a refusal is about.
    std::optional<StoredRound> players;
};

bool foundSeeding(const seeding::UndoOutcome& outcome) {
    return outcome.result == seeding::UndoResult::Undone ||
           outcome.result == seeding::UndoResult::WouldUndo;
}

// The restored pairing (unless `withTable` is false: the referee saw it before saying yes),
// the outcome's line and the journal's warning.
ExitCode reportUndo(const UndoRun& run, const seeding::UndoOutcome& outcome, bool withTable) {
    const bool dryRun = outcome.result == seeding::UndoResult::WouldUndo;
    const bool found = foundSeeding(outcome);
    if (found && withTable && run.format == report::OutputFormat::Json) {
        run.out << undoJson(outcome);
    } else if (found && withTable) {
        report::PairingLayout layout = run.players
                                           ? storedLayout(run.session, *run.players, QString())
                                           : report::PairingLayout{};
        layout.tables = outcome.restored;
        layout.head.preview = dryRun;
        writeBytes(run.out, restoredPairingTable(layout, run.format));
    } else if (!found) {
        run.err << refusalContext(run.session, run.players) << '\n';
    }
    std::string message = outcome.message;
    if (const auto system =
            outcome.record ? engine::systemFromName(outcome.record->system) : std::nullopt) {
        message = seeding::undoneMessage(*outcome.record, dryRun,
                                         report::polishSystemName(*system).toStdString());
    }
    if (outcome.unjournalled) {
        seeding::UnjournalledSeeding named = *outcome.unjournalled;
        if (const auto system = engine::systemFromName(named.system)) {
            named.system = report::polishSystemName(*system).toStdString();
        }
        message = seeding::unjournalledMessage(named);
    }
    (found && run.format == report::OutputFormat::Text ? run.out : run.err)
        << QString::fromStdString(message) << '\n';
    if (!outcome.journalNotice.empty()) {
        run.err << kWarningWords << QString::fromStdString(outcome.journalNotice) << '\n';
    }
    if (!outcome.journalWarning.empty()) {
        run.err << kWarningWords << QString::fromStdString(outcome.journalWarning) << '\n';
    }
    return found ? ExitCode::Ok : ExitCode::Refused;
}

// Takes the newest seeding back, or on a terminal first shows what it would restore and takes
// back only on yes, and only the seeding shown (judged with the round's rows locked).
ExitCode undo(UndoRun& run, bool dryRun, bool ask) {
    const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
    const seeding::UndoOutcome preview =
        seeding::runUndo(run.session.connection, run.session.state, journal, dryRun || ask,
                         std::nullopt, run.session.settings.byeCredit);
    const ExitCode exitCode = reportUndo(run, preview, true);
    if (!ask || preview.result != seeding::UndoResult::WouldUndo) {
        return exitCode;
    }
    run.err.flush();
    if (!askYes(run.out, kUndoQuestion, standardInputAnswer())) {
        run.out << kUndoDeclinedMessage << '\n';
        return ExitCode::Ok;
    }
    return reportUndo(run,
                      seeding::runUndo(run.session.connection, run.session.state, journal, false,
                                       preview.record->id, run.session.settings.byeCredit),
                      false);
}

} // namespace

ExitCode runUndo(const ParsedArguments& arguments) {
    return runStoreCommand(arguments, [&](StoreSession& session, const StoreOptions& /*options*/,
                                          QTextStream& out, QTextStream& err) {
        // Read first: a names key that does not fit the database stops
        // before any writing.
        UndoRun run{.session = session,
                    .out = out,
                    .err = err,
                    .format = arguments.format(),
                    .players = readStoredRound(session)};
        const bool dryRun = arguments.has("--dry-run");
        return undo(run, dryRun, !dryRun && asksBeforeWriting(arguments));
    });
}

} // namespace zestawak::cli
