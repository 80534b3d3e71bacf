/*
 * Takes the newest seeding that still stands in the database back to the values it found. Records
 * come newest first; each is compared with the locked rows, and one whose before-values are
 * already in place is skipped in favour of the next older one. The first record that matches its
 * after-values goes through entryProblem and the caller's check, is restored, compared once more
 * and committed. All of this runs in one snapshot transaction, which every refusal and every dry
 * run rolls back.
 */
#include "undo_writer.h"

#include "database/database_error.h"
#include "database/messages.h"
#include "messages.h"
#include "statements.h"
#include "undo_entry_check.h"
#include "undo_statements.h"

#include <cstdio>
#include <map>
#include <string>
#include <type_traits>

namespace zestawak::store {

namespace {

// Null is kept apart from 0, because an opponent of 0 marks the bye row and a null does not.
std::optional<std::int32_t> nullableInteger(const database::FieldValue& value) {
    return value.isNull() ? std::nullopt : std::optional(value.asInteger());
}

std::optional<double> nullableReal(const database::FieldValue& value) {
    return value.isNull() ? std::nullopt : std::optional(value.asReal());
}

// The two overloads let RowJudge::column print integers and reals through the same call.
std::string shown(std::optional<std::int32_t> value) {
    return value ? sql::formatNumber(*value) : "NULL";
}

std::string shown(std::optional<double> value) {
    return value ? sql::formatNumber(sql::Real{*value}) : "NULL";
}

// The differences of one row from what the seeding left, and whether it matches either side.
class RowJudge {
public:
    // Holds references into a Tally, so the Tally must outlive the judge and stay where it is
    // while one is in use.
    RowJudge(std::string row, bool& allAfter, bool& allBefore, std::vector<std::string>& changes)
        : row_(std::move(row)), allAfter_(allAfter), allBefore_(allBefore), changes_(changes) {}

    template <class Value>
    void column(const char* name, const Value& now, const Value& before, const Value& after) {
        // Settled before the early return, since a value equal to the after-value can still differ
        // from the before-value. With before 0, after 300 and 300 in the database, only allBefore
        // is cleared; where before and after are equal, a match keeps both flags.
        allBefore_ = allBefore_ && now == before;
        if (now == after) {
            return;
        }
        allAfter_ = false;
        // Two doubles that print alike still differ: then all 17 digits are shown.
        std::string nowText = shown(now);
        std::string afterText = shown(after);
        if constexpr (std::is_same_v<Value, std::optional<double>>) {
            if (nowText == afterText) {
                // Neither side can be null here: the values differ, so at most one is null, and
                // its text would be NULL against a number.
                nowText = preciseText(*now);
                afterText = preciseText(*after);
            }
        }
        changes_.push_back(changedValueMessage(row_, name, nowText, afterText));
    }

    // A row that is gone can match neither side, so both flags fall.
    void missing() {
        allAfter_ = allBefore_ = false;
        changes_.push_back(rowGoneMessage(row_));
    }

private:
    static std::string preciseText(double value) {
        // The longest text of this format has 24 characters, such as a negative number with a
        // three-digit exponent, so the buffer never cuts it.
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        return buffer;
    }

    std::string row_;
    bool& allAfter_;
    bool& allBefore_;
    std::vector<std::string>& changes_;
};

struct Judgement {
    // Both flags can be true at once, when the seeding wrote the values that were already there.
    bool matchesAfter = false;
    bool matchesBefore = false;
    std::vector<std::string> changes; // what no longer holds the after-values, for the referee
};

// Names the row by the players the seeding put there, not by those it found. The table number may
// come from either side, being the same on both.
std::string gameRowName(const GameChange& game) {
    if (game.after.player2Ref == 0) {
        return byeRowNameMessage(shown(game.before.tableNr), shown(game.after.player1Ref));
    }
    return pairRowNameMessage(shown(game.before.tableNr), shown(game.after.player1Ref),
                              shown(game.after.player2Ref));
}

// Whether every row judged so far matches the seeding's after- or before-values, and what does
// not hold the after-values.
struct Tally {
    // Both flags start true and are only ever cleared, so a single differing column in one row
    // decides for the whole record.
    bool allAfter = true;
    bool allBefore = true;
    std::vector<std::string> changes;

    RowJudge row(std::string name) {
        return RowJudge(std::move(name), allAfter, allBefore, changes);
    }
};

// The round's GAME rows by LGAMEREF, read and locked.
std::map<std::int32_t, GameRowValues> roundGames(database::Transaction& transaction,
                                                 const SeedingRecord& record) {
    std::map<std::int32_t, GameRowValues> games;
    database::ResultSet rows =
        transaction.open(sql::fill(sql::kRoundGames, record.tournamentRef, record.roundRef));
    for (; !rows.eof(); rows.next()) {
        const std::int32_t gameRef = rows.field("LGAMEREF").asInteger();
        // Keyed by LGAMEREF so that judgeGames can strike out the rows it recognises and see what
        // is left.
        games[gameRef] = GameRowValues{gameRef,
                                       nullableInteger(rows.field("NTABLENR")),
                                       nullableInteger(rows.field("LTOURPLAYERREF1")),
                                       nullableInteger(rows.field("LTOURPLAYERREF2")),
                                       nullableInteger(rows.field("NSCOREPLAYER1")),
                                       nullableInteger(rows.field("NSCOREPLAYER2"))};
    }
    return games;
}

// Each game the record names against its row by reference and table; a row it does not name
// is a game added since.
void judgeGames(Tally& tally, std::map<std::int32_t, GameRowValues> games,
                const SeedingRecord& record) {
    // The map is taken by value because matched rows are erased from it.
    for (const GameChange& change : record.games) {
        RowJudge row = tally.row(gameRowName(change));
        const auto found = games.find(change.before.gameRef);
        // A row that moved to another table counts as gone. It is not erased, so the loop below
        // reports it a second time, as a new game.
        if (found == games.end() || found->second.tableNr != change.before.tableNr) {
            row.missing();
            continue;
        }
        const GameRowValues& now = found->second;
        row.column("LTOURPLAYERREF1", now.player1Ref, change.before.player1Ref,
                   change.after.player1Ref);
        row.column("LTOURPLAYERREF2", now.player2Ref, change.before.player2Ref,
                   change.after.player2Ref);
        row.column("NSCOREPLAYER1", now.score1, change.before.score1, change.after.score1);
        row.column("NSCOREPLAYER2", now.score2, change.before.score2, change.after.score2);
        games.erase(found);
    }
    // A game the record does not know spoils both matches, so a round that gained a row is neither
    // restored nor skipped as already undone.
    for (const auto& [gameRef, values] : games) {
        tally.allAfter = tally.allBefore = false;
        tally.changes.push_back(newGameRowMessage(shown(values.tableNr), gameRef));
    }
}

void judgeRoundRow(Tally& tally, database::Transaction& transaction, const SeedingRecord& record) {
    RowJudge row = tally.row(roundRowNameMessage(record.roundRef));
    database::ResultSet round = transaction.open(sql::fill(sql::kUndoRoundRow, record.roundRef));
    // A deleted round row is reported as a change, not thrown as an error.
    if (round.eof()) {
        row.missing();
        return;
    }
    row.column("BSYSTEM", nullableInteger(round.field("BSYSTEM")), record.roundFlag.before,
               record.roundFlag.after);
}

void judgePlayerRows(Tally& tally, database::Transaction& transaction,
                     const SeedingRecord& record) {
    for (const PlayerChange& change : record.players) {
        const std::int32_t playerRef = change.before.tourPlayerRef;
        RowJudge row = tally.row(playerRowNameMessage(playerRef));
        // One locking statement for each player the record names; a missing player is noted and
        // the rest are still judged, so the referee gets the full list of differences.
        database::ResultSet player = transaction.open(sql::fill(sql::kUndoPlayerRow, playerRef));
        if (player.eof()) {
            row.missing();
            continue;
        }
        row.column("DDP", nullableReal(player.field("DDP")), change.before.bigPoints,
                   change.after.bigPoints);
        row.column("NMP", nullableInteger(player.field("NMP")), change.before.smallPoints,
                   change.after.smallPoints);
        row.column("NROZNICAMP", nullableInteger(player.field("NROZNICAMP")),
                   change.before.difference, change.after.difference);
    }
}

// Reads and locks every row the record names, in the writer's order (the round's games first),
// and compares each with the record.
Judgement judge(database::Transaction& transaction, const SeedingRecord& record) {
    Tally tally;
    judgeGames(tally, roundGames(transaction, record), record);
    judgeRoundRow(tally, transaction, record);
    judgePlayerRows(tally, transaction, record);
    return Judgement{.matchesAfter = tally.allAfter,
                     .matchesBefore = tally.allBefore,
                     .changes = std::move(tally.changes)};
}

// Writes the before-values only where the two sides differ; untouched rows need no update. It
// relies on judge having found the after-values in these rows and locked them in the same
// transaction.
void restore(database::Transaction& transaction, const SeedingRecord& record) {
    if (record.roundFlag.before != record.roundFlag.after) {
        transaction.execute(sql::spliced(sql::kRoundFlagRestored,
                                         sql::formatNullable(record.roundFlag.before),
                                         sql::formatNumber(record.roundRef)));
    }
    for (const PlayerChange& player : record.players) {
        if (player.before == player.after) {
            continue;
        }
        // DDP goes through exactReal because the comparison that follows uses plain equality on
        // doubles, and a value off by its last bit would fail it.
        transaction.execute(sql::spliced(sql::kTotalsRestored,
                                         sql::exactReal(player.before.bigPoints),
                                         sql::formatNullable(player.before.smallPoints),
                                         sql::formatNullable(player.before.difference),
                                         sql::formatNumber(player.before.tourPlayerRef)));
    }
    for (const GameChange& game : record.games) {
        if (game.before == game.after) {
            continue;
        }
        // The row is addressed by its own reference, which judgeGames has already matched together
        // with the table number.
        transaction.execute(sql::spliced(
            sql::kGameRestored, sql::formatNullable(game.before.player1Ref),
            sql::formatNullable(game.before.player2Ref), sql::formatNullable(game.before.score1),
            sql::formatNullable(game.before.score2), sql::formatNumber(game.before.gameRef)));
    }
}

// When the connection breaks during the commit, the server may or may not have carried it out. The
// error is therefore turned into one that says the outcome is unknown, and not that the undo
// failed.
void commitTheUndo(database::Transaction& transaction) {
    try {
        transaction.commit();
    } catch (const database::ConnectionLostError& error) {
        const std::string text = error.what();
        // Only the part of the text from the server's own words onwards is kept; without such a
        // part the message stands alone.
        const std::size_t serverSaid = text.find(database::kServerSaidMessage);
        throw database::CommitOutcomeUnknownError(
            kUndoOutcomeUnknownMessage +
            (serverSaid == std::string::npos ? "" : text.substr(serverSaid)));
    }
}

// Compares the record's round with the highest LROUNDREF of the tournament. The aggregate always
// returns one row, so eof is not tested.
bool isLatestRound(database::Transaction& transaction, const SeedingRecord& record) {
    database::ResultSet latest =
        transaction.open(sql::fill(sql::kLatestRound, record.tournamentRef));
    const database::FieldValue maxRound = latest.field("MAXR");
    return maxRound.equalsInteger(record.roundRef);
}

} // namespace

// Feeds the vector to undoSeedingFrom one record at a time, with a null pointer after the last.
// The positions in the result are therefore indexes into newestFirst.
UndoResult undoSeeding(database::Connection& connection,
                       const std::vector<SeedingRecord>& newestFirst, bool dryRun) {
    std::size_t at = 0;
    return undoSeedingFrom(
        connection,
        [&]() -> const SeedingRecord* {
            return at < newestFirst.size() ? &newestFirst[at++] : nullptr;
        },
        dryRun);
}

// The record behind the pointer is used until the next call of the source, so it has to stay valid
// that long. A source with no records gives a result without a restored entry and without a
// refusal.
UndoResult undoSeedingFrom(database::Connection& connection, const RecordSource& next, bool dryRun,
                           const RecordCheck& check, const std::optional<ByeCredit>& credit) {
    connection.open();
    // The writer's snapshot: a row another program committed a change to since the undo began
    // is refused when locked or updated (RowChangedError), never written over.
    database::Transaction transaction = connection.startTransaction(database::Isolation::Snapshot);
    UndoResult result;
    // Rolls back first, then returns a copy of the result, so that stale, faultyEntry or differs
    // set earlier reach the caller along with the message.
    const auto refuse = [&](std::string message) {
        transaction.rollback();
        result.refusal = Refusal{std::move(message)};
        return result;
    };
    try {
        std::size_t i = 0;
        // i counts the records taken so far, and continue advances it too, so it stays the
        // position of the current record in the source's order.
        for (const SeedingRecord* newer = next(); newer; newer = next(), ++i) {
            const SeedingRecord& record = *newer;
            // Asked again for each record: once the newer entries of a round are skipped, an entry
            // of an earlier round ends the search with a refusal.
            if (!isLatestRound(transaction, record)) {
                return refuse(kNotLatestRoundMessage);
            }
            // After-values first: a seeding that wrote what was there already is taken back too.
            const Judgement judgement = judge(transaction, record);
            if (!judgement.matchesAfter && judgement.matchesBefore) {
                // A count, not an index: with records 0 and 1 already taken back it is 2, and if
                // the next one is restored, restored is 2 as well.
                result.stale = i + 1;
                continue;
            }
            if (!judgement.matchesAfter) {
                // Marks this refusal as one caused by changed rows, which the message alone would
                // not tell a caller.
                result.differs = true;
                return refuse(undoRefusedMessage(record.writtenAt, judgement.changes));
            }
            // The credit kept in the entry goes first, since the settings may have changed after
            // the seeding was written.
            if (std::optional<std::string> problem = entryProblem(
                    transaction, record, record.byeCredit ? record.byeCredit : credit)) {
                result.faultyEntry = i;
                return refuse(std::move(*problem));
            }
            // The caller's check comes last, when the entry has passed all the others and nothing
            // has been written yet.
            if (check) {
                if (std::optional<Refusal> refusal = check(record)) {
                    return refuse(std::move(refusal->message));
                }
            }
            // Set before the dry run leaves the loop, so that it too reports which entry would be
            // taken back.
            result.restored = i;
            if (dryRun) {
                break;
            }
            restore(transaction, record);
            // Reads the rows back inside the same transaction and demands every before-value
            // exactly. On a mismatch the throw comes ahead of the commit, so a partial restoration
            // is not committed.
            if (!judge(transaction, record).matchesBefore) {
                throw database::DatabaseError(kUndoNotExactMessage);
            }
            commitTheUndo(transaction);
            connection.close();
            return result;
        }
    } catch (const database::RowChangedError&) {
        // The refusal may come from an update in restore, after the position was already noted; it
        // is cleared so that the result does not claim a restored entry.
        result.restored.reset();
        return refuse(kChangedMeanwhileMessage);
    }
    // Reached after a dry run or when the records ran out. No row has been updated on either path,
    // so the rollback only gives up the locks and the snapshot.
    transaction.rollback();
    connection.close();
    return result;
}

} // namespace zestawak::store
