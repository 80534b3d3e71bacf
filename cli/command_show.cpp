#include "commands.h"
#include "format_option.h"
#include "round_state_json.h"
#include "store_session.h"
#include "stored_round.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "show";
constexpr const char* kUsage =
    "użycie: zestawak-cli show [--tournament POZ] [--format text|csv|html|json]\n"
    "                          [--registry PLIK]\n"
    "\n"
    "Pokazuje rozstawienie ostatniej rundy turnieju takie, jakie jest w bazie danych: stoły,\n"
    "kto zaczyna i z kim gra, numery startowe, duże i małe punkty sprzed rundy, nazwiska, jeśli\n"
    "plik aliasów mówi, gdzie są (PlayerName=). Niczego nie zapisuje.\n"
    "\n"
    "  --tournament POZ  pozycja turnieju na liście, 0 (najnowszy), jeśli nie podano\n"
    "  --format F        text (tabela, domyślnie), csv (do arkusza kalkulacyjnego), html (strona\n"
    "                    do wydruku na tablicę ogłoszeń) albo json\n"
    "  --registry PLIK   ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika\n"
    "\n"
    "Kody wyjścia: 0 pokazano, 1 błąd bazy danych albo brak takiego turnieju, 2 błędne\n"
    "wywołanie, 4 turniej nie ma jeszcze rundy.\n";

QString roundTitle(const store::RoundView& round) {
    QString title = round.tournamentName.empty() ? QStringLiteral("Turniej")
                                                 : QString::fromStdString(round.tournamentName);
    if (round.roundNumber) {
        title += QStringLiteral(", runda %1").arg(*round.roundNumber);
    }
    return title;
}

} // namespace

ExitCode runShow(const QStringList& arguments) {
    OutputFormat format = OutputFormat::Text;
    auto parseArguments = [&](const QStringList& args, QTextStream& err) {
        for (qsizetype i = 1; i < args.size(); ++i) {
            const FormatArgument taken = takeFormatArgument(args, i, format, kCommand, err);
            if (taken == FormatArgument::Invalid) {
                return false;
            }
            if (taken == FormatArgument::NotOurs) {
                err << "zestawak-cli show: nieoczekiwany argument '" << args[i] << "'\n\n";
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
            const std::optional<StoredRound> record = readStoredRound(session);
            if (!record) {
                err << "zestawak-cli show: turniej nie ma jeszcze żadnej rundy; proszę ją dodać "
                       "w programie turniejowym.\n";
                return ExitCode::Refused;
            }
            if (format == OutputFormat::Json) {
                out << writeRoundPairing(record->round.games);
            } else {
                writeBytes(out, layoutPairing(PairingLayout{roundTitle(record->round),
                                                            record->round.games, record->players},
                                              format));
            }
            return ExitCode::Ok;
        });
}

} // namespace zestawak::cli
