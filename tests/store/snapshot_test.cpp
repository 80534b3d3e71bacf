// How Firebird treats a snapshot transaction beside other transactions that commit, as the
// pairing writer relies on it: what it never sees, and what it is refused.
#include "backend.h"
#include "database/connection.h"
#include "database/database_error.h"

#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace zestawak::test {
namespace {

using namespace std::chrono_literals;
using database::Isolation;
using Rows = std::vector<std::vector<std::string>>;

// Two rows of one table: the snapshot sees both from its start.
class SnapshotTest : public ::testing::TestWithParam<Backend> {
protected:
    // The fields are game, tournament, round, table, the two players and their two scores. Both
    // games belong to round 10, at tables 1 and 2, with scores of 0. The connection is opened
    // here, but no transaction starts yet.
    SnapshotTest() {
        db.add(GameRow{1, 1, 10, 1, 11, 12, 0, 0});
        db.add(GameRow{2, 1, 10, 2, 13, 14, 0, 0});
        seeder.open();
    }
    // Each test calls this at the point where its snapshot should begin; what is committed before
    // the call is visible to it, what is committed later is not.
    void snapshotStarted() {
        snapshot.emplace(seeder.startTransaction(database::Isolation::Snapshot));
        // The snapshot is taken at the start, whether or not a statement has run.
    }
    // Each row is locked as it is fetched.
    void lockRound() {
        database::ResultSet rows =
            snapshot->open("SELECT * FROM GAME WHERE LROUNDREF=10 FOR UPDATE WITH LOCK");
        // The loop has to run to the end: rows not yet fetched are not yet locked, and row 2 is
        // the one the tests fight over.
        while (!rows.eof()) {
            rows.next();
        }
    }

    BackendDatabase bench{GetParam()};
    TestDatabase& db = bench.database;
    // With 60 seconds to wait, a blocked statement in these tests ends because the other
    // transaction finished, not because the lock timed out.
    database::Connection seeder = db.connect(database::ConnectionOptions{60s});
    // Optional because the start of the transaction is what the tests vary. Declared last, it is
    // destroyed before the connection it runs on.
    std::optional<database::Transaction> snapshot;
};

// Row 3 also matches the WHERE clause, being in round 10 at table 1, yet the update passes it by
// without an error. Row 1 gets the 1 and row 3 keeps its 312, so a writer cannot count on a
// refusal to learn of newly added rows.
TEST_P(SnapshotTest, UpdateNeverTouchesARowCommittedAfterTheSnapshotStarted) {
    snapshotStarted();
    db.add(GameRow{3, 1, 10, 1, 15, 16, 312, 287}); // a result typed in at table 1 meanwhile
    snapshot->execute("UPDATE GAME SET NSCOREPLAYER1=1 WHERE LROUNDREF=10 AND NTABLENR=1");
    snapshot->commit();
    EXPECT_EQ(db.query("SELECT LGAMEREF, NSCOREPLAYER1 FROM GAME WHERE NTABLENR=1 ORDER BY 1"),
              (Rows{{"1", "1"}, {"3", "312"}}));
}

// Unlike a new row, a row the snapshot does see but which has a newer committed version cannot be
// updated: the server refuses instead of overwriting the 250.
TEST_P(SnapshotTest, ChangingARowChangedAndCommittedSinceTheStartIsRefusedAsChanged) {
    snapshotStarted();
    db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=2");
    EXPECT_THROW(snapshot->execute("UPDATE GAME SET LTOURPLAYERREF1=13 WHERE LGAMEREF=2"),
                 database::RowChangedError);
}

// The time waited tells a held row from a changed one; a short lock timeout must not make every
// conflict look like a held row, as a whole-second fraction of it once did.
TEST_P(SnapshotTest, ARowChangedSinceTheStartIsRefusedAsChangedWhateverTheLockTimeout) {
    for (const std::chrono::seconds lockTimeout : {1s, 2s, 5s}) {
        SCOPED_TRACE("lock timeout " + std::to_string(lockTimeout.count()) + " s");
        // Puts the score back for the next timeout. It must come before the snapshot starts, or
        // this reset would itself be the conflicting change.
        db.execute("UPDATE GAME SET NSCOREPLAYER2=0 WHERE LGAMEREF=2");
        database::Connection impatient = db.connect(database::ConnectionOptions{lockTimeout});
        impatient.open();
        database::Transaction writing = impatient.startTransaction(database::Isolation::Snapshot);
        db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=2");
        // The empty handler is the expected way out. Failures are added without returning, so the
        // remaining timeouts are still tried.
        try {
            writing.execute("UPDATE GAME SET LTOURPLAYERREF1=13 WHERE LGAMEREF=2");
            ADD_FAILURE() << "changed a row changed since the snapshot";
        } catch (const database::RowChangedError&) {
        } catch (const database::DatabaseError& error) {
            ADD_FAILURE() << "a changed row taken for something else: " << error.what();
        }
    }
}

// Reading with a lock meets the same conflict as an update, so a writer can find out before it
// changes anything. The error text must also carry the server's own message after its Polish
// label.
TEST_P(SnapshotTest, LockingARowChangedAndCommittedSinceTheStartIsRefusedAsChanged) {
    snapshotStarted();
    db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=2");
    try {
        lockRound();
        FAIL() << "locked a row changed since the snapshot";
    } catch (const database::RowChangedError& error) {
        EXPECT_NE(std::string(error.what()).find("Komunikat serwera:"), std::string::npos);
    }
}

// The edit is made before the snapshot starts but committed after it, so it still counts as a
// change since the start. What matters is the time of the commit, not of the UPDATE.
TEST_P(SnapshotTest, RowHeldByATransactionThatThenCommitsIsRefusedAsChanged) {
    database::Connection manager = db.connect();
    manager.open();
    database::Transaction editing = manager.startTransaction();
    editing.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=2");
    snapshotStarted();
    // Fetching the held row blocks, so it runs on a second thread while this one commits. The 300
    // ms wait shows that it really blocks; get() then rethrows the thread's exception here.
    auto locking = std::async(std::launch::async, [&] { lockRound(); });
    EXPECT_EQ(locking.wait_for(300ms), std::future_status::timeout); // waits for the row
    editing.commit();
    EXPECT_THROW(locking.get(), database::RowChangedError);
}

// The edit stays uncommitted throughout, so nothing has changed as far as the server knows, and
// the one-second timeout ends the wait. That must surface as RowsInUseError, since trying again
// later can succeed, whereas a snapshot older than a change stays too old.
TEST_P(SnapshotTest, RowStillHeldAtTheLockTimeoutIsRowsInUse) {
    database::Connection manager = db.connect();
    manager.open();
    database::Transaction editing = manager.startTransaction();
    editing.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=2");
    database::Connection impatient = db.connect(database::ConnectionOptions{1s});
    impatient.open();
    database::Transaction waiting = impatient.startTransaction(database::Isolation::Snapshot);
    try {
        waiting.execute("UPDATE GAME SET LTOURPLAYERREF1=13 WHERE LGAMEREF=2");
        FAIL() << "changed a row another transaction holds";
    } catch (const database::RowChangedError& error) {
        FAIL() << "a held row taken for a changed one: " << error.what();
    } catch (const database::RowsInUseError&) {
    }
}

// A rollback leaves no newer version behind, so the waiting lock is granted and the same snapshot
// may go on to update and commit. The final row has the 99 written here and the old score 0, not
// the 250 that was rolled back.
TEST_P(SnapshotTest, RowHeldByATransactionThatThenRollsBackIsLockedAndChanged) {
    database::Connection manager = db.connect();
    manager.open();
    database::Transaction editing = manager.startTransaction();
    editing.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=2");
    snapshotStarted();
    auto locking = std::async(std::launch::async, [&] {
        lockRound();
        snapshot->execute("UPDATE GAME SET LTOURPLAYERREF1=99 WHERE LGAMEREF=2");
        snapshot->commit();
    });
    EXPECT_EQ(locking.wait_for(300ms), std::future_status::timeout);
    editing.rollback();
    locking.get();
    EXPECT_EQ(db.query("SELECT LTOURPLAYERREF1, NSCOREPLAYER2 FROM GAME WHERE LGAMEREF=2"),
              (Rows{{"99", "0"}}));
}

TEST_P(SnapshotTest, ReadsStayAsAtTheStartWhateverIsCommittedMeanwhile) {
    database::Connection reader = db.connect();
    reader.open();
    database::Transaction reading = reader.startTransaction(database::Isolation::SnapshotReadOnly);
    db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=2");
    db.add(GameRow{3, 1, 10, 3, 15, 16, 0, 0});
    // Opened only after both commits, so the expected rows also prove that the view dates from the
    // start of the transaction and not from its first statement.
    database::ResultSet rows = reading.open("SELECT LGAMEREF, NSCOREPLAYER2 FROM GAME ORDER BY 1");
    std::vector<std::string> seen;
    // The result set already stands on its first row after opening, so the fields are read before
    // next() is called.
    for (; !rows.eof(); rows.next()) {
        seen.push_back(rows.field("LGAMEREF").asText() + ":" +
                       rows.field("NSCOREPLAYER2").asText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "2:0"}));
}

// Every test above runs once on the embedded engine and once on a server, as lock and conflict
// behaviour has to agree on both.
INSTANTIATE_TEST_SUITE_P(Backends, SnapshotTest,
                         ::testing::Values(Backend::Embedded, Backend::Server), backendTestName);

} // namespace
} // namespace zestawak::test
