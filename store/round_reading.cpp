/*
 * Collects what a pairing depends on into one RoundReading: first the latest round, then the
 * active players, then the games split between that round and the others, and last a check for
 * games without a tournament. It stops at the first reason to refuse and leaves in the reading
 * what it had gathered. Every statement runs in the caller's transaction, so whether they see the
 * same moment depends on the isolation chosen there.
 */
#include "round_reading.h"

#include "messages.h"
#include "refusal.h"
#include "row_reader.h"
#include "statements.h"
#include "unplayed_row.h"

namespace zestawak::store {

namespace {

// Gathers every offending row before answering, so one refusal names them all.
std::optional<std::string> checkGamesHaveTheTournament(database::Transaction& transaction,
                                                       std::int32_t tournamentRef) {
    database::ResultSet rows =
        transaction.open(sql::fill(sql::kGamesWithoutTournament, tournamentRef));
    std::vector<std::string> games;
    for (; !rows.eof(); rows.next()) {
        const RowReader game(rows, "GAME", "LGAMEREF");
        // Any of these columns may be null in such a row, so a missing value is put into words
        // instead of raising an error.
        const auto number = [&](std::string_view column) {
            const std::optional<std::int32_t> value = game.optionalInteger(column);
            return value ? sql::formatNumber(*value) : std::string(kNoValueMessage);
        };
        games.push_back(
            gameWithoutTournamentMessage(number("LGAMEREF"), number("NLP"), number("NTABLENR")));
    }
    if (games.empty()) {
        return std::nullopt;
    }
    return gamesWithoutTournamentMessage(games, tournamentRef);
}

engine::TourPlayer readPlayer(const database::ResultSet& row) {
    const RowReader player(row, "TOUR_PLAYER", "LTOURPLAYERREF");
    engine::TourPlayer read;
    read.tourPlayerRef = player.integer("LTOURPLAYERREF");
    read.rank = player.real("DAKTRANK");
    read.bigPoints = player.real("DDP");
    read.smallPoints = player.integer("NMP");
    read.gamesPlayed = player.integer("NGRY");
    read.scalps = player.integer("NSKALPY");
    read.startNr = player.integer("NSTARTNR");
    return read;
}

} // namespace

// Just the row's own reference is required. The other values stay optional to keep null apart from
// 0: as second player, 0 means a bye and null a missing opponent.
GameRowValues readGameRow(const database::ResultSet& row) {
    const RowReader game(row, "GAME", "LGAMEREF");
    return GameRowValues{.gameRef = game.integer("LGAMEREF"),
                         .tableNr = game.optionalInteger("NTABLENR"),
                         .player1Ref = game.optionalInteger("LTOURPLAYERREF1"),
                         .player2Ref = game.optionalInteger("LTOURPLAYERREF2"),
                         .score1 = game.optionalInteger("NSCOREPLAYER1"),
                         .score2 = game.optionalInteger("NSCOREPLAYER2")};
}

// `reading` should come in empty, because rows are appended to its lists and never cleared.
std::optional<std::string> readRound(database::Transaction& transaction, std::int32_t tournamentRef,
                                     const ByeCredit& bye, RoundReading& reading) {
    {
        database::ResultSet latest = transaction.open(sql::fill(sql::kLatestRound, tournamentRef));
        // No row and a null MAXR both mean that the tournament has no round.
        if (latest.eof() || latest.field("MAXR").isNull()) {
            return std::string(kRoundNotReadyMessage);
        }
        // Set before the later checks, so the loader learns the round even when one of them
        // refuses.
        reading.roundRef = latest.field("MAXR").asInteger();
    }
    {
        database::ResultSet players =
            transaction.open(sql::fill(sql::kActivePlayers, tournamentRef));
        for (; !players.eof(); players.next()) {
            reading.activePlayers.push_back(readPlayer(players));
        }
    }
    {
        database::ResultSet games = transaction.open(sql::fill(sql::kGames, tournamentRef));
        for (; !games.eof(); games.next()) {
            const RowReader game(games, "GAME", "LGAMEREF");
            const std::int32_t roundRef = game.integer("LROUNDREF");
            if (roundRef != *reading.roundRef) {
                // Games of other rounds need every value here, so a null opponent is an error; in
                // the latest round it is kept for the caller to judge.
                reading.earlierGames.push_back(engine::Game{
                    .gameRef = game.integer("LGAMEREF"),
                    .tournamentRef = game.integer("LTOURNAMENTREF"),
                    .roundRef = roundRef,
                    .tableNr = game.integer("NTABLENR"),
                    .player1Ref = game.integer("LTOURPLAYERREF1"),
                    .player2Ref = game.integer("LTOURPLAYERREF2"),
                });
                continue;
            }
            if (!isUnplayed(games, bye)) {
                return std::string(kRoundNotReadyMessage);
            }
            const GameRowValues row = readGameRow(games);
            // A null player2Ref does not equal 0, so this catches only byes. Callers may then
            // dereference player1Ref of a bye row.
            if (row.player2Ref == 0 && !row.player1Ref) {
                // Called for the error it throws on null; the result is not needed.
                game.integer("LTOURPLAYERREF1"); // a bye of nobody: the error names the row
            }
            reading.roundGames.push_back(row);
        }
    }
    // Runs last, so the reading is already complete if this check refuses.
    return checkGamesHaveTheTournament(transaction, tournamentRef);
}

} // namespace zestawak::store
