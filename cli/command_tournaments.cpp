#include "commands.h"
#include "display_text.h"
#include "store/tournament_picker.h"
#include "store_session.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "tournaments";
constexpr const char* kUsage =
    "użycie: zestawak-cli tournaments [--tournament POZ] [--registry PLIK]\n"
    "\n"
    "Wypisuje turnieje bazy danych od najnowszego, każdy z jego pozycją, i nagłówek wybranego\n"
    "(pozycja 0, najnowszy, jeśli nie podano).\n"
    "\n"
    "  --tournament POZ  turniej, którego nagłówek wypisać\n"
    "  --registry PLIK   ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika\n";

} // namespace

ExitCode runTournaments(const QStringList& arguments) {
    return runStoreCommand(
        arguments, kCommand, kUsage, noFurtherArguments,
        [](StoreSession& session, const StoreOptions& options, QTextStream& out, QTextStream& err) {
            const bool chosen =
                store::SelectTournament(session.connection, session.state, options.tournament);
            const std::vector<std::string> names = store::FillTournamentList(session.connection);
            if (names.empty()) {
                out << "W bazie danych nie ma turniejów.\n";
                return ExitCode::Ok;
            }
            for (std::size_t position = 0; position < names.size(); ++position) {
                const bool current =
                    chosen && position == static_cast<std::size_t>(options.tournament);
                out << (current ? "* " : "  ") << position << "  "
                    << QString::fromStdString(displayText(names[position])) << '\n';
            }
            if (!chosen) {
                err << "zestawak-cli tournaments: nie ma turnieju na pozycji " << options.tournament
                    << '\n';
                return ExitCode::Failure;
            }
            const store::TournamentHeader header =
                store::ShowTournamentHeader(session.connection, session.state);
            out << '\n'
                << QString::fromStdString(displayText(header.tournamentLine.value_or("turniej: ?")))
                << '\n'
                << QString::fromStdString(displayText(header.roundLine.value_or("runda: ?")))
                << '\n';
            return ExitCode::Ok;
        });
}

} // namespace zestawak::cli
