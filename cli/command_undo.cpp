#include "commands.h"
#include "format_option.h"
#include "pairing_output.h"
#include "seeding/undo.h"
#include "store_session.h"
#include "stored_round.h"
#include "system_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "undo";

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
    const OutputFormat format = arguments.format();
    return runStoreCommand(
        arguments, kCommand,
        [&](StoreSession& session, const StoreOptions& options, QTextStream& out,
            QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            // Read first: a names key that does not fit the database stops before any writing.
            readPlayerNames(session);
            const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
            const seeding::UndoOutcome outcome =
                seeding::runUndo(session.connection, session.state, journal, dryRun);
            const bool found = outcome.result == seeding::UndoResult::Undone ||
                               outcome.result == seeding::UndoResult::WouldUndo;
            if (found && format == OutputFormat::Json) {
                out << undoJson(outcome);
            } else if (found) {
                // The players as the round now stands, with their names and points.
                const std::optional<StoredRound> record = readStoredRound(session);
                out << restoredPairingTable(outcome.restored, record ? record->players : Roster{},
                                            format);
            }
            std::string message = outcome.message;
            if (const auto system = outcome.record ? engine::systemFromName(outcome.record->system)
                                                   : std::nullopt) {
                message = seeding::undoneMessage(*outcome.record, dryRun,
                                                 polishSystemName(*system).toStdString());
            }
            (found && format == OutputFormat::Text ? out : err)
                << QString::fromStdString(message) << '\n';
            if (!outcome.journalWarning.empty()) {
                err << "Uwaga: " << QString::fromStdString(outcome.journalWarning) << '\n';
            }
            return found ? ExitCode::Ok : ExitCode::Refused;
        });
}

} // namespace zestawak::cli
