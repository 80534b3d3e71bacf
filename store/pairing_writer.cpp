/*
 * Writes a computed pairing over the pre-seeded round in one snapshot transaction. WritePairing
 * first has checkRound compare the locked rows with the pairing and with what was loaded, then
 * writeRound moves the bye credit between players and rewrites the games. When a callback is
 * given, the affected rows are read before and after the updates and handed over just before the
 * commit. Checks that fail, and rows changed by others, roll the transaction back and come back as
 * a Refusal; other database errors leave as exceptions.
 */
#include "pairing_writer.h"

#include "database/database_error.h"
#include "messages.h"
#include "row_reader.h"
#include "statements.h"
#include "unplayed_row.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zestawak::store {

namespace {

// Keeps the order of its input; tableMismatch fills its lists from a set and a map, so the referee
// sees tables in ascending order, such as "2, 5, 11".
std::string joinTables(const std::vector<std::int32_t>& tables) {
    std::string text;
    for (const std::int32_t table : tables) {
        text += (text.empty() ? "" : ", ") + sql::formatNumber(table);
    }
    return text;
}

// Why the round's rows and the pairing's tables are not one to one, or nothing when they are.
std::optional<std::string> tableMismatch(const std::map<std::int32_t, int>& rowsPerTable,
                                         int rowsWithoutTable, const engine::Pairing& pairing) {
    std::set<std::int32_t> pairingTables;
    for (const engine::Game& game : pairing) {
        pairingTables.insert(game.tableNr);
    }
    std::vector<std::int32_t> missing, unused, doubled;
    // Compares in both directions. With pairing tables 1, 2, 3 and rows per table {1: 1, 2: 2, 5:
    // 2}, table 3 is missing, 2 is doubled and 5 is unused. An unused table is not also reported
    // as doubled.
    for (const std::int32_t table : pairingTables) {
        if (!rowsPerTable.contains(table)) {
            missing.push_back(table);
        }
    }
    for (const auto& [table, count] : rowsPerTable) {
        if (!pairingTables.contains(table)) {
            unused.push_back(table);
        } else if (count > 1) {
            doubled.push_back(table);
        }
    }
    if (missing.empty() && unused.empty() && doubled.empty() && rowsWithoutTable == 0) {
        return std::nullopt;
    }
    // Gathers every kind of problem into one message, so the referee need not correct one just to
    // learn of the next. The early return above guarantees at least one entry, so the brackets are
    // never empty.
    std::vector<std::string> problems;
    if (!missing.empty()) {
        problems.push_back(missingGameRowsMessage(joinTables(missing)));
    }
    if (!unused.empty()) {
        problems.push_back(unusedGameRowsMessage(joinTables(unused)));
    }
    if (!doubled.empty()) {
        problems.push_back(doubledGameRowsMessage(joinTables(doubled)));
    }
    if (rowsWithoutTable > 0) {
        problems.push_back(gameRowsWithoutTableMessage(rowsWithoutTable));
    }
    return gameRowsMismatchMessage(problems);
}

// Gives two readings of the same rows the same order, so that vectors can be compared with ==. An
// empty table number sorts before any number, and gameRef decides between rows of one table. The
// parameter is a copy, so the caller's vector keeps its order.
std::vector<GameRowValues> byTable(std::vector<GameRowValues> rows) {
    std::sort(rows.begin(), rows.end(), [](const GameRowValues& a, const GameRowValues& b) {
        return std::pair(a.tableNr, a.gameRef) < std::pair(b.tableNr, b.gameRef);
    });
    return rows;
}

// The pre-seeded bye players of the rows as loaded: those without an opponent.
std::vector<std::int32_t> byePlayers(const std::vector<GameRowValues>& rows) {
    std::vector<std::int32_t> players;
    for (const GameRowValues& row : rows) {
        // An empty optional never equals 0, so a row with a null opponent or a null second score
        // is not taken for a bye. The last test protects the dereference below.
        if (row.player2Ref == 0 && row.score2 == 0 && row.player1Ref) {
            players.push_back(*row.player1Ref);
        }
    }
    return players;
}

// The round's rows, locked, as they stand inside this transaction, by table.
struct CheckedRound {
    // Sorted by table once checkRound has read them all; byePlayers passes this order on to
    // writeRound, which compares it with the order of its own query.
    std::vector<GameRowValues> rows;
};

// The round as it stands inside this transaction, under the lock of its rows: still without
// results, every value the pairing was computed from as the loader read it, and one row per
// table of the pairing, so that every row gets rewritten and none is left from the old seeding.
std::optional<std::string> checkRound(database::Transaction& transaction,
                                      const ProgramState& programState, const ByeCredit& bye,
                                      const engine::Pairing& pairing, const RoundReading& loaded,
                                      CheckedRound& checked) {
    std::map<std::int32_t, int> rowsPerTable;
    int rowsWithoutTable = 0;
    {
        database::ResultSet rows = transaction.open(sql::fill(
            sql::kRoundGames, programState.currentTournamentRef, programState.currentRoundRef));
        for (; !rows.eof(); rows.next()) {
            // One row that isUnplayed rejects is enough to refuse the whole round. The rows
            // collected so far are then of no use, as WritePairing rolls back.
            if (!isUnplayed(rows, bye)) {
                return std::string(kRoundNotReadyMessage);
            }
            checked.rows.push_back(readGameRow(rows));
            const std::optional<std::int32_t> table = checked.rows.back().tableNr;
            if (!table) {
                ++rowsWithoutTable;
            } else {
                ++rowsPerTable[*table];
            }
        }
    }
    checked.rows = byTable(std::move(checked.rows));
    // Comes before the comparison with the loaded state, so a round that does not fit the pairing
    // gets the message naming its tables rather than the general one about a change.
    if (auto mismatch = tableMismatch(rowsPerTable, rowsWithoutTable, pairing)) {
        return mismatch;
    }
    RoundReading now;
    if (auto problem = readRound(transaction, programState.currentTournamentRef, bye, now)) {
        return problem;
    }
    // Three separate guards: the values the pairing rests on, the round being written, and the
    // locked game rows themselves. Both row lists go through byTable, so a mere difference in
    // reading order does not count as a change.
    if (now != loaded || now.roundRef != programState.currentRoundRef ||
        checked.rows != byTable(loaded.roundGames)) {
        return std::string(kRoundChangedMessage);
    }
    return std::nullopt;
}

// A player without a row yields totals with just the reference set, so the record still has an
// entry for that player.
PlayerTotals readTotals(database::Transaction& transaction, std::int32_t playerRef) {
    database::ResultSet row = transaction.open(sql::fill(sql::kPlayerTotals, playerRef));
    PlayerTotals totals;
    totals.tourPlayerRef = playerRef;
    if (!row.eof()) {
        const RowReader player(row, "TOUR_PLAYER", "LTOURPLAYERREF");
        totals.bigPoints = player.optionalReal("DDP");
        totals.smallPoints = player.optionalInteger("NMP");
        totals.difference = player.optionalInteger("NROZNICAMP");
    }
    return totals;
}

// What the record says of the rows the write changes, as they stand now in this transaction.
struct RowsNow {
    std::vector<GameRowValues> games;
    std::optional<std::int32_t> systemFlag;
    std::vector<PlayerTotals> players;
};

// Called before and after writeRound inside the same transaction, so the second call sees the
// updates not yet committed. Both calls get the same player list, which keeps the entries of the
// two results aligned by position.
RowsNow readRowsNow(database::Transaction& transaction, const ProgramState& programState,
                    const std::vector<std::int32_t>& players) {
    RowsNow now;
    {
        database::ResultSet rows =
            transaction.open(sql::fill(sql::kRoundGameValues, programState.currentTournamentRef,
                                       programState.currentRoundRef));
        for (; !rows.eof(); rows.next()) {
            now.games.push_back(readGameRow(rows));
        }
    }
    {
        database::ResultSet round =
            transaction.open(sql::fill(sql::kRoundSystemFlag, programState.currentRoundRef));
        if (!round.eof()) {
            // A null flag and a missing round row both leave systemFlag empty.
            now.systemFlag = RowReader(round, "ROUND", "BSYSTEM").optionalInteger("BSYSTEM");
        }
    }
    for (const std::int32_t player : players) {
        now.players.push_back(readTotals(transaction, player));
    }
    return now;
}

// The old bye players, then the new one, each once.
std::vector<std::int32_t> playersWhoseTotalsMove(const std::vector<std::int32_t>& oldByes,
                                                 const engine::Pairing& pairing) {
    // With old bye 12 and new bye 30 the result is 12, 30; if player 12 keeps the bye it is just
    // 12, since the credit is taken back and given again to the same player.
    std::vector<std::int32_t> players = oldByes;
    for (const engine::Game& game : pairing) {
        if (game.isBye()) {
            players.push_back(game.player1Ref);
        }
    }
    std::vector<std::int32_t> once;
    for (const std::int32_t player : players) {
        // A linear search keeps the order of first appearance, which a set would lose.
        if (std::find(once.begin(), once.end(), player) == once.end()) {
            once.push_back(player);
        }
    }
    return once;
}

// The updates, in the order and with the texts the manager's database has always received.
// Returns false when the pre-seeded bye rows are not the ones checked.
bool writeRound(database::Transaction& transaction, const ProgramState& programState,
                const ByeCredit& bye, const engine::Pairing& pairing,
                const std::vector<std::int32_t>& oldByes) {
    const std::int32_t tournament = programState.currentTournamentRef;
    const std::int32_t round = programState.currentRoundRef;
    transaction.execute(sql::fill(sql::kRoundFlag, round));

    const sql::Real bigPoints{bye.bigPoints};
    {
        // The old credit must be taken back before the games are rewritten: afterwards the bye
        // rows would be those of the new pairing, and the wrong players would lose points.
        database::ResultSet preseeded =
            transaction.open(sql::fill(sql::kPreseededBye, tournament, round));
        std::vector<std::int32_t> found;
        // Every bye row the loader took back in memory is taken back here too.
        for (; !preseeded.eof(); preseeded.next()) {
            const database::FieldValue player = preseeded.field("LTOURPLAYERREF1");
            // byePlayers skips rows without a first player as well, so the two lists stay
            // comparable.
            if (player.isNull()) {
                continue;
            }
            found.push_back(player.asInteger());
            // Checked before the update, so no points are taken from a player who was not among
            // the checked byes. Updates already made stay in the transaction, so a caller that
            // gets false has to roll back.
            if (std::find(oldByes.begin(), oldByes.end(), found.back()) == oldByes.end()) {
                return false;
            }
            transaction.execute(sql::fill(sql::kByeTakenBack, bigPoints, bye.smallPoints,
                                          bye.smallPoints, found.back()),
                                database::QueryChannel::q3);
        }
        // The test in the loop cannot notice a bye that was not found: with oldByes 12, 30 and
        // found 12, each found player is known, yet one credit was never taken back. The
        // comparison covers order and repetitions too.
        if (found != oldByes) {
            return false;
        }
    }

    for (const engine::Game& game : pairing) {
        // Games between two players are written with score 0. For a bye, the same value goes to
        // the player's totals and to the game row, so the two agree.
        std::int32_t score = 0;
        if (game.isBye()) {
            score = bye.smallPoints;
            transaction.execute(
                sql::fill(sql::kByeGiven, bigPoints, score, score, game.player1Ref));
        }
        // The row is addressed by tournament, round and table, which relies on checkRound having
        // found exactly one row per table.
        transaction.execute(sql::fill(sql::kGameWritten, game.player1Ref, game.player2Ref, score,
                                      tournament, round, game.tableNr));
    }
    return true;
}

// Keeping the record never fails the seeding: see BeforeCommit.
void report(const BeforeCommit& beforeCommit, const RoundWriteRecord& record) {
    // Has its own try so that an exception from the callback, even a RowChangedError, cannot reach
    // the handler in WritePairing and turn a good seeding into a refusal.
    try {
        beforeCommit(record);
    } catch (...) {
    }
}

} // namespace

// Returns nothing once the round is committed, or a Refusal with a text for the referee when the
// round was left as it was.
std::optional<Refusal> WritePairing(database::Connection& connection,
                                    const ProgramState& programState, const ByeCredit& bye,
                                    const engine::Pairing& pairing, const RoundReading& loaded,
                                    const BeforeCommit& beforeCommit) {
    connection.open();
    // A snapshot: rows committed by others after it started are never seen, so never changed;
    // a row they changed since is refused when locked or updated (RowChangedError).
    database::Transaction transaction = connection.startTransaction(database::Isolation::Snapshot);
    // Rolls back before the message is returned, which also undoes the updates of a writeRound
    // that stopped halfway.
    const auto refuse = [&](std::string message) {
        transaction.rollback();
        return Refusal{std::move(message)};
    };
    try {
        CheckedRound checked;
        if (auto problem = checkRound(transaction, programState, bye, pairing, loaded, checked)) {
            return refuse(std::move(*problem));
        }
        const std::vector<std::int32_t> oldByes = byePlayers(checked.rows);
        const std::vector<std::int32_t> moved = playersWhoseTotalsMove(oldByes, pairing);
        RowsNow before;
        // Has to happen before writeRound, since the old values cannot be read in this transaction
        // afterwards. Without a callback these extra queries are skipped.
        if (beforeCommit) {
            before = readRowsNow(transaction, programState, moved);
        }
        if (!writeRound(transaction, programState, bye, pairing, oldByes)) {
            return refuse(kRoundChangedMessage);
        }
        if (beforeCommit) {
            RowsNow after = readRowsNow(transaction, programState, moved);
            // The commit is still to come and may fail, so the record by itself does not prove
            // that the round was written.
            report(beforeCommit,
                   RoundWriteRecord{.tournamentRef = programState.currentTournamentRef,
                                    .roundRef = programState.currentRoundRef,
                                    .gamesBefore = std::move(before.games),
                                    .gamesAfter = std::move(after.games),
                                    .systemFlagBefore = before.systemFlag,
                                    .systemFlagAfter = after.systemFlag,
                                    .playersBefore = std::move(before.players),
                                    .playersAfter = std::move(after.players)});
        }
    } catch (const database::RowChangedError&) {
        // Another program changed a row after the snapshot began, which is the same situation for
        // the referee as a difference found by checkRound, hence the same message.
        return refuse(kRoundChangedMessage);
    }

    // Outside the try on purpose of the result: a Refusal means nothing was written, which cannot
    // be promised when a commit fails, so such an error goes to the caller as an exception.
    transaction.commit();
    connection.close();
    return std::nullopt;
}

} // namespace zestawak::store
