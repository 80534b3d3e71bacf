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
constexpr const char* kUsage =
    "użycie: zestawak-cli undo [--tournament POZ] [--dry-run] [--format text|csv|html|json]\n"
    "                          [--json] [--registry PLIK]\n"
    "\n"
    "Cofa najnowsze rozstawienie ostatniej rundy turnieju zapisane tym programem (z okna lub\n"
    "poleceniem seed): przywraca graczy i wyniki gier rundy, znacznik rundy i punkty za pauzę\n"
    "dokładnie sprzed niego, w jednej transakcji. Każde cofnięcie cofa jedno rozstawienie, aż do\n"
    "wstępnego rozstawienia programu turniejowego. Odmawia, nic nie zmieniając, gdy od\n"
    "rozstawienia ktoś zmienił te wiersze (np. wpisano wynik) albo dodano nową rundę.\n"
    "\n"
    "  --tournament POZ  pozycja turnieju na liście, 0 (najnowszy), jeśli nie podano\n"
    "  --dry-run         tylko pokazuje, co zostałoby przywrócone\n"
    "  --format F        text (tabela, domyślnie), csv, html albo json; przy innym niż text\n"
    "                    komunikat idzie na standardowe wyjście błędów\n"
    "  --json            to samo co --format json\n"
    "  --registry PLIK   ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika\n"
    "\n"
    "Kody wyjścia: 0 cofnięto (przy --dry-run: można cofnąć), 1 błąd bazy danych albo dziennika\n"
    "lub brak takiego turnieju, 2 błędne wywołanie, 4 nie ma czego cofnąć albo odmowa.\n";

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

ExitCode runUndo(const QStringList& arguments) {
    bool dryRun = false;
    OutputFormat format = OutputFormat::Text;
    auto parseArguments = [&](const QStringList& args, QTextStream& err) {
        for (qsizetype i = 1; i < args.size(); ++i) {
            const FormatArgument taken = takeFormatArgument(args, i, format, kCommand, err);
            if (taken == FormatArgument::Invalid) {
                return false;
            }
            if (taken == FormatArgument::Taken) {
                continue;
            }
            if (args[i] == "--dry-run") {
                dryRun = true;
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
            // Read first: a names key that does not fit the database stops before any writing.
            // The players, their names and their points before the round are the same either
            // side of the undo (the bye's credit is counted out of whichever bye row stands),
            // so they are read now: after the commit nothing reads the database again, and a
            // committed undo is always reported as done.
            const std::optional<StoredRound> players =
                format == OutputFormat::Json ? std::nullopt : readStoredRound(session);
            if (format == OutputFormat::Json) {
                readPlayerNames(session);
            }
            const seeding::SeedingJournal journal(seeding::SeedingJournal::defaultPath());
            const seeding::UndoOutcome outcome =
                seeding::runUndo(session.connection, session.state, journal, dryRun);
            const bool found = outcome.result == seeding::UndoResult::Undone ||
                               outcome.result == seeding::UndoResult::WouldUndo;
            if (found && format == OutputFormat::Json) {
                out << undoJson(outcome);
            } else if (found) {
                out << restoredPairingTable(outcome.restored, players ? players->players : Roster{},
                                            format);
            }
            std::string message = outcome.message;
            if (const auto system = outcome.record ? engine::systemFromName(outcome.record->system)
                                                   : std::nullopt) {
                message = seeding::undoneMessage(*outcome.record, dryRun,
                                                 polishSystemName(*system).toStdString());
            }
            if (outcome.unjournalled) {
                seeding::UnjournalledSeeding named = *outcome.unjournalled;
                if (const auto system = engine::systemFromName(named.system)) {
                    named.system = polishSystemName(*system).toStdString();
                }
                message = seeding::unjournalledMessage(named);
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
