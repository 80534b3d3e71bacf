#include "commands.h"
#include "pairing_table.h"
#include "round_on_record.h"
#include "seeding/undo.h"
#include "store_session.h"
#include "system_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "undo";
constexpr const char* kUsage =
    "usage: zestawak-cli undo [--tournament POS] [--dry-run] [--json] [--registry FILE]\n"
    "\n"
    "Cofa najnowsze rozstawienie ostatniej rundy turnieju zapisane tym programem (z okna lub\n"
    "poleceniem seed): przywraca graczy i wyniki gier rundy, znacznik rundy i punkty za pauzę\n"
    "dokładnie sprzed niego, w jednej transakcji. Każde cofnięcie cofa jedno rozstawienie, aż do\n"
    "wstępnego rozstawienia programu turniejowego. Odmawia, nic nie zmieniając, gdy od\n"
    "rozstawienia ktoś zmienił te wiersze (np. wpisano wynik) albo dodano nową rundę.\n"
    "\n"
    "  --tournament POS  pozycja turnieju na liście, 0 (najnowszy), jeśli nie podano\n"
    "  --dry-run         tylko pokazuje, co zostałoby przywrócone\n"
    "  --json            przywrócone rozstawienie jako JSON na standardowym wyjściu; komunikat\n"
    "                    idzie wtedy na standardowe wyjście błędów\n"
    "  --registry FILE   ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika\n"
    "\n"
    "Kody wyjścia: 0 cofnięto (lub można cofnąć, przy --dry-run), 1 błąd bazy danych, dziennika\n"
    "lub brak takiego turnieju, 2 błędne wywołanie, 4 nie ma czego cofnąć albo odmowa.\n";

QByteArray undoJson(const app::UndoOutcome& outcome) {
    QJsonArray pairing;
    for (const Game& game : outcome.restored) {
        pairing.append(QJsonObject{{"tableNr", game.tableNr},
                                   {"player1Ref", game.player1Ref},
                                   {"player2Ref", game.player2Ref}});
    }
    const store::SeedingRecord& record = *outcome.record;
    const QJsonObject undone{{"writtenAt", QString::fromStdString(record.writtenAt)},
                             {"system", QString::fromStdString(record.system)},
                             {"tournamentRef", record.tournamentRef},
                             {"roundRef", record.roundRef}};
    return QJsonDocument(QJsonObject{{"dryRun", outcome.result == app::UndoResult::WouldUndo},
                                     {"undone", undone},
                                     {"pairing", pairing}})
               .toJson(QJsonDocument::Compact) +
           '\n';
}

} // namespace

ExitCode runUndo(const QStringList& arguments) {
    bool dryRun = false;
    bool json = false;
    auto parseArguments = [&](const QStringList& args, QTextStream& err) {
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (args[i] == "--dry-run") {
                dryRun = true;
            } else if (args[i] == "--json") {
                json = true;
            } else {
                err << "zestawak-cli undo: nieoczekiwany argument '" << args[i] << "'\n\n";
                return false;
            }
        }
        return true;
    };
    return runStoreCommand(
        arguments, kCommand, kUsage, parseArguments,
        [&](StoreSession& session, const StoreOptions& options, QTextStream& out,
            QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            const app::SeedingJournal journal(app::SeedingJournal::defaultPath());
            const app::UndoOutcome outcome =
                app::runUndo(session.connection, session.state, journal, dryRun);
            const bool found = outcome.result == app::UndoResult::Undone ||
                               outcome.result == app::UndoResult::WouldUndo;
            if (found && json) {
                out << undoJson(outcome);
            } else if (found) {
                // The players as the round now stands, with their names and points.
                const std::optional<RoundOnRecord> record = readRoundOnRecord(session);
                out << restoredPairingTable(outcome.restored, record ? record->players : Roster{});
            }
            std::string message = outcome.message;
            if (const auto system =
                    outcome.record ? systemFromName(outcome.record->system) : std::nullopt) {
                message = app::undoneMessage(*outcome.record, dryRun,
                                             polishSystemName(*system).toStdString());
            }
            (found && !json ? out : err) << QString::fromStdString(message) << '\n';
            if (!outcome.journalWarning.empty()) {
                err << "Uwaga: " << QString::fromStdString(outcome.journalWarning) << '\n';
            }
            return found ? ExitCode::Ok : ExitCode::Refused;
        });
}

} // namespace zestawak::cli
