#include "commands.h"
#include "store/tournament_picker.h"
#include "store_session.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "tournaments";
constexpr const char* kUsage =
    "usage: zestawak-cli tournaments [--tournament POS] [--registry FILE]\n"
    "\n"
    "Lists the tournaments of the configured database, newest first, each with its position,\n"
    "and prints the header of the chosen one (position 0, the newest, unless told).\n"
    "\n"
    "  --tournament POS  the tournament whose header is printed\n"
    "  --registry FILE   read the settings from this Wine user.reg instead of the current\n"
    "                    user's registry\n";

} // namespace

ExitCode runTournaments(const QStringList& arguments) {
    return runStoreCommand(
        arguments, kCommand, kUsage, noFurtherArguments,
        [](StoreSession& session, const StoreOptions& options, QTextStream& out, QTextStream& err) {
            const bool chosen =
                store::SelectTournament(session.connection, session.state, options.tournament);
            const std::vector<std::string> names = store::FillTournamentList(session.connection);
            if (names.empty()) {
                out << "No tournaments in the database.\n";
                return ExitCode::Ok;
            }
            for (std::size_t position = 0; position < names.size(); ++position) {
                const bool current =
                    chosen && position == static_cast<std::size_t>(options.tournament);
                out << (current ? "* " : "  ") << position << "  "
                    << QString::fromStdString(names[position]) << '\n';
            }
            if (!chosen) {
                err << "zestawak-cli tournaments: no tournament at position " << options.tournament
                    << '\n';
                return ExitCode::Failure;
            }
            const store::TournamentHeader header =
                store::ShowTournamentHeader(session.connection, session.state);
            out << '\n'
                << QString::fromStdString(header.tournamentLine.value_or("turniej: ?")) << '\n'
                << QString::fromStdString(header.roundLine.value_or("runda: ?")) << '\n';
            return ExitCode::Ok;
        });
}

} // namespace zestawak::cli
