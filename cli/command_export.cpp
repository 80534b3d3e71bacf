#include "commands.h"
#include "round_state_json.h"
#include "store/round_loader.h"
#include "store_session.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "export";
constexpr const char* kUsage =
    "użycie: zestawak-cli export [--tournament POZ] [--registry PLIK]\n"
    "\n"
    "Wczytuje ostatnią rundę turnieju tak jak rozstawianie (punkty za wstępnie przydzieloną\n"
    "pauzę odjęte) i wypisuje ją jako plik JSON dla 'zestawak-cli pair'. Niczego nie zapisuje\n"
    "w bazie danych.\n"
    "\n"
    "  --tournament POZ  pozycja turnieju na liście, 0 (najnowszy), jeśli nie podano\n"
    "  --registry PLIK   ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika\n"
    "\n"
    "Kody wyjścia: 0 gotowe, 1 błąd bazy danych albo brak takiego turnieju, 2 błędne wywołanie,\n"
    "4 runda odrzucona.\n";

} // namespace

ExitCode runExport(const QStringList& arguments) {
    return runStoreCommand(
        arguments, kCommand, kUsage, noFurtherArguments,
        [](StoreSession& session, const StoreOptions& options, QTextStream& out, QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            const store::RoundLoad load = store::LoadRoundState(session.connection, session.state,
                                                                session.settings.byeCredit);
            if (load.refused()) {
                err << QString::fromStdString(load.refusal->message) << '\n';
                return ExitCode::Refused;
            }
            out << writeRoundState(load.state);
            return ExitCode::Ok;
        });
}

} // namespace zestawak::cli
