// The manager program holds rows of the round in an open transaction, as it does while the
// referee edits the round or enters results. The seeding waits no longer than the lock
// timeout, says what blocks it, writes nothing, and never overwrites what the manager commits.
#include "database/database_error.h"
#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "fault_steps.h"
#include "store/pairing_writer.h"
#include "store/refusal.h"
#include "store/round_loader.h"

#include <future>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

using namespace std::chrono_literals;

std::string gameRef(std::int32_t ref) {
    return std::to_string(ref);
}

// The manager's edits, each on rows that the seeding must change.
struct HeldRows {
    const char* name;
    std::string statement;
};

void PrintTo(const HeldRows& c, std::ostream* os) {
    *os << c.name;
}

std::vector<HeldRows> heldRows() {
    return {
        {"GameRowOfTable1",
         "UPDATE GAME SET LTOURPLAYERREF2=LTOURPLAYERREF2 WHERE LGAMEREF=" + gameRef(kTable1Game)},
        {"ResultBeingEnteredAtTable2",
         "UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=380 WHERE LGAMEREF=" +
             gameRef(kTable2Game)},
        {"ByeRow", "UPDATE GAME SET NSCOREPLAYER1=300 WHERE LGAMEREF=" + gameRef(kByeGame)},
        {"RoundRow", "UPDATE ROUND SET NLP=NLP WHERE LROUNDREF=" + std::to_string(kRound)},
        {"PlayersTotals",
         "UPDATE TOUR_PLAYER SET NGRY=NGRY WHERE LTOURNAMENTREF=" + std::to_string(kTournament)},
    };
}

// The database after the given statements on the fixture, nothing else.
std::string fixtureAfter(const std::string& statement) {
    TestDatabase db;
    addTournament(db);
    db.execute(statement);
    return db.snapshot();
}

// A second attachment with an open transaction, as the manager program keeps one.
struct Manager {
    explicit Manager(const TestDatabase& db) : connection(db.connect()) {
        connection.open();
        transaction.emplace(connection.startTransaction());
    }
    database::Connection connection;
    std::optional<database::Transaction> transaction;
};

class LockConflictTest : public ::testing::Test {
protected:
    LockConflictTest() : db(server) { addTournament(db); }

    database::Connection seeder(std::chrono::seconds lockTimeout) const {
        return db.connect(database::ConnectionOptions{lockTimeout});
    }

    PrivateServer server;
    TestDatabase db;
};

class HeldRowsTest : public LockConflictTest, public ::testing::WithParamInterface<HeldRows> {};

TEST_P(HeldRowsTest, SeedingGivesUpAfterTheLockTimeoutNamingTheConflictAndWritesNothing) {
    const std::string before = db.snapshot();
    Manager manager(db);
    manager.transaction->execute(GetParam().statement);

    database::Connection connection = seeder(1s);
    store::ProgramState programState = chosenTournament(connection);
    try {
        seed(connection, programState);
        FAIL() << "seeded over rows another transaction holds";
    } catch (const database::RowsInUseError& error) {
        EXPECT_TRUE(contains(error.what(), kRowsInUseWords)) << error.what();
        EXPECT_TRUE(contains(error.what(), "spróbować ponownie")) << error.what();
        EXPECT_TRUE(contains(error.what(), "Komunikat serwera:"))
            << error.what(); // the server's own text follows
    }
    EXPECT_EQ(db.snapshot(), before);

    manager.transaction->rollback();
    const seeding::SeedingOutcome retry = seed(connection, programState);
    EXPECT_EQ(retry.result, seeding::SeedingResult::Seeded) << retry.message;
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

INSTANTIATE_TEST_SUITE_P(ManagerHolds, HeldRowsTest, ::testing::ValuesIn(heldRows()),
                         [](const ::testing::TestParamInfo<HeldRows>& row) {
                             return std::string(row.param.name);
                         });

const std::string kResultAtTable2 =
    "UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=380 WHERE LGAMEREF=" + gameRef(kTable2Game);

// The writer's check locks the round's rows as it reads them; it is the statement that waits.
constexpr std::string_view kWritersCheck = "SELECT * FROM GAME WHERE";

TEST_F(LockConflictTest, ResultCommittedWhileTheSeedingWaitsIsKeptAndTheRoundRefused) {
    Manager manager(db);
    manager.transaction->execute(kResultAtTable2);
    database::Connection connection = seeder(60s); // long enough that only the commit ends the wait
    store::ProgramState programState = chosenTournament(connection);
    auto attempt = std::async(std::launch::async, [&] { return seed(connection, programState); });
    waitUntilRunning(db, kWritersCheck);
    manager.transaction->commit();

    // The writer's snapshot began before the commit: the row it waited for has changed since,
    // so the round is refused as changed while seeding and not written.
    const seeding::SeedingOutcome outcome = attempt.get();
    EXPECT_EQ(outcome.result, seeding::SeedingResult::Refused);
    EXPECT_EQ(outcome.message, store::kRoundChangedMessage);
    const std::string withResult = fixtureAfter(kResultAtTable2);
    EXPECT_EQ(db.snapshot(), withResult);

    const seeding::SeedingOutcome retry = seed(connection, programState);
    EXPECT_EQ(retry.result, seeding::SeedingResult::Refused);
    EXPECT_EQ(retry.message, store::kRoundNotReadyMessage);
    EXPECT_EQ(db.snapshot(), withResult);
}

TEST_F(LockConflictTest, EditAbandonedWhileTheSeedingWaitsLetsTheSeedingThrough) {
    Manager manager(db);
    manager.transaction->execute(kResultAtTable2);
    database::Connection connection = seeder(60s);
    store::ProgramState programState = chosenTournament(connection);
    auto attempt = std::async(std::launch::async, [&] { return seed(connection, programState); });
    waitUntilRunning(db, kWritersCheck);
    manager.transaction->rollback();

    EXPECT_EQ(attempt.get().result, seeding::SeedingResult::Seeded);
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

// The manager commits a result after the round was loaded and before it is written: the
// writer sees it inside its own transaction and refuses with the loader's message.
TEST_F(LockConflictTest, ResultCommittedBetweenLoadingAndWritingIsNeverOverwritten) {
    database::Connection connection = seeder(1s);
    store::ProgramState programState = chosenTournament(connection);
    const store::ByeCredit bye = settings::Settings{}.byeCredit;
    store::RoundLoad load = store::LoadRoundState(connection, programState, bye);
    ASSERT_FALSE(load.refused());
    engine::Pairing pairing = engine::pairRound(load.state, engine::PairingSystem::Halves);
    ASSERT_FALSE(pairing.empty());
    engine::AssignStarts(load.state, pairing);

    db.execute(kResultAtTable2);
    const std::optional<store::Refusal> refusal =
        store::WritePairing(connection, programState, bye, pairing, load.reading);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, store::kRoundNotReadyMessage);
    EXPECT_EQ(db.snapshot(), fixtureAfter(kResultAtTable2));
}

} // namespace
} // namespace zestawak::test
