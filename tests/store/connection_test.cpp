/*
 * Checks the database layer against a real engine: opening and login, transactions, locks, reading
 * of values, the statement observer and error texts. The parameterised cases run both on a file
 * opened in-process and on a private server, with a fresh database for each case. Usually a case
 * puts rows in through the test database, opens a connection of its own, starts a transaction
 * there and reads back through the test database or the transaction. A connection must be open
 * before a transaction is started on it. Login failures need a server and have their own fixture.
 */
#include "backend.h"
#include "database/connection.h"
#include "database/database_error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zestawak::test {
namespace {

using database::Connection;
using database::DatabaseError;

class ConnectionTest : public ::testing::TestWithParam<Backend> {
protected:
    BackendDatabase bench{GetParam()};
    // Members are initialised in the order they are declared, so this reference must stay below
    // the bench whose database it names.
    TestDatabase& db = bench.database;
};

TEST_P(ConnectionTest, AsksForTheLoginOnlyWhenAClosedConnectionOpens) {
    int asked = 0;
    // The second argument is called for the login when it is needed, which lets the counter show
    // how often that happens.
    database::Connection connection(db.target(), [&] {
        ++asked;
        return db.credentials();
    });
    connection.open();
    // Opening an open connection does nothing more, so the count stays at 1; after a close, the
    // next open asks again and makes it 2.
    connection.open();
    EXPECT_EQ(asked, 1);
    connection.close();
    connection.open();
    EXPECT_EQ(asked, 2);
}

TEST_P(ConnectionTest, CommittedChangesStayAndRolledBackOnesGo) {
    db.add(TournamentRow{1, "A", "2024-01-01"});
    database::Connection connection = db.connect();
    connection.open();
    {
        database::Transaction transaction = connection.startTransaction();
        transaction.execute("UPDATE TOURNAMENT SET SOPIS='B'");
        transaction.commit();
    }
    {
        database::Transaction transaction = connection.startTransaction();
        transaction.execute("UPDATE TOURNAMENT SET SOPIS='C'");
        transaction.rollback();
    }
    {
        database::Transaction transaction = connection.startTransaction();
        transaction.execute("UPDATE TOURNAMENT SET SOPIS='D'");
        // destroyed without commit
    }
    // B alone was committed. C would show a rollback that did nothing, and D a destructor that
    // commits.
    EXPECT_EQ(db.query("SELECT SOPIS FROM TOURNAMENT"),
              (std::vector<std::vector<std::string>>{{"B"}}));
}

TEST_P(ConnectionTest, ServerErrorCarriesTheServersText) {
    database::Connection connection = db.connect();
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    try {
        transaction.execute("UPDATE NO_SUCH_TABLE SET X=1");
        // Without this line a statement that raised no error would let the case pass unnoticed.
        FAIL() << "no error";
    } catch (const database::DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("NO_SUCH_TABLE"), std::string::npos)
            << error.what();
    }
    // The transaction is still usable for a rollback and the connection for the next one.
    transaction.rollback();
    database::Transaction next = connection.startTransaction();
    EXPECT_TRUE(next.open("SELECT * FROM TOURNAMENT").eof());
}

TEST_P(ConnectionTest, WaitsForALockedRowNoLongerThanTheLockTimeout) {
    db.add(TournamentRow{1, "A", "2024-01-01"});
    database::Connection holder = db.connect();
    holder.open();
    database::Transaction holding = holder.startTransaction();
    // The uncommitted update keeps the row locked for as long as this transaction lives, which is
    // until the end of the case.
    holding.execute("UPDATE TOURNAMENT SET SOPIS='held'");

    // One second bounds the wait. The holder never commits while the waiter is waiting, so the
    // timeout is what ends it, as an error.
    database::Connection waiter = db.connect(database::ConnectionOptions{std::chrono::seconds(1)});
    waiter.open();
    database::Transaction waiting = waiter.startTransaction();
    EXPECT_THROW(waiting.execute("UPDATE TOURNAMENT SET SOPIS='second'"), database::DatabaseError);
}

TEST_P(ConnectionTest, ReadCommittedSeesWhatAnotherTransactionCommitted) {
    database::Connection reader = db.connect();
    reader.open();
    database::Transaction reading = reader.startTransaction();
    EXPECT_TRUE(reading.open("SELECT * FROM TOURNAMENT").eof());
    // The row is committed from outside while the reading transaction stays open. Its second query
    // must see the row; a snapshot taken at the start of the transaction would still show an empty
    // table.
    db.add(TournamentRow{1, "A", "2024-01-01"});
    EXPECT_FALSE(reading.open("SELECT * FROM TOURNAMENT").eof());
}

TEST_P(ConnectionTest, ReadsValuesAsTheOperationsNeedThem) {
    db.add(PlayerRow{.ref = 7,
                     .tournament = 1,
                     .startNr = 3,
                     .rank = 123.5,
                     .bigPoints = 4.5,
                     .smallPoints = -20});
    // The column is emptied by hand so that the reads of NULL below have something to meet.
    db.execute("UPDATE TOUR_PLAYER SET NGRY=NULL");
    database::Connection connection = db.connect();
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    database::ResultSet row = transaction.open("SELECT * FROM TOUR_PLAYER");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field("LTOURPLAYERREF").asInteger(), 7);
    // Field names are matched without regard to case.
    EXPECT_EQ(row.field("ltourplayerref").asInteger(), 7);
    EXPECT_EQ(row.field("DAKTRANK").asReal(), 123.5);
    EXPECT_EQ(row.field("NMP").asReal(), -20.0);
    // A whole number reads as text without a decimal point, so it can be compared with text such
    // as the writer tests use.
    EXPECT_EQ(row.field("NMP").asText(), "-20");
    EXPECT_TRUE(row.field("NMP").equalsInteger(-20));
    EXPECT_FALSE(row.field("NMP").equalsInteger(20));
    EXPECT_TRUE(row.field("DDP").equalsInteger(0) == false);

    EXPECT_TRUE(row.field("NGRY").isNull());
    // NULL is not taken for 0. Code that needs a value must ask isNull first, because the three
    // conversions throw.
    EXPECT_FALSE(row.field("NGRY").equalsInteger(0));
    EXPECT_THROW(row.field("NGRY").asInteger(), database::DatabaseError);
    EXPECT_THROW(row.field("NGRY").asReal(), database::DatabaseError);
    EXPECT_THROW(row.field("NGRY").asText(), database::DatabaseError);

    try {
        row.field("NOPE");
        FAIL() << "no error";
    } catch (const database::DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("NOPE"), std::string::npos);
    }
    row.next();
    EXPECT_TRUE(row.eof());
}

// A decimal column (the manager's points or rank may be one) reads as the real nearest to the
// stored value, as a double column holding the same number does.
TEST(ConnectionReadings, ScaledDecimalsReadAsTheNearestReal) {
    struct Case {
        const char* expression;
        double real;
    };
    // The expected value is the literal as the compiler rounds it. The cases cover both signs, one
    // to three decimals and several precisions.
    const Case cases[] = {
        {"CAST(0.3 AS NUMERIC(9,1))", 0.3},          {"CAST(2.3 AS NUMERIC(9,1))", 2.3},
        {"CAST(-1.7 AS DECIMAL(9,1))", -1.7},        {"CAST(0.35 AS NUMERIC(18,2))", 0.35},
        {"CAST(123.457 AS NUMERIC(15,3))", 123.457}, {"CAST(4.5 AS NUMERIC(4,1))", 4.5},
    };
    TestDatabase db;
    database::Connection connection = db.connect();
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    for (const Case& c : cases) {
        // RDB$DATABASE is Firebird's system table with exactly one row, so the expression is
        // returned once.
        database::ResultSet row =
            transaction.open(std::string("SELECT ") + c.expression + " AS V FROM RDB$DATABASE");
        ASSERT_FALSE(row.eof());
        // The comparison is exact on purpose. Stored as 3 with one decimal, 0.3 comes out right as
        // 3 / 10, while 3 * 0.1 gives 0.30000000000000004 and would fail.
        EXPECT_EQ(row.field("V").asReal(), c.real) << c.expression;
    }
}

TEST_P(ConnectionTest, AggregateAliasIsReadByItsName) {
    database::Connection connection = db.connect();
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    database::ResultSet row =
        transaction.open("SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=-1");
    // An aggregate over no rows still returns one row, holding NULL, so an empty table shows as a
    // null field and not as the end of the result.
    ASSERT_FALSE(row.eof());
    EXPECT_TRUE(row.field("MAXR").isNull());
}

TEST_P(ConnectionTest, ObserverSeesEveryStatementWithItsNumberAndChannel) {
    database::Connection connection = db.connect();
    std::vector<std::string> seen;
    // Set before the connection opens, so the list also proves that opening and starting a
    // transaction report no statement. Numbers start at 1, and a statement without a named channel
    // goes out on q2.
    connection.setStatementObserver([&](const database::StatementEvent& event) {
        seen.push_back(std::to_string(event.number) + " " +
                       std::string(database::channelName(event.channel)) + " " +
                       std::string(event.text));
    });
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    transaction.open("SELECT * FROM ROUND");
    transaction.execute("UPDATE ROUND SET NLP=1", database::QueryChannel::q3);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 q2 SELECT * FROM ROUND",
                                              "2 q3 UPDATE ROUND SET NLP=1"}));
}

TEST_P(ConnectionTest, UnreachableDatabaseSaysWhichOne) {
    database::ConnectionTarget target = db.target();
    target.database += ".missing";
    database::Connection connection(target, db.login());
    try {
        connection.open();
        FAIL() << "no error";
    } catch (const database::DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find(".missing"), std::string::npos) << error.what();
    }
    // A failed open must leave the connection closed, not half open.
    EXPECT_FALSE(connection.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest,
                         ::testing::Values(Backend::Embedded, Backend::Server), backendTestName);

class ServerLoginTest : public ::testing::Test {
protected:
    PrivateServer server;
    // Declared after the server because it is built on it, and so destroyed before the server goes
    // away.
    TestDatabase db{server};
};

TEST_F(ServerLoginTest, WrongPasswordIsRefusedWithTheServersMessageAndWithoutThePassword) {
    const std::string wrong = "not-the-password-271828";
    database::Connection connection(db.target(), [&] {
        return database::Credentials{"SYSDBA", wrong};
    });
    try {
        connection.open();
        FAIL() << "no error";
    } catch (const database::DatabaseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Your user name and password are not defined"), std::string::npos)
            << message;
        // The message may end up on a screen or in a log, so it must not contain the password that
        // was tried.
        EXPECT_EQ(message.find(wrong), std::string::npos);
    }
    EXPECT_FALSE(connection.isOpen());
    // A correct login right afterwards shows that the refusal came from the password and not from
    // the server.
    database::Connection right = db.connect();
    EXPECT_NO_THROW(right.open());
}

} // namespace
} // namespace zestawak::test
