/*
 * Reads the latest round of the current tournament for showing, and works out the points its
 * players had before that round. The round's reference is found first, because its number, its
 * rows and the cut between earlier games and the rest depend on it; without one the read ends with
 * no view. Everything gathers in one RoundView, and playersBeforeRound works from that value
 * alone, without the database. Nulls in seats, scores and several player columns are accepted, so
 * a half-filled round can still be shown.
 */
#include "round_view.h"

#include "view_statements.h"

#include <algorithm>
#include <limits>

namespace zestawak::store {

namespace {

// Columns a showing does not depend on: a null reads as 0 rather than ending it.
std::optional<std::int32_t> nullable(const database::FieldValue& value) {
    // Keeps a null apart from a stored 0: a score of 0 stays 0, while a score not yet entered
    // stays empty.
    return value.isNull() ? std::nullopt : std::optional(value.asInteger());
}
std::int32_t optionalInteger(const database::FieldValue& value) {
    return nullable(value).value_or(0);
}
double optionalReal(const database::FieldValue& value) {
    return value.isNull() ? 0.0 : value.asReal();
}

// The row with every null kept, as a check of the round judges it.
GameRowValues shownRow(const database::ResultSet& row) {
    return GameRowValues{.gameRef = row.field("LGAMEREF").asInteger(),
                         .tableNr = nullable(row.field("NTABLENR")),
                         .player1Ref = nullable(row.field("LTOURPLAYERREF1")),
                         .player2Ref = nullable(row.field("LTOURPLAYERREF2")),
                         .score1 = nullable(row.field("NSCOREPLAYER1")),
                         .score2 = nullable(row.field("NSCOREPLAYER2"))};
}

} // namespace

std::optional<RoundView> ReadLatestRound(database::Connection& connection,
                                         const ProgramState& programState) {
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    // An empty result is committed and closed like a full one. When a read throws, control leaves
    // before the commit and the close, so the connection stays open.
    std::optional<RoundView> view = ReadLatestRound(transaction, programState);
    transaction.commit();
    connection.close();
    return view;
}

std::optional<RoundView> ReadLatestRound(database::Transaction& transaction,
                                         const ProgramState& programState) {
    RoundView view;
    {
        // Each statement gets a block of its own, so its result set is gone before the next one
        // opens and before the caller commits.
        database::ResultSet latest =
            transaction.open(sql::fill(sql::kLatestRound, programState.currentTournamentRef));
        // A maximum over no rows comes back as one row holding null, so the end-of-rows test alone
        // would not notice a tournament without rounds.
        if (latest.eof() || latest.field("MAXR").isNull()) {
            return std::nullopt;
        }
        view.roundRef = latest.field("MAXR").asInteger();
    }
    {
        database::ResultSet round = transaction.open(sql::fill(sql::kRoundById, view.roundRef));
        // A missing row or a null number leaves roundNumber empty; the round is still shown.
        if (!round.eof() && !round.field("NLP").isNull()) {
            view.roundNumber = round.field("NLP").asInteger();
        }
    }
    {
        database::ResultSet tournament =
            transaction.open(sql::fill(sql::kTournamentById, programState.currentTournamentRef));
        if (!tournament.eof() && !tournament.field("SOPIS").isNull()) {
            view.tournamentName = tournament.field("SOPIS").asText();
        }
    }
    {
        database::ResultSet games = transaction.open(
            sql::fill(sql::kRoundGamesShown, programState.currentTournamentRef, view.roundRef));
        for (; !games.eof(); games.next()) {
            engine::Game game;
            game.gameRef = games.field("LGAMEREF").asInteger();
            game.tournamentRef = games.field("LTOURNAMENTREF").asInteger();
            game.roundRef = view.roundRef;
            game.tableNr = games.field("NTABLENR").asInteger();
            // An empty seat reads as no player rather than ending the showing.
            const database::FieldValue first = games.field("LTOURPLAYERREF1");
            const database::FieldValue second = games.field("LTOURPLAYERREF2");
            game.player1Ref = first.isNull() ? 0 : first.asInteger();
            game.player2Ref = second.isNull() ? 0 : second.asInteger();
            // Both vectors grow together, so games[i] and rows[i] describe the same row. They
            // differ on an empty seat: the Game holds 0, the row keeps the null.
            view.games.push_back(game);
            view.rows.push_back(shownRow(games));
        }
    }
    {
        database::ResultSet games =
            transaction.open(sql::fill(sql::kGames, programState.currentTournamentRef));
        for (; !games.eof(); games.next()) {
            const std::int32_t roundRef = games.field("LROUNDREF").asInteger();
            // The statement is filled with the tournament alone, so the shown round's own games
            // come back too. With roundRef 12, games of rounds 10 and 11 are kept, those of 12 or
            // above dropped.
            if (roundRef >= view.roundRef) {
                continue;
            }
            const database::FieldValue first = games.field("LTOURPLAYERREF1");
            const database::FieldValue second = games.field("LTOURPLAYERREF2");
            view.earlierGames.push_back(
                engine::Game{.gameRef = games.field("LGAMEREF").asInteger(),
                             .tournamentRef = programState.currentTournamentRef,
                             .roundRef = roundRef,
                             .tableNr = games.field("NTABLENR").asInteger(),
                             .player1Ref = first.isNull() ? 0 : first.asInteger(),
                             .player2Ref = second.isNull() ? 0 : second.asInteger()});
        }
    }
    {
        database::ResultSet players =
            transaction.open(sql::fill(sql::kTournamentPlayers, programState.currentTournamentRef));
        for (; !players.eof(); players.next()) {
            engine::TourPlayer player;
            player.tourPlayerRef = players.field("LTOURPLAYERREF").asInteger();
            player.startNr = players.field("NSTARTNR").asInteger();
            player.bigPoints = players.field("DDP").asReal();
            player.smallPoints = players.field("NMP").asInteger();
            player.rank = optionalReal(players.field("DAKTRANK"));
            player.gamesPlayed = optionalInteger(players.field("NGRY"));
            player.scalps = optionalInteger(players.field("NSKALPY"));
            // Inactive players are left out of this list only; they still go into players below,
            // so the games can be matched to them.
            if (players.field("BAKTYWNY").equalsInteger(1)) {
                view.activePlayerRefs.push_back(player.tourPlayerRef);
            }
            view.players.push_back(player);
        }
    }
    return view;
}

std::vector<engine::TourPlayer> playersBeforeRound(const RoundView& round, const ByeCredit& bye) {
    // Works on a copy, so the view keeps the points as stored. The order is kept as well: nobody
    // is moved after losing the credit, unlike in the loader.
    std::vector<engine::TourPlayer> players = round.players;
    for (const engine::Game& game : round.games) {
        if (!game.isBye()) {
            continue;
        }
        for (engine::TourPlayer& player : players) {
            if (player.tourPlayerRef == game.player1Ref) {
                // With a credit of 1.0 and 50, a player stored with 3.0 and 150 comes out with 2.0
                // and 100.
                player.bigPoints -= bye.bigPoints;
                // The subtraction runs in 64 bits because overflow in 32 bits would be undefined.
                // A total of -2147483600 less 100 gives -2147483700, which the clamp raises to
                // -2147483648, so the cast back always fits.
                player.smallPoints = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(std::int64_t{player.smallPoints} - bye.smallPoints,
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
            }
        }
    }
    return players;
}

} // namespace zestawak::store
