/*
 * Exercises undoSeeding against a Firebird test database: a pairing is written, captured as a
 * record of the rows before and after, and then taken back. The records go in as a list, newest
 * first, and a call undoes at most one of them. In the result, restored is the position in that
 * list of the record undone, not a count, and stale counts the records passed over on the way.
 * Snapshots of the database taken around the calls show whether the rows came back, or stayed
 * untouched after a refusal, an error or a dry run. A separate test covers the SQL text that
 * carries doubles without loss.
 */
#include "database/database_error.h"
#include "round_fixture.h"
#include "seeding_capture.h"
#include "store/pairing_writer.h"
#include "store/round_loader.h"
#include "store/undo_statements.h"
#include "store/undo_writer.h"

#include <bit>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace zestawak::test {
namespace {

using store::SeedingRecord;
using store::undoSeeding;

// Tournament 12, round 345: the same numbers stand in the expected SQL and the refusal messages
// below, so they must change together.
const store::ProgramState kRound345{12, 345};
// Half a big point and 300 small points for a bye. Seeding moves this credit: 504 loses it, and
// 505 goes from 0.5 to 1 under the first pairing.
const store::ByeCredit kDefaultBye{0.5, 300};
// Both differ from the manager's pre-seeding (501-502, 503-505, bye 504) and from each other.
const engine::Pairing kFirstPairing{pair(1, 501, 504), pair(2, 503, 502), pair(3, 505, 0)};
// The bye goes to 503 here, so that seeding this after the first pairing again changes the totals
// of two players and the rows of the games.
const engine::Pairing kSecondPairing{pair(1, 502, 501), pair(2, 504, 505), pair(3, 503, 0)};

class UndoWriterTest : public ::testing::Test {
protected:
    // Players 501 to 505 in round 345, whose games have the keys 4, 5 and 6; the expected
    // statements and the edits below name these keys.
    void SetUp() override { addFivePlayerRound(db); }

    // The writer's own record is not used here: the rows are read apart, before and after.
    // The writer writes only what it finds as the loader read it.
    SeedingRecord seed(const engine::Pairing& pairing) {
        // The loader gets its own state, with -1 for the round, while the writer is told round 345
        // outright.
        store::ProgramState programState{12, -1};
        // Loaded anew for each seeding: a second one must start from the rows the first left, or
        // the writer would find them different from its reading.
        const store::RoundLoad load = store::LoadRoundState(connection, programState, kDefaultBye);
        return captureSeeding(db, [&] {
            // An ASSERT needs a function returning void, so it stands in the lambda and not in
            // seed itself. When it fails it leaves the lambda alone; seed still returns a record.
            ASSERT_EQ(
                store::WritePairing(connection, kRound345, kDefaultBye, pairing, load.reading),
                std::nullopt);
        });
    }

    // Declared before the connection, which is made from it and so is destroyed first.
    TestDatabase db;
    database::Connection connection = db.connect();
};

// Walks back through two seedings. With {second, first} the newest is undone at position 0 and the
// state after the first returns; {first} then leads back to the pre-seeding, and an empty list
// leaves nothing to do.
TEST_F(UndoWriterTest, EachUndoRestoresTheStateBeforeItsSeedingUpToThePreseeding) {
    const std::string preseeding = db.snapshot();
    const SeedingRecord first = seed(kFirstPairing);
    const std::string afterFirst = db.snapshot();
    const SeedingRecord second = seed(kSecondPairing);
    // Without a visible change by the second seeding, the comparison after its undo would pass
    // even if the undo did nothing.
    ASSERT_NE(db.snapshot(), afterFirst);

    store::UndoResult result = undoSeeding(connection, {second, first}, false);
    EXPECT_EQ(result.restored, 0u);
    EXPECT_EQ(result.stale, 0u);
    EXPECT_EQ(db.snapshot(), afterFirst);

    result = undoSeeding(connection, {first}, false);
    EXPECT_EQ(result.restored, 0u);
    EXPECT_EQ(db.snapshot(), preseeding);

    EXPECT_TRUE(undoSeeding(connection, {}, false).nothingToUndo());
}

// A stale record does not stop the search. The one at position 0 already matches the database, so
// it is counted and the record behind it is judged next.
TEST_F(UndoWriterTest, ARecordWhoseBeforeValuesTheDatabaseHoldsIsStaleAndTheNextIsUndone) {
    const std::string preseeding = db.snapshot();
    const SeedingRecord first = seed(kFirstPairing);
    // Journalled, then taken back without the journal knowing (as when an undo's commit went
    // through but the program died before it could drop the entry): the database holds the
    // record's before-values, as it does when a seeding's commit never happened.
    const SeedingRecord neverCommitted = seed(kSecondPairing);
    // Puts the rows back while the test keeps the record, which leaves the database at the state
    // after the first seeding.
    ASSERT_EQ(undoSeeding(connection, {neverCommitted}, false).restored, 0u);

    // One record is skipped and the second in the list is undone, hence stale 1 and restored 1;
    // the latter is an index, as the 0 in the other tests shows.
    const store::UndoResult result = undoSeeding(connection, {neverCommitted, first}, false);
    EXPECT_EQ(result.stale, 1u);
    EXPECT_EQ(result.restored, 1u);
    EXPECT_EQ(db.snapshot(), preseeding);

    // Every record stale: nothing to undo.
    const store::UndoResult again = undoSeeding(connection, {first}, false);
    EXPECT_TRUE(again.nothingToUndo());
    EXPECT_EQ(again.stale, 1u);
}

// Pins the exact statements and their order: the reads that judge, the check of the players, the
// writes, and the locking reads once more.
TEST_F(UndoWriterTest, LocksEveryRowItJudgesThenRestoresEachChangedRowByItsKey) {
    const SeedingRecord first = seed(kFirstPairing);
    StatementLog log;
    // Attached after the seeding, so the log holds the undo's statements and not the writer's.
    log.attach(connection);
    ASSERT_EQ(undoSeeding(connection, {first}, false).restored, 0u);
    // The first query, for the newest round, takes no lock; the four after it do. Of the players
    // just 504 and 505 are read, the old and the new holder of the bye, since the other totals did
    // not change.
    const std::vector<std::string> judging{
        "q2 SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=12",
        "q2 SELECT * FROM GAME WHERE LTOURNAMENTREF=12 AND LROUNDREF=345 ORDER BY NTABLENR FOR "
        "UPDATE WITH LOCK",
        "q2 SELECT * FROM ROUND WHERE LROUNDREF=345 FOR UPDATE WITH LOCK",
        "q2 SELECT * FROM TOUR_PLAYER WHERE LTOURPLAYERREF=504 FOR UPDATE WITH LOCK",
        "q2 SELECT * FROM TOUR_PLAYER WHERE LTOURPLAYERREF=505 FOR UPDATE WITH LOCK",
    };
    std::vector<std::string> expected = judging;
    // The record is outside input: its players are checked against the active ones.
    expected.push_back("q2 select * from tour_player where ltournamentref=12 and baktywny=1 order "
                       "by ddp desc, nmp desc, daktrank desc, nstartnr asc");
    // Round first, then players, then games, with a single key in each WHERE. A total of 0.5 is
    // written as 1 divided by 2, the exact form tested at the end of the file.
    for (const char* restore : {
             "q2 UPDATE ROUND SET BSYSTEM=0 WHERE LROUNDREF=345",
             "q2 UPDATE TOUR_PLAYER SET DDP=CAST(1 AS DOUBLE PRECISION)/2, NMP=660,NROZNICAMP=260 "
             "WHERE LTOURPLAYERREF=504",
             "q2 UPDATE TOUR_PLAYER SET DDP=CAST(1 AS DOUBLE PRECISION)/2, NMP=300,NROZNICAMP=0 "
             "WHERE LTOURPLAYERREF=505",
             "q2 UPDATE GAME SET LTOURPLAYERREF1=501, LTOURPLAYERREF2=502,NSCOREPLAYER1=0, "
             "NSCOREPLAYER2=0 WHERE LGAMEREF=4",
             "q2 UPDATE GAME SET LTOURPLAYERREF1=503, LTOURPLAYERREF2=505,NSCOREPLAYER1=0, "
             "NSCOREPLAYER2=0 WHERE LGAMEREF=5",
             "q2 UPDATE GAME SET LTOURPLAYERREF1=504, LTOURPLAYERREF2=0,NSCOREPLAYER1=300, "
             "NSCOREPLAYER2=0 WHERE LGAMEREF=6",
         }) {
        expected.push_back(restore);
    }
    // Read back before the commit: the restore is exact or it does not happen.
    expected.insert(expected.end(), judging.begin() + 1, judging.end());
    // Whole lists are compared, so an added, missing or reordered statement fails the test.
    EXPECT_EQ(log.lines, expected);
}

TEST_F(UndoWriterTest, DryRunJudgesAndChangesNothing) {
    const SeedingRecord first = seed(kFirstPairing);
    const std::string seeded = db.snapshot();
    const store::UndoResult result = undoSeeding(connection, {first}, true);
    // A dry run still reports the position of the record it would undo, so restored alone does not
    // prove that anything was written.
    EXPECT_EQ(result.restored, 0u);
    EXPECT_EQ(db.snapshot(), seeded);
}

// One edit made between seeding and undo, with the pieces of text the refusal must contain. The
// pieces are searched for separately, so their order in the message is free.
struct ChangeCase {
    const char* name;
    std::vector<std::string> change; // made after the seeding, as the manager would
    std::vector<std::string> named;  // what the refusal must name
};
// GoogleTest finds this by argument lookup and prints the case by name; otherwise it would fall
// back to dumping the bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one UndoWriterTest already has.
class UndoRefusalTest : public UndoWriterTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(UndoRefusalTest, RefusesNamingWhatChangedAndChangesNothing) {
    const SeedingRecord first = seed(kFirstPairing);
    db.execute(GetParam().change);
    // Taken after the edit: the refusal must keep the manager's change as well as the seeding.
    const std::string changed = db.snapshot();
    const store::UndoResult result = undoSeeding(connection, {first}, false);
    // Must be an ASSERT, as the loop below dereferences the refusal.
    ASSERT_TRUE(result.refusal);
    for (const std::string& words : GetParam().named) {
        EXPECT_NE(result.refusal->message.find(words), std::string::npos)
            << words << " not in: " << result.refusal->message;
    }
    EXPECT_FALSE(result.restored);
    EXPECT_EQ(db.snapshot(), changed);
    // The connection is usable afterwards.
    EXPECT_TRUE(undoSeeding(connection, {}, false).nothingToUndo());
}

// The totals case shows the numbers: 505 had 0.5, the seeding made it 1, and adding 0.25 gives the
// 1.25 in the message. In the redone pre-seeding table 3 is still there but under key 7 instead of
// 6; rows are matched by key, so both a vanished row and a new one are named. Round 346 makes 345
// no longer the highest.
INSTANTIATE_TEST_SUITE_P(
    Changes, UndoRefusalTest,
    ::testing::Values(
        ChangeCase{"ResultEntered",
                   {"UPDATE GAME SET NSCOREPLAYER1=420, NSCOREPLAYER2=380 WHERE LGAMEREF=5"},
                   {"GAME, stół 2 (gracze 503 i 502): NSCOREPLAYER1 jest 420, a rozstawienie "
                    "zapisało 0",
                    "NSCOREPLAYER2 jest 380", "Nic nie zmieniono"}},
        ChangeCase{"ByePlayerTotalsChanged",
                   {"UPDATE TOUR_PLAYER SET DDP=DDP+0.25 WHERE LTOURPLAYERREF=505"},
                   {"TOUR_PLAYER, gracz 505: DDP jest 1.25, a rozstawienie zapisało 1"}},
        ChangeCase{"RoundFlagCleared",
                   {"UPDATE ROUND SET BSYSTEM=NULL WHERE LROUNDREF=345"},
                   {"ROUND 345: BSYSTEM jest NULL, a rozstawienie zapisało 1"}},
        ChangeCase{"PreseedingRedoneWithNewRows",
                   {"DELETE FROM GAME WHERE LGAMEREF=6",
                    "INSERT INTO GAME VALUES (7, 12, 345, 3, 503, 0, 300, 0)"},
                   {"GAME, stół 3 (pauza gracza 505): wiersza nie ma już w bazie",
                    "GAME, stół 3: nowy wiersz gry w tej rundzie (LGAMEREF 7)"}},
        ChangeCase{"ANewerRound",
                   {"INSERT INTO ROUND VALUES (346, 12, 3, 0)"},
                   {"nie jest już ostatnią rundą turnieju"}}),
    caseName<ChangeCase>);

// A row locked by someone else must end in RowsInUseError, not in a partial undo, and the same
// connection must work once the row is free.
TEST_F(UndoWriterTest, ARowTheManagerHoldsMakesTheUndoWaitThenFailWithNothingChanged) {
    const SeedingRecord first = seed(kFirstPairing);
    const std::string seeded = db.snapshot();
    database::Connection manager = db.connect();
    manager.open();
    database::Transaction edit = manager.startTransaction();
    // The edit stays uncommitted, which is what holds the row. In Firebird an update makes a new
    // row version even when the value is equal, so writing 0 is enough.
    edit.execute("UPDATE GAME SET NSCOREPLAYER1=0 WHERE LGAMEREF=4");
    // The one-second option keeps the test from waiting long on a lock that this same thread
    // releases only later.
    database::Connection undoer = db.connect(database::ConnectionOptions{std::chrono::seconds(1)});
    EXPECT_THROW(undoSeeding(undoer, {first}, false), database::RowsInUseError);
    edit.rollback();
    EXPECT_EQ(db.snapshot(), seeded);
    EXPECT_EQ(undoSeeding(undoer, {first}, false).restored, 0u);
}

// The manager commits a result between the undo's start and its locking the rows: the undo's
// snapshot does not show it, so the undo refuses instead of writing over it.
TEST_F(UndoWriterTest, AResultCommittedWhileTheUndoRunsIsNotWrittenOver) {
    const SeedingRecord first = seed(kFirstPairing);
    // The first statement is the unlocked query for the newest round, so the edit commits after
    // the undo's transaction has begun and before its first locking read.
    connection.setStatementObserver(database::runAfterStatement(1, [&] {
        db.execute("UPDATE GAME SET NSCOREPLAYER1=420, NSCOREPLAYER2=380 WHERE LGAMEREF=5");
    }));
    const std::string beforeUndo = db.snapshot();
    const store::UndoResult result = undoSeeding(connection, {first}, false);
    connection.setStatementObserver({});
    ASSERT_TRUE(result.refusal);
    EXPECT_NE(result.refusal->message.find("zmieniła się w czasie cofania"), std::string::npos)
        << result.refusal->message;
    EXPECT_FALSE(result.restored);
    EXPECT_NE(db.snapshot(), beforeUndo); // the result, and nothing of the undo
    // An undo that went through would have written 0 and 0 over these scores.
    EXPECT_EQ(db.query("SELECT NSCOREPLAYER1, NSCOREPLAYER2, LTOURPLAYERREF1 FROM GAME WHERE "
                       "LGAMEREF=5"),
              (std::vector<std::vector<std::string>>{{"420", "380", "503"}}));
}

// Doubles that no short decimal names exactly come back to the bit.
TEST_F(UndoWriterTest, BigPointsAreRestoredToTheExactDouble) {
    // The exponents make the literals doubles. Plain 0.1+0.2 would be exact decimal arithmetic in
    // Firebird and give 0.3, a value that misses the point of the test.
    db.execute("UPDATE TOUR_PLAYER SET DDP=0.1e0+0.2e0 WHERE LTOURPLAYERREF=504");
    const std::string preseeding = db.snapshot();
    const SeedingRecord first = seed(kFirstPairing); // takes 0.5 back from 504
    ASSERT_EQ(undoSeeding(connection, {first}, false).restored, 0u);
    EXPECT_EQ(db.snapshot(), preseeding);
    // The server compares the doubles itself here, so the check does not depend on how a snapshot
    // turns them into text.
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM TOUR_PLAYER WHERE LTOURPLAYERREF=504 AND "
                       "DDP=0.1e0+0.2e0"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST(ExactRealTest, FirebirdReadsTheExpressionBackToTheSameDouble) {
    TestDatabase db;
    // The five-player round is not added in this test, so the SELECT below can do without a key.
    db.execute("INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, DDP) VALUES (1, 0)");
    // Includes the edges of the format: the smallest subnormal 5e-324, the smallest normal
    // magnitude and the largest finite double. The last literal is 2^53+1, which no double holds;
    // it becomes 9007199254740992 before the test starts.
    std::vector<double> values{0.5,
                               4.5,
                               -0.5,
                               0.1 + 0.2,
                               504.29040149605316, // a 17-digit literal reads back 1 ulp off
                               1e300,
                               -2.2250738585072014e-308,
                               5e-324,
                               1.7976931348623157e308,
                               9007199254740993.0};
    // A fixed seed, so a failing value turns up again on the next run.
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> points(-1000, 1000);
    for (int i = 0; i < 100; ++i) {
        values.push_back(points(random));
    }
    database::Connection connection = db.connect();
    connection.open();
    // All values go through one transaction, which sees its own uncommitted updates; nothing needs
    // to be committed.
    database::Transaction transaction = connection.startTransaction();
    for (const double value : values) {
        transaction.execute("UPDATE TOUR_PLAYER SET DDP=" + store::sql::exactReal(value) +
                            " WHERE LTOURPLAYERREF=1");
        database::ResultSet row = transaction.open("SELECT DDP FROM TOUR_PLAYER");
        // Compares bits and not values, so there is no tolerance and even the sign of a zero would
        // count.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(row.field("DDP").asReal()),
                  std::bit_cast<std::uint64_t>(value))
            << store::sql::exactReal(value);
    }
    transaction.rollback();
    // 4.5 is 9/2: a whole number over a power of two, which a double divides without rounding. The
    // cast matters, since Firebird's integer division would turn 9/2 into 4.
    EXPECT_EQ(store::sql::exactReal(4.5), "CAST(9 AS DOUBLE PRECISION)/2");
    EXPECT_EQ(store::sql::exactReal(-3), "-CAST(3 AS DOUBLE PRECISION)");
    EXPECT_EQ(store::sql::exactReal(std::nullopt), "NULL");
}

} // namespace
} // namespace zestawak::test
