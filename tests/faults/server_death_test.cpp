// The server process dies while the round loader or the pairing writer is between two
// statements of its transaction; after a restart the tournament is exactly as before and the same
// connection object seeds it on the next attempt.
#include "database/database_error.h"
#include "fault_steps.h"

#include <algorithm>
#include <future>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

enum class Death { Killed, Stopped }; // SIGKILL as in a crash; SIGTERM as in a shutdown

// The loader's transaction is the first of a seeding attempt, the writer's the second.
constexpr int kLoader = 1;
constexpr int kWriter = 2;
constexpr int kLoaderStatements = 4;

struct DeathCase {
    int transaction; // kLoader or kWriter
    int statement;   // of that transaction, after which the server goes
    Death death;
};

std::string caseName(const DeathCase& c) {
    return std::string(c.death == Death::Killed ? "Killed" : "Stopped") + "After" +
           (c.transaction == kLoader ? "Loader" : "Writer") + "Statement" +
           std::to_string(c.statement);
}

void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << caseName(c);
}

std::vector<DeathCase> everyStatement() {
    std::vector<DeathCase> cases;
    for (int n = 1; n <= kLoaderStatements; ++n) {
        cases.push_back({kLoader, n, Death::Killed});
    }
    for (int n = 1; n <= kWriterStatements; ++n) {
        cases.push_back({kWriter, n, Death::Killed});
        cases.push_back({kWriter, n, Death::Stopped});
    }
    return cases;
}

TEST(SeedingStatements, AreTheOnesTheFaultCasesCover) {
    TestDatabase db;
    addTournament(db);
    database::Connection connection = db.connect();
    store::ProgramState programState = chosenTournament(connection);
    int statements[3] = {};
    int transactions = 0;
    connection.setStatementObserver([&](const database::StatementEvent& event) {
        transactions += event.number == 1 ? 1 : 0;
        ++statements[std::min(transactions, 2)];
    });
    ASSERT_EQ(seed(connection, programState).result, seeding::SeedingResult::Seeded);
    EXPECT_EQ(transactions, 2);
    EXPECT_EQ(statements[kLoader], kLoaderStatements);
    EXPECT_EQ(statements[kWriter], kWriterStatements);
}

class ServerDeathTest : public ::testing::TestWithParam<DeathCase> {};

TEST_P(ServerDeathTest, LeavesTheTournamentAsItWasAndTheRetryAfterARestartSeeds) {
    const DeathCase c = GetParam();
    PrivateServer server;
    TestDatabase db(server);
    addTournament(db);
    const std::string before = db.snapshot();

    database::Connection connection = db.connect();
    store::ProgramState programState = chosenTournament(connection);
    connection.setStatementObserver(afterStatementOfTransaction(c.transaction, c.statement, [&] {
        c.death == Death::Killed ? server.kill() : server.stop();
    }));
    try {
        seed(connection, programState);
        FAIL() << "the seeding went through with the server gone";
    } catch (const database::ConnectionLostError& error) {
        const bool beforeCommit = c.transaction == kWriter && c.statement == kWriterStatements;
        EXPECT_TRUE(
            contains(error.what(), beforeCommit ? kLostAtCommitWords : kConnectionLostWords))
            << error.what();
    }

    server.restart();
    EXPECT_EQ(db.snapshot(), before);

    connection.setStatementObserver({});
    const seeding::SeedingOutcome retry = seed(connection, programState);
    EXPECT_EQ(retry.result, seeding::SeedingResult::Seeded) << retry.message;
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

INSTANTIATE_TEST_SUITE_P(EveryStatement, ServerDeathTest, ::testing::ValuesIn(everyStatement()),
                         [](const ::testing::TestParamInfo<DeathCase>& row) {
                             return caseName(row.param);
                         });

TEST(ServerDeath, RestartWhileTheConnectionIsLeftOpenAfterARefusalIsSeenAtTheNextAttempt) {
    PrivateServer server;
    TestDatabase db(server);
    addTournament(db);
    db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=" + std::to_string(kTable1Game));
    int logins = 0;
    database::Connection connection(db.target(), [&] {
        ++logins;
        return db.credentials();
    });
    store::ProgramState programState = chosenTournament(connection);
    ASSERT_EQ(seed(connection, programState).result, seeding::SeedingResult::Refused);
    ASSERT_TRUE(connection.isOpen()); // a refusal rolls back and keeps the connection

    server.kill();
    server.restart();
    db.execute("UPDATE GAME SET NSCOREPLAYER2=0 WHERE LGAMEREF=" + std::to_string(kTable1Game));
    const int loginsBefore = logins;
    const seeding::SeedingOutcome outcome = seed(connection, programState);
    EXPECT_EQ(outcome.result, seeding::SeedingResult::Seeded) << outcome.message;
    EXPECT_GT(logins, loginsBefore); // a new attachment, with a new login
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

// The server dies while it carries out the writer's commit (slowed by a commit trigger of the
// test's own): the tool cannot know whether the commit went through, says so and how to see it,
// and the round is wholly as before or wholly seeded.
TEST(ServerDeath, KilledDuringTheCommitSaysTheOutcomeIsUnknownAndHowToSeeIt) {
    PrivateServer server;
    TestDatabase db(server);
    addTournament(db);
    const std::string before = db.snapshot();
    // Slow only for a transaction that has marked a round as seeded: the writer's.
    db.execute("CREATE TRIGGER SLOW_SEEDING_COMMIT ON TRANSACTION COMMIT AS "
               "DECLARE STARTED TIMESTAMP; "
               "BEGIN "
               "  IF (EXISTS (SELECT 1 FROM ROUND WHERE BSYSTEM = 1)) THEN "
               "  BEGIN "
               "    STARTED = CAST('NOW' AS TIMESTAMP); "
               "    WHILE (DATEDIFF(MILLISECOND FROM STARTED TO CAST('NOW' AS TIMESTAMP)) < 30000) "
               "      DO STARTED = STARTED; "
               "  END "
               "END");
    database::Connection connection = db.connect();
    store::ProgramState programState = chosenTournament(connection);
    std::promise<void> lastStatementSent;
    connection.setStatementObserver(afterStatementOfTransaction(
        kWriter, kWriterStatements, [&] { lastStatementSent.set_value(); }));
    auto attempt = std::async(std::launch::async, [&] { return seed(connection, programState); });
    ASSERT_EQ(lastStatementSent.get_future().wait_for(std::chrono::minutes(1)),
              std::future_status::ready);
    // The commit follows at once and the trigger keeps it going for half a minute.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    server.kill();
    try {
        attempt.get();
        FAIL() << "seeded with the server killed during the commit";
    } catch (const database::ConnectionLostError& error) {
        EXPECT_TRUE(contains(error.what(), kLostAtCommitWords)) << error.what();
        // The command line tells it apart to add a command of its own.
        EXPECT_NE(dynamic_cast<const database::CommitOutcomeUnknownError*>(&error), nullptr);
        EXPECT_TRUE(contains(error.what(), "nie wiadomo, czy zostały zapisane")) << error.what();
        // Both programs show it: it says where to look without naming a command of one.
        EXPECT_TRUE(contains(error.what(), "w programie turniejowym")) << error.what();
        EXPECT_FALSE(contains(error.what(), "zestawak-cli")) << error.what();
        EXPECT_FALSE(contains(error.what(), "nic się nie zmieniło")) << error.what();
    }
    server.restart();
    db.execute("DROP TRIGGER SLOW_SEEDING_COMMIT");
    const std::string after = db.snapshot();
    EXPECT_TRUE(after == before || after == undisturbedSeeding()) << after;
}

TEST(ServerDeath, ServerStillDownIsAClearErrorAndNothingWaits) {
    PrivateServer server;
    TestDatabase db(server);
    addTournament(db);
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    store::ProgramState programState = chosenTournament(connection);
    server.kill();
    try {
        seed(connection, programState);
        FAIL() << "seeded with the server down";
    } catch (const database::DatabaseError& error) {
        EXPECT_TRUE(contains(error.what(), "Nie udało się połączyć z bazą danych")) << error.what();
        EXPECT_TRUE(contains(error.what(), db.path())) << error.what();
    }
    server.restart();
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_EQ(seed(connection, programState).result, seeding::SeedingResult::Seeded);
}

} // namespace
} // namespace zestawak::test
