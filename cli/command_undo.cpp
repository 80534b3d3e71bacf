#include "commands.h"
#include "format_option.h"
#include "pairing_output.h"
#include "report/system_names.h"
#include "seeding/undo.h"
#include "store_session.h"
#include "stored_round.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zestawak::cli {

namespace {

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

} // namespace

ExitCode runUndo(const ParsedArguments& arguments) {
    const bool dryRun = arguments.has("--dry-run");
    const report::OutputFormat format = arguments.format();
    return runStoreCommand(arguments, [&](StoreSession& session, const StoreOptions& /*options*/,
                                          QTextStream& out, QTextStream& err) {
        // Read first: a names key that does not fit the database stops before any writing.
        // The players, their names and their points before the round are the same either
        // side of the undo (the bye's credit is counted out of whichever bye row stands),
        // so they are read now: after the commit nothing reads the database again, and a
        // committed undo is always reported as done. The round also names what a refusal
        // is about.
        const std::optional<StoredRound> players = readStoredRound(session);
        const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
        const seeding::UndoOutcome outcome =
            seeding::runUndo(session.connection, session.state, journal, dryRun);
        const bool found = outcome.result == seeding::UndoResult::Undone ||
                           outcome.result == seeding::UndoResult::WouldUndo;
        if (found && format == report::OutputFormat::Json) {
            out << undoJson(outcome);
        } else if (found) {
            report::PairingLayout layout =
                players ? storedLayout(session, *players, QString()) : report::PairingLayout{};
            layout.tables = outcome.restored;
            layout.head.preview = dryRun;
            writeBytes(out, restoredPairingTable(layout, format));
        } else {
            err << refusalContext(session, players) << '\n';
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
        (found && format == report::OutputFormat::Text ? out : err)
            << QString::fromStdString(message) << '\n';
        if (!outcome.journalWarning.empty()) {
            err << "Uwaga: " << QString::fromStdString(outcome.journalWarning) << '\n';
        }
        return found ? ExitCode::Ok : ExitCode::Refused;
    });
}

} // namespace zestawak::cli
