/*
 * Reads the tournament list, the header lines and the player numbering from the manager's
 * database, and moves the choice of tournament into ProgramState. Functions given a Connection
 * open it, run one transaction, commit and close; those given a Transaction leave all of that to
 * the caller. Choosing and listing share one statement, so a position in the list is counted in
 * the same order in which SelectTournament counts rows. The header is read for whatever
 * currentTournamentRef holds, so a tournament has to be selected before it is shown.
 */
#include "tournament_picker.h"

#include "messages.h"
#include "row_reader.h"
#include "statements.h"
#include "view_statements.h"

namespace zestawak::store {

// Walks the ordered rows with a counter until it equals the wanted position: for position 2, rows
// 0 and 1 are passed over and the third row supplies the reference. A position past the end runs
// into eof and gives false.
bool SelectTournament(database::Connection& connection, ProgramState& programState,
                      std::int32_t position, const std::function<int()>& currentListIndex) {
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    bool matched = false;
    {
        // The inner block ends the result set's life before the transaction is committed; the
        // other blocks around result sets here do the same.
        database::ResultSet tournaments = transaction.open(sql::fill(sql::kTournamentsNewestFirst));
        for (std::int32_t row = 0; !tournaments.eof(); tournaments.next(), ++row) {
            // A negative position without a callback becomes -1, which no row number equals, so
            // nothing is selected.
            const std::int32_t wanted =
                position < 0 ? (currentListIndex ? currentListIndex() : -1) : position;
            if (row == wanted) {
                // The reference is read before it is assigned, so an error in reading it leaves
                // the earlier choice in place.
                programState.currentTournamentRef =
                    RowReader(tournaments, "TOURNAMENT", "LTOURNAMENTREF")
                        .integer("LTOURNAMENTREF");
                matched = true;
                break;
            }
        }
    }
    transaction.commit();
    connection.close();
    return matched;
}

TournamentHeader ShowTournamentHeader(database::Connection& connection,
                                      const ProgramState& programState, const HeaderSink& sink) {
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    TournamentHeader header = ShowTournamentHeader(transaction, programState, sink);
    transaction.commit();
    connection.close();
    return header;
}

TournamentHeader ShowTournamentHeader(database::Transaction& transaction,
                                      const ProgramState& programState, const HeaderSink& sink) {
    TournamentHeader header;
    {
        database::ResultSet tournament =
            transaction.open(sql::fill(sql::kTournamentById, programState.currentTournamentRef));
        // Without a row the line stays empty and the sink is not called.
        if (!tournament.eof()) {
            header.tournamentLine = tournamentLineMessage(
                RowReader(tournament, "TOURNAMENT", "LTOURNAMENTREF").text("SOPIS"));
            if (sink.setTournamentLine) {
                sink.setTournamentLine(*header.tournamentLine);
            }
        }
    }
    {
        database::ResultSet round = transaction.open(
            sql::fill(sql::kHighestRoundNumber, programState.currentTournamentRef));
        if (!round.eof()) {
            // MAX over no rows still yields one row, holding null, so a tournament without rounds
            // is recognised by the null and not by eof.
            const database::FieldValue highest = round.field("MAXR");
            header.roundLine = highest.isNull() ? std::string(kNoRoundLineMessage)
                                                : roundLineMessage(highest.asText());
            if (sink.setRoundLine) {
                sink.setRoundLine(*header.roundLine);
            }
        }
    }
    return header;
}

std::vector<std::string>
FillTournamentList(database::Connection& connection,
                   const std::function<void(const std::string&)>& appendItem) {
    std::vector<std::string> items;
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    {
        database::ResultSet tournaments = transaction.open(sql::fill(sql::kTournamentsNewestFirst));
        for (; !tournaments.eof(); tournaments.next()) {
            items.push_back(RowReader(tournaments, "TOURNAMENT", "LTOURNAMENTREF").text("SOPIS"));
            if (appendItem) {
                // The item is stored first, so the callback sees exactly the text that is
                // returned.
                appendItem(items.back());
            }
        }
    }
    transaction.commit();
    connection.close();
    return items;
}

std::vector<TournamentItem> ReadTournaments(database::Connection& connection) {
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    std::vector<TournamentItem> items = ReadTournaments(transaction);
    transaction.commit();
    connection.close();
    return items;
}

std::vector<TournamentItem> ReadTournaments(database::Transaction& transaction) {
    std::vector<TournamentItem> items;
    database::ResultSet tournaments = transaction.open(sql::fill(sql::kTournamentsNewestFirst));
    for (; !tournaments.eof(); tournaments.next()) {
        RowReader row(tournaments, "TOURNAMENT", "LTOURNAMENTREF");
        items.push_back(TournamentItem{row.integer("LTOURNAMENTREF"), row.text("SOPIS")});
    }
    return items;
}

std::optional<std::int32_t> ReadLatestRoundNumber(database::Transaction& transaction,
                                                  std::int32_t tournamentRef) {
    database::ResultSet round =
        transaction.open(sql::fill(sql::kHighestRoundNumber, tournamentRef));
    // The null test is the one that catches a tournament without rounds, since the aggregate gives
    // a row either way.
    if (round.eof() || round.field("MAXR").isNull()) {
        return std::nullopt;
    }
    return RowReader(round, "ROUND", "MAXR").integer("MAXR");
}

std::map<std::int32_t, std::int32_t> ReadStartNumbers(database::Transaction& transaction,
                                                      std::int32_t tournamentRef) {
    std::map<std::int32_t, std::int32_t> refs;
    database::ResultSet players =
        transaction.open(sql::fill(sql::kTournamentPlayers, tournamentRef));
    for (; !players.eof(); players.next()) {
        const RowReader row(players, "TOUR_PLAYER", "LTOURPLAYERREF");
        // emplace does not overwrite: if two players share a start number, the one read first
        // keeps it.
        refs.emplace(row.integer("NSTARTNR"), row.integer("LTOURPLAYERREF"));
    }
    return refs;
}

} // namespace zestawak::store
