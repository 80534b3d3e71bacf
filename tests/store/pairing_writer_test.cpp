/*
 * Exercises the writing of a computed pairing into a round that already has game rows, including
 * the move of the bye credit from the old bye player to the new one. A case takes a reading of the
 * tournament through the loader, hands it with the pairing to the writer, and compares the
 * statements sent or the rows left. The writer checks the reading against the database again, so
 * the reading must be taken before the write and after any change that is meant to be accepted.
 * Success returns no refusal and closes the connection; a refusal or an error leaves it open and
 * the database unchanged.
 */
#include "database/database_error.h"
#include "round_fixture.h"
#include "store/pairing_writer.h"
#include "store/refusal.h"
#include "store/round_loader.h"

#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

using store::ByeCredit;
using store::ProgramState;
using Rows = std::vector<std::vector<std::string>>;

const ProgramState kRound345{12, 345};
// Half a big point and 300 small points, the same credit that the fixture's pre-seeded bye
// carries.
const ByeCredit kDefaultBye{0.5, 300};
// Each entry is a table, the starting player and the opponent, with 0 for no opponent. The fixture
// has 501-502, 503-505 and 504 sitting out, so here the bye moves from 504 to 505 and all three
// tables change.
const engine::Pairing kWorkedPairing{pair(1, 501, 504), pair(2, 503, 502), pair(3, 505, 0)};

// Sorted by player reference, so with the five fixture players index 3 is 504 and index 4 is 505;
// later cases depend on that.
Rows totals(const TestDatabase& db) {
    return db.query(
        "SELECT LTOURPLAYERREF, DDP, NMP, NROZNICAMP FROM TOUR_PLAYER ORDER BY LTOURPLAYERREF");
}

// Limited to round 345, so games of the earlier round never show up in an expected value.
Rows roundGames(const TestDatabase& db) {
    return db.query(
        "SELECT NTABLENR, LTOURPLAYERREF1, LTOURPLAYERREF2, NSCOREPLAYER1, NSCOREPLAYER2 FROM GAME "
        "WHERE LROUNDREF=345 ORDER BY NTABLENR");
}

// What the loader reads of tournament 12 now, on a connection of its own, as the seeding hands
// it to the writer.
store::RoundReading loaded(const TestDatabase& db, const ByeCredit& bye = kDefaultBye) {
    database::Connection reader = db.connect();
    ProgramState programState{12, -1};
    store::RoundLoad load = store::LoadRoundState(reader, programState, bye);
    // A refusal becomes an exception, so a case whose setup the loader rejects fails at once and
    // does not go on to write from a reading that is not there.
    if (load.refused()) {
        throw std::runtime_error("the loader refused: " + load.refusal->message);
    }
    return load.reading;
}

class PairingWriterTest : public ::testing::TestWithParam<Backend> {
protected:
    // Runs after the members are built, so the database already exists on the chosen backend when
    // the round is added.
    void SetUp() override { addFivePlayerRound(db); }
    BackendDatabase bench{GetParam()};
    TestDatabase& db = bench.database;
};

TEST_P(PairingWriterTest, WorkedExampleSendsTheStatementsInOrderAndCommits) {
    database::Connection connection = db.connect();
    StatementLog log;
    // The log is attached to the writing connection alone. The loader reads through a connection
    // of its own, so its queries do not appear in the list.
    log.attach(connection);
    EXPECT_EQ(store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db)),
              std::nullopt);
    // The order carries the rules. The round's games are locked first, so nobody can enter a
    // result between the checks and the writes. Four more reads then repeat what the pairing rests
    // on. The old bye must be looked up before its game row is overwritten, since that row is the
    // record of who had it. The credit leaves 504 before any game is written and reaches 505
    // together with the bye's own table.
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{
            "q2 SELECT * FROM GAME WHERE LTOURNAMENTREF=12 AND LROUNDREF=345 ORDER BY NTABLENR FOR "
            "UPDATE WITH LOCK",
            "q2 SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=12",
            "q2 select * from tour_player where ltournamentref=12 and baktywny=1 order by ddp "
            "desc, nmp desc, daktrank desc, nstartnr asc",
            "q2 select * from game where ltournamentref=12 order by lroundref, ntablenr",
            "q2 SELECT G.LGAMEREF, R.NLP, G.NTABLENR FROM GAME G JOIN ROUND R ON "
            "R.LROUNDREF=G.LROUNDREF WHERE R.LTOURNAMENTREF=12 AND G.LTOURNAMENTREF IS NULL ORDER "
            "BY R.NLP, G.NTABLENR, G.LGAMEREF",
            "q2 UPDATE ROUND SET BSYSTEM = 1 WHERE LROUNDREF=345",
            "q2 SELECT LTOURPLAYERREF1 FROM GAME WHERE LTOURNAMENTREF=12 AND LROUNDREF=345 AND "
            "LTOURPLAYERREF2=0 AND NSCOREPLAYER2=0 ORDER BY NTABLENR",
            "q3 UPDATE TOUR_PLAYER SET DDP=DDP-0.5, NMP=NMP-300,NROZNICAMP=NROZNICAMP-300 WHERE "
            "LTOURPLAYERREF=504",
            "q2 UPDATE GAME SET LTOURPLAYERREF1=501, LTOURPLAYERREF2=504,NSCOREPLAYER1=0, "
            "NSCOREPLAYER2=0 WHERE LTOURNAMENTREF=12 AND LROUNDREF=345 AND NTABLENR=1",
            "q2 UPDATE GAME SET LTOURPLAYERREF1=503, LTOURPLAYERREF2=502,NSCOREPLAYER1=0, "
            "NSCOREPLAYER2=0 WHERE LTOURNAMENTREF=12 AND LROUNDREF=345 AND NTABLENR=2",
            "q2 UPDATE TOUR_PLAYER SET DDP=DDP+0.5, NMP=NMP+300,NROZNICAMP=NROZNICAMP+300 WHERE "
            "LTOURPLAYERREF=505",
            "q2 UPDATE GAME SET LTOURPLAYERREF1=505, LTOURPLAYERREF2=0,NSCOREPLAYER1=300, "
            "NSCOREPLAYER2=0 WHERE LTOURNAMENTREF=12 AND LROUNDREF=345 AND NTABLENR=3",
        }));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345"), (Rows{{"1"}}));
    // The earlier round keeps its flag, so the update reached the seeded round alone.
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=344"), (Rows{{"0"}}));
    EXPECT_EQ(roundGames(db), (Rows{{"1", "501", "504", "0", "0"},
                                    {"2", "503", "502", "0", "0"},
                                    {"3", "505", "0", "300", "0"}}));
    // Player 504 goes from 0.5, 660 and 260 to 0, 360 and -40 as the credit is taken back. Player
    // 505 goes from 0.5, 300 and 0 to 1, 600 and 300. The other three had no bye before or after
    // and keep their totals.
    EXPECT_EQ(totals(db), (Rows{{"501", "1", "420", "40"},
                                {"502", "1", "400", "30"},
                                {"503", "0", "380", "-30"},
                                {"504", "0", "360", "-40"},
                                {"505", "1", "600", "300"}}));
}

TEST_P(PairingWriterTest, RecordBeforeCommitHoldsEveryChangedRowBeforeAndAfter) {
    database::Connection connection = db.connect();
    std::vector<store::RoundWriteRecord> records;
    // The callback gets the record while the transaction is still open, after all rows have their
    // new values. It copies the record, so the checks can run once the write has returned.
    ASSERT_EQ(store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db),
                                  [&](const store::RoundWriteRecord& record) {
                                      // Not yet committed: another attachment still sees the
                                      // round as it was.
                                      EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE "
                                                         "LROUNDREF=345"),
                                                (Rows{{"0"}}));
                                      records.push_back(record);
                                  }),
              std::nullopt);
    ASSERT_EQ(records.size(), 1u);
    const store::RoundWriteRecord& record = records.front();
    using G = store::GameRowValues;
    using P = store::PlayerTotals;
    EXPECT_EQ(record.tournamentRef, 12);
    EXPECT_EQ(record.roundRef, 345);
    // A game row holds its reference, table, first player, second player and the two scores. The
    // references 4 to 6 stay with their tables; players and scores are what changes.
    EXPECT_EQ(
        record.gamesBefore,
        (std::vector<G>{{4, 1, 501, 502, 0, 0}, {5, 2, 503, 505, 0, 0}, {6, 3, 504, 0, 300, 0}}));
    EXPECT_EQ(
        record.gamesAfter,
        (std::vector<G>{{4, 1, 501, 504, 0, 0}, {5, 2, 503, 502, 0, 0}, {6, 3, 505, 0, 300, 0}}));
    EXPECT_EQ(record.systemFlagBefore, 0);
    EXPECT_EQ(record.systemFlagAfter, 1);
    // Only players whose totals move are listed, here the old and the new bye player, as
    // reference, big points, small points and difference.
    EXPECT_EQ(record.playersBefore, (std::vector<P>{{504, 0.5, 660, 260}, {505, 0.5, 300, 0}}));
    EXPECT_EQ(record.playersAfter, (std::vector<P>{{504, 0, 360, -40}, {505, 1, 600, 300}}));
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345"), (Rows{{"1"}}));
}

TEST_P(PairingWriterTest, RecordThatFailsNeverStopsTheSeeding) {
    database::Connection connection = db.connect();
    EXPECT_EQ(store::WritePairing(
                  connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db),
                  [](const store::RoundWriteRecord&) { throw std::runtime_error("disk full"); }),
              std::nullopt);
    EXPECT_EQ(roundGames(db), (Rows{{"1", "501", "504", "0", "0"},
                                    {"2", "503", "502", "0", "0"},
                                    {"3", "505", "0", "300", "0"}}));
}

TEST_P(PairingWriterTest, SecondSeedingOfTheSameRoundEndsInTheSameState) {
    database::Connection connection = db.connect();
    ASSERT_EQ(store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db)),
              std::nullopt);
    const std::string afterFirst = db.snapshot();
    // The state is loaded again because the first write changed it. The bye row now names 505, so
    // the writer takes 0.5 and 300 from 505 and gives the same back; crediting without taking back
    // first would leave 505 with 1.5 and 900.
    ASSERT_EQ(store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db)),
              std::nullopt);
    EXPECT_EQ(db.snapshot(), afterFirst);
}

TEST_P(PairingWriterTest, ErrorInTheMiddleOfTheGamesLeavesTheDatabaseAsItWas) {
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    // The second table's game is the 10th statement.
    connection.setStatementObserver(
        database::runAfterStatement(10, [] { throw database::DatabaseError("connection lost"); }));
    EXPECT_THROW(
        store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db)),
        database::DatabaseError);
    // After an error the connection stays open for the caller, unlike after a success.
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(PairingWriterTest, StatementTheServerRejectsLeavesTheDatabaseAsItWas) {
    // The fixture's own row at table 2 already starts with 503, but Firebird applies a new CHECK
    // to later writes and not to rows already there. The writer therefore gets past table 1 and is
    // stopped by the server itself at table 2.
    db.execute("ALTER TABLE GAME ADD CONSTRAINT NO_503_STARTING CHECK (LTOURPLAYERREF1 <> 503)");
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    try {
        store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db));
        FAIL() << "no error";
    } catch (const database::DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("NO_503_STARTING"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(db.snapshot(), before);
    // The next unit of work runs normally on the connection left open.
    db.execute("ALTER TABLE GAME DROP CONSTRAINT NO_503_STARTING");
    // The same connection is used again on purpose: a transaction left hanging by the failure
    // would show up here.
    EXPECT_EQ(store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, loaded(db)),
              std::nullopt);
    EXPECT_FALSE(connection.isOpen());
}

TEST(PairingWriterLostServer, ServerGoneInTheMiddleOfTheGamesLeavesNothingWritten) {
    PrivateServer server;
    TestDatabase db(server);
    addFivePlayerRound(db);
    const Rows gamesBefore = roundGames(db);
    const Rows totalsBefore = totals(db);
    database::Connection connection = db.connect();
    // Loaded before the observer is set, while the server is certainly running.
    const store::RoundReading reading = loaded(db);
    // The server goes away in the middle of the writing, so the writer has no connection left on
    // which to send a rollback.
    connection.setStatementObserver(database::runAfterStatement(10, [&] { server.stop(); }));
    try {
        store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, reading);
        FAIL() << "no error";
    } catch (const database::DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("connection"), std::string::npos) << error.what();
    }

    // With the server gone the file can be opened in-process: the transaction never committed.
    database::ConnectionTarget inProcess;
    // With just a path and no host the engine opens the file inside this process. The test
    // database still points at the stopped server, so its own query cannot be used here.
    inProcess.database = db.path();
    database::Connection embedded(inProcess, db.login());
    embedded.open();
    database::Transaction transaction = embedded.startTransaction();
    // Gives rows in the same text form as the helpers above, so the results compare directly.
    // Reading a NULL as text throws, so the queries passed in must pick columns that are filled.
    const auto read = [&](std::string_view sql) {
        Rows rows;
        database::ResultSet result = transaction.open(sql);
        for (; !result.eof(); result.next()) {
            std::vector<std::string> row;
            for (const auto& column : result.columnNames()) {
                row.push_back(result.field(column).asText());
            }
            rows.push_back(row);
        }
        return rows;
    };
    EXPECT_EQ(read("SELECT NTABLENR, LTOURPLAYERREF1, LTOURPLAYERREF2, NSCOREPLAYER1, "
                   "NSCOREPLAYER2 FROM GAME "
                   "WHERE LROUNDREF=345 ORDER BY NTABLENR"),
              gamesBefore);
    EXPECT_EQ(
        read(
            "SELECT LTOURPLAYERREF, DDP, NMP, NROZNICAMP FROM TOUR_PLAYER ORDER BY LTOURPLAYERREF"),
        totalsBefore);
    // The flag was sent before the server stopped, so 0 shows that the unfinished transaction left
    // no trace, even among its earliest changes.
    EXPECT_EQ(read("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345"), (Rows{{"0"}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, PairingWriterTest,
                         ::testing::Values(Backend::Embedded, Backend::Server), backendTestName);

// The cases below do not differ between the backends.
class PairingWriterEmbeddedTest : public ::testing::Test {
protected:
    void SetUp() override { addFivePlayerRound(db); }
    TestDatabase db;
};

TEST_F(PairingWriterEmbeddedTest, NewByeForTheOldByePlayerEndsWithTheSameTotals) {
    const Rows before = totals(db);
    database::Connection connection = db.connect();
    // The bye stays with 504, so the same credit is taken off and put back: 660 - 300 + 300 is 660
    // again. Skipping either half would shift the totals by one bye.
    ASSERT_EQ(
        store::WritePairing(connection, kRound345, kDefaultBye,
                            engine::Pairing{pair(1, 501, 502), pair(2, 503, 505), pair(3, 504, 0)},
                            loaded(db)),
        std::nullopt);
    EXPECT_EQ(totals(db), before);
    // Rows are sorted by table, so the last one is table 3, where the bye's score of 300 must have
    // been written anew.
    EXPECT_EQ(roundGames(db).back(), (std::vector<std::string>{"3", "504", "0", "300", "0"}));
}

TEST_F(PairingWriterEmbeddedTest, EvenRoundWithoutByeRowChangesNoTotals) {
    // Turns the fixture into a round of four. 504 becomes inactive, and the credit for the
    // pre-seeded bye is taken out by hand so that no trace of a bye is left in the totals.
    db.execute("UPDATE TOUR_PLAYER SET BAKTYWNY=0, DDP=DDP-0.5, NMP=NMP-300, "
               "NROZNICAMP=NROZNICAMP-300 WHERE LTOURPLAYERREF=504");
    // Game 6 is the bye's row at table 3. Left in place, it would be a row at a table that the new
    // pairing does not use.
    db.execute("DELETE FROM GAME WHERE LGAMEREF=6");
    const Rows before = totals(db);
    database::Connection connection = db.connect();
    // Two pairs for the two remaining rows and no opponent 0, so there is no credit to take back
    // and none to give.
    ASSERT_EQ(store::WritePairing(connection, kRound345, kDefaultBye,
                                  engine::Pairing{pair(1, 505, 501), pair(2, 502, 503)},
                                  loaded(db)),
              std::nullopt);
    EXPECT_EQ(totals(db), before);
    EXPECT_EQ(roundGames(db), (Rows{{"1", "505", "501", "0", "0"}, {"2", "502", "503", "0", "0"}}));
}

// One way in which the bye's row and a real game can look alike by their scores.
struct ByeRowCase {
    const char* name;
    std::int32_t byeSmallPoints;
    std::int32_t table1Score1; // an unplayed real game at table 1 carrying this first score
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ByeRowCase& c, std::ostream* os) {
    *os << c.name;
}

class PreseededByeTest : public ::testing::TestWithParam<ByeRowCase> {};

// The credit is taken from the player without an opponent, never from a real game's player whose
// first score happens to equal the bye's small points.
TEST_P(PreseededByeTest, CreditIsTakenBackFromThePlayerWithoutAnOpponent) {
    TestDatabase db;
    addFivePlayerRound(db);
    const ByeCredit bye{0.5, GetParam().byeSmallPoints};
    const std::string small = std::to_string(GetParam().byeSmallPoints);
    // Swaps the fixture's credit of 300 for the case's own. With 0, player 504 goes from 660 to
    // 360; with 300 nothing changes.
    db.execute("UPDATE TOUR_PLAYER SET NMP=NMP-300+" + small + ", NROZNICAMP=NROZNICAMP-300+" +
               small + " WHERE LTOURPLAYERREF=504");
    // The bye's row must carry the same small points as the credit in the totals, or the setup
    // would contradict itself.
    db.execute("UPDATE GAME SET NSCOREPLAYER1=" + small + " WHERE LGAMEREF=6");
    // The second score of game 4 stays 0, so for 300 the row at table 1 reads 300:0, just like the
    // bye's row, but with a real opponent.
    db.execute("UPDATE GAME SET NSCOREPLAYER1=" + std::to_string(GetParam().table1Score1) +
               " WHERE LGAMEREF=4");
    const Rows before = totals(db);
    database::Connection connection = db.connect();
    ASSERT_EQ(store::WritePairing(connection, kRound345, bye, kWorkedPairing, loaded(db, bye)),
              std::nullopt);
    Rows expected = before;
    // Shifts small points and difference, columns 2 and 3. Big points are left out because they
    // may be fractions, which stoi would cut off; they are checked on their own below.
    const auto moved = [&](std::vector<std::string>& row, int sign) {
        row[2] = std::to_string(std::stoi(row[2]) + sign * bye.smallPoints);
        row[3] = std::to_string(std::stoi(row[3]) + sign * bye.smallPoints);
    };
    moved(expected[3], -1); // 504, the pre-seeded bye
    moved(expected[4], +1); // 505, the new bye
    EXPECT_EQ(
        db.query("SELECT LTOURPLAYERREF, NMP, NROZNICAMP FROM TOUR_PLAYER ORDER BY LTOURPLAYERREF"),
        (Rows{{"501", expected[0][2], expected[0][3]},
              {"502", expected[1][2], expected[1][3]},
              {"503", expected[2][2], expected[2][3]},
              {"504", expected[3][2], expected[3][3]},
              {"505", expected[4][2], expected[4][3]}}));
    // The half point moves in both cases, even when the bye is worth no small points: 504 falls
    // from 0.5 to 0 and 505 rises from 0.5 to 1.
    EXPECT_EQ(db.query("SELECT DDP FROM TOUR_PLAYER WHERE LTOURPLAYERREF IN (504, 505) ORDER BY "
                       "LTOURPLAYERREF"),
              (Rows{{"0"}, {"1"}}));
}

// In the first case table 1 has the same scores as the bye's row. In the second the bye's row
// reads 0:0, like a game not yet played. The missing opponent is the one mark that tells them
// apart in both.
INSTANTIATE_TEST_SUITE_P(Cases, PreseededByeTest,
                         ::testing::Values(ByeRowCase{"RealGameWithTheByesFirstScore", 300, 300},
                                           ByeRowCase{"ByeWorthNoSmallPoints", 0, 0}),
                         caseName<ByeRowCase>);

TEST(PairingWriterNegativeBye, OnlyTheTwoByePlayersTotalsMove) {
    TestDatabase db;
    addFivePlayerRound(db);
    // The manager credited 504 with a bye of -0.5 and -1: totals 1 - 0.5 and 361.
    db.execute(
        "UPDATE TOUR_PLAYER SET DDP=1-0.5, NMP=361, NROZNICAMP=-39 WHERE LTOURPLAYERREF=504");
    // Game 6 is the bye's row, so its score has to match the small points of this bye.
    db.execute("UPDATE GAME SET NSCOREPLAYER1=-1 WHERE LGAMEREF=6");
    database::Connection connection = db.connect();
    StatementLog log;
    log.attach(connection);
    ASSERT_EQ(store::WritePairing(connection, kRound345, ByeCredit{-0.5, -1}, kWorkedPairing,
                                  loaded(db, ByeCredit{-0.5, -1})),
              std::nullopt);
    // Index 7 is the eighth statement, the one that takes the credit back. The brackets matter:
    // without them DDP-(-0.5) would become DDP--0.5, and two hyphens start a comment in SQL, which
    // would swallow the rest of the line together with its WHERE.
    EXPECT_EQ(log.lines[7], "q3 UPDATE TOUR_PLAYER SET DDP=DDP-(-0.5), "
                            "NMP=NMP-(-1),NROZNICAMP=NROZNICAMP-(-1) WHERE LTOURPLAYERREF=504");
    // Taking back a negative credit raises 504: 0.5 + 0.5 is 1, 361 + 1 is 362 and -39 + 1 is -38.
    // The new bye lowers 505 to 0, 299 and -1.
    EXPECT_EQ(totals(db), (Rows{{"501", "1", "420", "40"},
                                {"502", "1", "400", "30"},
                                {"503", "0", "380", "-30"},
                                {"504", "1", "362", "-38"},
                                {"505", "0", "299", "-1"}}));
}

// One way to make the round's rows unfit for the worked pairing, either before the reading is
// taken or behind its back.
struct RoundRowsCase {
    const char* name;
    std::vector<std::string> setup; // statements that bend the round's rows
    std::string expectedPart;       // what the refusal's message must say
    bool sinceTheLoad = false;      // the rows bent after the loading, not before
};
void PrintTo(const RoundRowsCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundRowsRefusalTest : public ::testing::TestWithParam<RoundRowsCase> {};

TEST_P(RoundRowsRefusalTest, RefusesAndWritesNothing) {
    TestDatabase db;
    addFivePlayerRound(db);
    // Left empty until it is known on which side of the change the loading belongs.
    std::optional<store::RoundReading> reading;
    if (GetParam().sinceTheLoad) {
        reading = loaded(db);
    }
    // With sinceTheLoad the reading is now out of date, and the writer has to notice. Otherwise
    // the reading is taken below and agrees with the bent rows, so the refusal must come from the
    // pairing not fitting them.
    db.execute(GetParam().setup);
    if (!reading) {
        reading = loaded(db);
    }
    // Taken after the setup, so that a difference could come only from the writer.
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    const auto refusal =
        store::WritePairing(connection, kRound345, kDefaultBye, kWorkedPairing, *reading);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->message.find(GetParam().expectedPart), std::string::npos)
        << refusal->message;
    EXPECT_EQ(db.snapshot(), before);
    // As after an error, the caller keeps an open connection; only a finished write closes it.
    EXPECT_TRUE(connection.isOpen());
}

// The first three cases break the rule of one row for each table of the pairing and none
// elsewhere. In the second, the bye's row moves to table 4 while an empty row fills table 3, so
// the spare row is the sole fault. A more exact message wins over the general one: a new score or
// a doubled table also differs from the reading, yet is reported as what it is.
// ByeMovedSinceTheLoad swaps 504 and 505 between tables 2 and 3, which leaves a complete, unplayed
// round that still does not match the reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundRowsRefusalTest,
    ::testing::Values(RoundRowsCase{"TableWithoutRow",
                                    {"DELETE FROM GAME WHERE LGAMEREF=5"},
                                    "brak wiersza gry dla stołów: 2"},
                      RoundRowsCase{"OldByeRowAtAnUnusedTable",
                                    {"UPDATE GAME SET NTABLENR=4 WHERE LGAMEREF=6",
                                     "INSERT INTO GAME VALUES (7, 12, 345, 3, 0, 0, 0, 0)"},
                                    "których nowe rozstawienie nie używa: 4",
                                    true},
                      RoundRowsCase{"TwoRowsAtOneTable",
                                    {"INSERT INTO GAME VALUES (7, 12, 345, 2, 0, 0, 0, 0)"},
                                    "więcej niż jeden wiersz gry przy stołach: 2",
                                    true},
                      RoundRowsCase{"ResultEnteredSinceTheLoad",
                                    {"UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=4"},
                                    store::kRoundNotReadyMessage,
                                    true},
                      // Anything the pairing was computed from, changed since the loading.
                      RoundRowsCase{"PlayersPointsChangedSinceTheLoad",
                                    {"UPDATE TOUR_PLAYER SET DDP=2 WHERE LTOURPLAYERREF=503"},
                                    store::kRoundChangedMessage,
                                    true},
                      RoundRowsCase{"PlayerMadeInactiveSinceTheLoad",
                                    {"UPDATE TOUR_PLAYER SET BAKTYWNY=0 WHERE LTOURPLAYERREF=502"},
                                    store::kRoundChangedMessage,
                                    true},
                      RoundRowsCase{"EarlierGameChangedSinceTheLoad",
                                    {"UPDATE GAME SET LTOURPLAYERREF2=505 WHERE LGAMEREF=1"},
                                    store::kRoundChangedMessage,
                                    true},
                      RoundRowsCase{"ByeMovedSinceTheLoad",
                                    {"UPDATE GAME SET LTOURPLAYERREF1=505 WHERE LGAMEREF=6",
                                     "UPDATE GAME SET LTOURPLAYERREF2=504 WHERE LGAMEREF=5"},
                                    store::kRoundChangedMessage,
                                    true},
                      RoundRowsCase{"NewRoundAddedSinceTheLoad",
                                    {"INSERT INTO ROUND VALUES (346, 12, 3, 0)"},
                                    store::kRoundChangedMessage,
                                    true},
                      RoundRowsCase{"NullScoreEnteredSinceTheLoad",
                                    {"UPDATE GAME SET NSCOREPLAYER1=NULL WHERE LGAMEREF=5"},
                                    store::kRoundNotReadyMessage,
                                    true}),
    caseName<RoundRowsCase>);

} // namespace
} // namespace zestawak::test
