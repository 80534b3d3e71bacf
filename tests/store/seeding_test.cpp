/*
 * Runs complete seeding attempts against a test database holding a five-player round and checks
 * both what is reported and what ends up in the rows. A request goes through runSeedingAttempt,
 * which returns a result, a message, a caption and the pairing. Text snapshots of the database
 * taken before and after show whether anything was written. Successful and dry runs share one
 * fixture, expected failures come from a table of cases, and a database error is expected as an
 * exception instead of an outcome.
 */
#include "round_fixture.h"
#include "seeding/seeding.h"
#include "store/database_error.h"
#include "store/refusal.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

using app::SeedingRequest;
using app::SeedingResult;

// The connection comes from db, so db has to be declared first: members are built in declaration
// order and destroyed in reverse. The session starts at tournament 12 with -1 for the round, which
// leaves the attempt to find the round itself.
class SeedingTest : public ::testing::Test {
protected:
    void SetUp() override { addFivePlayerRound(db); }
    app::SeedingOutcome seed(SeedingRequest request) {
        return app::runSeedingAttempt(connection, session, settings, request);
    }

    TestDatabase db;
    store::Connection connection = db.connect();
    store::SessionState session{12, -1};
    app::Settings settings;
};

// Five players fill three tables: two games and a bye. The size is asserted, not merely expected,
// because an empty pairing would let the loop below pass without checking a row.
TEST_F(SeedingTest, SeedsWritesAndReportsSuccess) {
    const app::SeedingOutcome outcome = seed({PairingSystem::Danish, false});
    EXPECT_EQ(outcome.result, SeedingResult::Seeded);
    EXPECT_EQ(outcome.message, "Rozstawienie utworzone");
    EXPECT_EQ(outcome.caption, "Ok");
    ASSERT_EQ(outcome.pairing.size(), 3u);
    EXPECT_EQ(session.currentRoundRef, 345);
    // The pairing as written: every table's row holds its game.
    for (const Game& game : outcome.pairing) {
        EXPECT_EQ(db.query("SELECT LTOURPLAYERREF1, LTOURPLAYERREF2 FROM GAME WHERE LROUNDREF=345 "
                           "AND NTABLENR=" +
                           std::to_string(game.tableNr)),
                  (std::vector<std::vector<std::string>>{
                      {std::to_string(game.player1Ref), std::to_string(game.player2Ref)}}));
    }
    // Seeding the round again loads what was written and ends in the same state.
    const std::string afterFirst = db.snapshot();
    // Equal snapshots show that a repeat leaves no trace, for example no second bye credit on top
    // of the first.
    EXPECT_EQ(seed({PairingSystem::Danish, false}).result, SeedingResult::Seeded);
    EXPECT_EQ(db.snapshot(), afterFirst);
}

// A dry run still computes the pairing but reports Paired where a written one reports Seeded, so
// callers can tell them apart by the result alone.
TEST_F(SeedingTest, DryRunWritesNothing) {
    const std::string before = db.snapshot();
    const app::SeedingOutcome outcome = seed({PairingSystem::Halves, true});
    EXPECT_EQ(outcome.result, SeedingResult::Paired);
    EXPECT_EQ(outcome.caption, "Ok");
    EXPECT_FALSE(outcome.pairing.empty());
    EXPECT_EQ(db.snapshot(), before);
}

struct FailureCase {
    const char* name;
    // Statements run on top of the five-player round before the attempt; an empty list leaves the
    // round as it is.
    std::vector<std::string> setup;
    // Empty stands for a request in which no pairing system was chosen.
    std::optional<PairingSystem> system;
    SeedingResult result;
    // Looked up as a substring, so a case may give just the telling part of a longer message.
    std::string message;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name instead of dumping
// the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SeedingFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SeedingFailureTest, ReportsWithItsMessageAndWritesNothing) {
    TestDatabase db;
    addFivePlayerRound(db);
    if (!GetParam().setup.empty()) {
        db.execute(GetParam().setup);
    }
    // Taken after the setup statements, so the comparison at the end sees only what the attempt
    // itself did.
    const std::string before = db.snapshot();
    store::Connection connection = db.connect();
    store::SessionState session{12, -1};
    const app::SeedingOutcome outcome = app::runSeedingAttempt(
        connection, session, app::Settings{}, SeedingRequest{GetParam().system, false});
    EXPECT_EQ(outcome.result, GetParam().result);
    EXPECT_NE(outcome.message.find(GetParam().message), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.caption, "Błąd");
    EXPECT_TRUE(outcome.pairing.empty());
    EXPECT_EQ(db.snapshot(), before);
}

// The last case removes the row of table 2. The five players still need tables 1 to 3, so the
// pairing has a game with no row to go to, and the refusal must name table 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeedingFailureTest,
    ::testing::Values(FailureCase{"RoundWithAResult",
                                  {"UPDATE GAME SET NSCOREPLAYER2=1 WHERE LGAMEREF=5"},
                                  PairingSystem::Swiss,
                                  SeedingResult::Refused,
                                  store::kRoundNotReadyMessage},
                      FailureCase{"NoActivePlayer",
                                  {"UPDATE TOUR_PLAYER SET BAKTYWNY=0",
                                   "DELETE FROM GAME WHERE LGAMEREF=6"},
                                  PairingSystem::Swiss,
                                  SeedingResult::NoPlayers,
                                  "Nie wczytano turnieju"},
                      FailureCase{"NoSystemChosen",
                                  {},
                                  std::nullopt,
                                  SeedingResult::NoPairing,
                                  "Nie udało się znaleźć rozstawienia wskazanym systemem"},
                      FailureCase{"RoundRowsNotMatchingThePairing",
                                  {"DELETE FROM GAME WHERE LGAMEREF=5"},
                                  PairingSystem::Dubov,
                                  SeedingResult::Refused,
                                  "brak wiersza gry dla stołów: 2"}),
    caseName<FailureCase>);

// Seeding sets BSYSTEM to 1, which the added CHECK forbids, so the failure comes from the server
// in the middle of writing. The unchanged snapshot shows that nothing written before the failing
// statement survives.
TEST(SeedingErrors, DatabaseErrorPropagatesAfterTheRollback) {
    TestDatabase db;
    addFivePlayerRound(db);
    db.execute("ALTER TABLE ROUND ADD CONSTRAINT NOT_SEEDED_HERE CHECK (BSYSTEM = 0)");
    const std::string before = db.snapshot();
    store::Connection connection = db.connect();
    store::SessionState session{12, -1};
    EXPECT_THROW(app::runSeedingAttempt(connection, session, app::Settings{},
                                        SeedingRequest{PairingSystem::Swiss, false}),
                 store::DatabaseError);
    EXPECT_EQ(db.snapshot(), before);
}

} // namespace
} // namespace zestawak::test
