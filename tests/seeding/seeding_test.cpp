#include "database/database_error.h"
#include "round_fixture.h"
#include "seeding/seeding.h"
#include "store/refusal.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

using seeding::SeedingRequest;
using seeding::SeedingResult;

class SeedingTest : public ::testing::Test {
protected:
    void SetUp() override { addFivePlayerRound(db); }
    seeding::SeedingOutcome seed(seeding::SeedingRequest request) {
        return seeding::runSeedingAttempt(connection, programState, settings, request);
    }

    TestDatabase db;
    database::Connection connection = db.connect();
    store::ProgramState programState{12, -1};
    settings::Settings settings;
};

TEST_F(SeedingTest, SeedsWritesAndReportsSuccess) {
    const seeding::SeedingOutcome outcome = seed({engine::PairingSystem::Danish, false});
    EXPECT_EQ(outcome.result, seeding::SeedingResult::Seeded);
    EXPECT_EQ(outcome.message, "Rozstawienie utworzone");
    EXPECT_EQ(outcome.caption, "Ok");
    ASSERT_EQ(outcome.pairing.size(), 3u);
    EXPECT_EQ(programState.currentRoundRef, 345);
    // The pairing as written: every table's row holds its game.
    for (const engine::Game& game : outcome.pairing) {
        EXPECT_EQ(db.query("SELECT LTOURPLAYERREF1, LTOURPLAYERREF2 FROM GAME WHERE LROUNDREF=345 "
                           "AND NTABLENR=" +
                           std::to_string(game.tableNr)),
                  (std::vector<std::vector<std::string>>{
                      {std::to_string(game.player1Ref), std::to_string(game.player2Ref)}}));
    }
    // Seeding the round again loads what was written and ends in the same state.
    const std::string afterFirst = db.snapshot();
    EXPECT_EQ(seed({engine::PairingSystem::Danish, false}).result, seeding::SeedingResult::Seeded);
    EXPECT_EQ(db.snapshot(), afterFirst);
}

TEST_F(SeedingTest, DryRunWritesNothing) {
    const std::string before = db.snapshot();
    const seeding::SeedingOutcome outcome = seed({engine::PairingSystem::Halves, true});
    EXPECT_EQ(outcome.result, seeding::SeedingResult::Paired);
    EXPECT_EQ(outcome.caption, "Ok");
    EXPECT_FALSE(outcome.pairing.empty());
    EXPECT_EQ(db.snapshot(), before);
}

struct FailureCase {
    const char* name;
    std::vector<std::string> setup;
    std::optional<engine::PairingSystem> system;
    seeding::SeedingResult result;
    std::string message;
};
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
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    store::ProgramState programState{12, -1};
    const seeding::SeedingOutcome outcome =
        seeding::runSeedingAttempt(connection, programState, settings::Settings{},
                                   seeding::SeedingRequest{GetParam().system, false});
    EXPECT_EQ(outcome.result, GetParam().result);
    EXPECT_NE(outcome.message.find(GetParam().message), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.caption, "Błąd");
    EXPECT_TRUE(outcome.pairing.empty());
    EXPECT_EQ(db.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedingFailureTest,
    ::testing::Values(FailureCase{"RoundWithAResult",
                                  {"UPDATE GAME SET NSCOREPLAYER2=1 WHERE LGAMEREF=5"},
                                  engine::PairingSystem::Swiss,
                                  seeding::SeedingResult::Refused,
                                  store::kRoundNotReadyMessage},
                      FailureCase{"NoActivePlayer",
                                  {"UPDATE TOUR_PLAYER SET BAKTYWNY=0",
                                   "DELETE FROM GAME WHERE LGAMEREF=6"},
                                  engine::PairingSystem::Swiss,
                                  seeding::SeedingResult::NoPlayers,
                                  "Nie wczytano turnieju"},
                      FailureCase{"NoSystemChosen",
                                  {},
                                  std::nullopt,
                                  seeding::SeedingResult::NoPairing,
                                  "Nie udało się znaleźć rozstawienia wskazanym systemem"},
                      FailureCase{"RoundRowsNotMatchingThePairing",
                                  {"DELETE FROM GAME WHERE LGAMEREF=5"},
                                  engine::PairingSystem::Dubov,
                                  seeding::SeedingResult::Refused,
                                  "brak wiersza gry dla stołów: 2"}),
    caseName<FailureCase>);

TEST(SeedingErrors, DatabaseErrorPropagatesAfterTheRollback) {
    TestDatabase db;
    addFivePlayerRound(db);
    db.execute("ALTER TABLE ROUND ADD CONSTRAINT NOT_SEEDED_HERE CHECK (BSYSTEM = 0)");
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    store::ProgramState programState{12, -1};
    EXPECT_THROW(
        seeding::runSeedingAttempt(connection, programState, settings::Settings{},
                                   seeding::SeedingRequest{engine::PairingSystem::Swiss, false}),
        database::DatabaseError);
    EXPECT_EQ(db.snapshot(), before);
}

} // namespace
} // namespace zestawak::test
