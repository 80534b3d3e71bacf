/*
 * Prints the database's tournaments with their positions, marks the chosen one and adds its
 * header. The list is read first, the choice is made in that same list, and the chosen reference
 * is then put into the session state, from which the header is read.
 */
#include "commands.h"
#include "messages.h"
#include "report/display_text.h"
#include "store/reading_unit.h"
#include "store/tournament_picker.h"
#include "store_session.h"
#include "tournament_choice.h"

namespace zestawak::cli {

namespace {

// The list with the chosen tournament marked, then its header.
ExitCode listAndHeader(StoreSession& session, database::Transaction& reading,
                       const StoreOptions& options, const QString& command, QTextStream& out,
                       QTextStream& err) {
    const std::vector<store::TournamentItem> tournaments = store::ReadTournaments(reading);
    // An empty database is a normal answer when no tournament was asked for. If one was named, the
    // code goes on and reports that it cannot be found.
    if (tournaments.empty() && options.tournament.isEmpty()) {
        out << kNoTournamentsMessage << '\n';
        return ExitCode::Ok;
    }
    const TournamentChoice choice = chooseTournament(tournaments, options.tournament);
    for (std::size_t position = 0; position < tournaments.size(); ++position) {
        // When nothing was chosen, position is an empty optional and equals no number, so no line
        // gets the star.
        out << (position == choice.position ? "* " : "  ") << position << "  "
            << QString::fromStdString(report::displayText(tournaments[position].name)) << '\n';
    }
    // Checked after the list is printed, so a user whose name matched nothing still sees what
    // there is to choose from.
    if (!choice.position) {
        err << "zestawak-cli " << command << ": " << tournamentChoiceProblem(tournaments, choice)
            << '\n';
        return ExitCode::Failure;
    }
    // Must come before ShowTournamentHeader, which receives the session state and not the chosen
    // item.
    session.state.currentTournamentRef = tournaments[*choice.position].ref;
    const store::TournamentHeader header = store::ShowTournamentHeader(reading, session.state);
    out << '\n'
        << QString::fromStdString(report::displayText(header.tournamentLine.value_or("turniej: ?")))
        << '\n'
        << QString::fromStdString(report::displayText(header.roundLine.value_or("runda: ?")))
        << '\n';
    return ExitCode::Ok;
}

} // namespace

ExitCode runTournaments(const ParsedArguments& arguments) {
    const QString command = spokenName(arguments);
    return runStoreCommand(arguments, [&command](StoreSession& session, const StoreOptions& options,
                                                 QTextStream& out, QTextStream& err) {
        // One unit of work on one attachment: the list printed is the list the tournament
        // was chosen in, and the header is read in the same snapshot.
        return store::ReadInOneUnit(session.connection, [&](database::Transaction& reading) {
            return listAndHeader(session, reading, options, command, out, err);
        });
    });
}

} // namespace zestawak::cli
