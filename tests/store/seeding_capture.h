/*
 * Turns the effect of a write on one round into a store::SeedingRecord by reading the round's rows
 * before and after it and pairing them by reference. The reader uses a connection of its own for
 * each pass and keeps NULL apart from 0, so the record holds the values as they stood in the
 * database.
 */
#pragma once

#include "database/connection.h"
#include "store/seeding_record.h"
#include "test_database.h"

#include <functional>
#include <map>

namespace zestawak::test {

// The rows a seeding of one round may change, as they stand now.
struct RoundRows {
    std::map<std::int32_t, store::GameRowValues> games; // by LGAMEREF
    // Empty both when BSYSTEM is NULL and when the round has no row.
    std::optional<std::int32_t> roundFlag;
    std::map<std::int32_t, store::PlayerTotals> players; // every player of the tournament
};

// Tests for NULL before asInteger, so a NULL column becomes an empty optional and not a number or
// an error.
inline std::optional<std::int32_t> nullable(const database::FieldValue& value) {
    return value.isNull() ? std::nullopt : std::optional(value.asInteger());
}

inline RoundRows readRoundRows(const TestDatabase& db, std::int32_t tournament,
                               std::int32_t round) {
    database::Connection connection = db.connect();
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    RoundRows rows;
    const std::string t = std::to_string(tournament);
    const std::string r = std::to_string(round);
    // Each result set lives in its loop header and is gone before the next query opens and before
    // the rollback below.
    for (database::ResultSet game = transaction.open(
             "SELECT * FROM GAME WHERE LTOURNAMENTREF=" + t + " AND LROUNDREF=" + r);
         !game.eof(); game.next()) {
        const std::int32_t ref = game.field("LGAMEREF").asInteger();
        rows.games[ref] = {ref,
                           nullable(game.field("NTABLENR")),
                           nullable(game.field("LTOURPLAYERREF1")),
                           nullable(game.field("LTOURPLAYERREF2")),
                           nullable(game.field("NSCOREPLAYER1")),
                           nullable(game.field("NSCOREPLAYER2"))};
    }
    for (database::ResultSet flag =
             transaction.open("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=" + r);
         !flag.eof(); flag.next()) {
        rows.roundFlag = nullable(flag.field("BSYSTEM"));
    }
    for (database::ResultSet player =
             transaction.open("SELECT * FROM TOUR_PLAYER WHERE LTOURNAMENTREF=" + t);
         !player.eof(); player.next()) {
        const std::int32_t ref = player.field("LTOURPLAYERREF").asInteger();
        // DDP holds halves such as 0.5, so it is read as a real here and can't go through
        // nullable, which reads integers.
        const database::FieldValue ddp = player.field("DDP");
        rows.players[ref] = {ref, ddp.isNull() ? std::nullopt : std::optional(ddp.asReal()),
                             nullable(player.field("NMP")), nullable(player.field("NROZNICAMP"))};
    }
    // The transaction has only read, so there is nothing to commit.
    transaction.rollback();
    connection.close();
    return rows;
}

// What `write` changed in the round, as the journal records a seeding: every GAME row of the
// round, the round's flag and the players whose totals moved.
inline store::SeedingRecord captureSeeding(const TestDatabase& db,
                                           const std::function<void()>& write,
                                           std::int32_t tournament = 12, std::int32_t round = 345) {
    const RoundRows before = readRoundRows(db, tournament, round);
    write();
    const RoundRows after = readRoundRows(db, tournament, round);
    store::SeedingRecord record;
    // Shared by all captures in the program, which keeps the ids distinct. The time uses just the
    // last digit to stay two digits wide: the tenth capture gets second 00 and the eleventh 01
    // again, so times repeat while ids don't.
    static int counter = 0;
    record.id = "capture-" + std::to_string(++counter);
    record.writtenAt = "2024-05-01 10:00:0" + std::to_string(counter % 10);
    record.database = db.path();
    record.tournamentRef = tournament;
    record.roundRef = round;
    // A fixed label, whatever write does.
    record.system = "halves";
    record.roundFlag = {before.roundFlag, after.roundFlag};
    // Goes through the rows found before the write. A row that write deletes makes at() throw
    // std::out_of_range, and a row it inserts is not recorded, so write should only update games.
    for (const auto& [ref, game] : before.games) {
        record.games.push_back({game, after.games.at(ref)});
    }
    for (const auto& [ref, totals] : before.players) {
        // Compares all the totals, so a change in DDP, NMP or NROZNICAMP alone is enough to record
        // the player.
        if (after.players.at(ref) != totals) {
            record.players.push_back({totals, after.players.at(ref)});
        }
    }
    return record;
}

} // namespace zestawak::test
