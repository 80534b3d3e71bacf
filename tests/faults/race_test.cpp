// A seeding raced by the manager program: another attachment of its own, on its own thread,
// commits a change while the seeding is between two of its statements. Whatever the point,
// the end state must be one of the serial orders: the seeding refused with the manager's change
// kept, or the seeding applied wholly before or wholly after it.
#include "database/database_error.h"
#include "fault_steps.h"

#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace zestawak::test {
namespace {

using namespace std::chrono_literals;

// The loader's transaction is the first of a seeding attempt, the writer's the second.
constexpr int kLoader = 1;
constexpr int kWriter = 2;
constexpr int kLoaderStatements = 4;

// What the manager commits, in one transaction of its own.
struct ManagerChange {
    std::string name;
    std::vector<std::string> statements;
};

// A result typed in at table 1 of the round being seeded, as a new row.
const ManagerChange kResultAtTable1{
    "ResultTypedAtTable1",
    {"INSERT INTO GAME (LGAMEREF, LTOURNAMENTREF, LROUNDREF, NTABLENR, LTOURPLAYERREF1, "
     "LTOURPLAYERREF2, NSCOREPLAYER1, NSCOREPLAYER2) VALUES (91, 7, 72, 1, 701, 707, 312, 287)"}};
// A bye row for a player who was never credited with it.
const ManagerChange kByeRowAdded{
    "ByeRowAdded",
    {"INSERT INTO GAME (LGAMEREF, LTOURNAMENTREF, LROUNDREF, NTABLENR, LTOURPLAYERREF1, "
     "LTOURPLAYERREF2, NSCOREPLAYER1, NSCOREPLAYER2) VALUES (92, 7, 72, 5, 702, 0, 300, 0)"}};
// The manager does the pre-seeding again: the bye moves from 706 to 707 with its credit.
const ManagerChange kByeMoved{
    "ByeMovedByTheManager",
    {"UPDATE GAME SET LTOURPLAYERREF2=706 WHERE LGAMEREF=21",
     "UPDATE GAME SET LTOURPLAYERREF1=707 WHERE LGAMEREF=24",
     "UPDATE TOUR_PLAYER SET DDP=DDP-0.5, NMP=NMP-300, NROZNICAMP=NROZNICAMP-300 WHERE "
     "LTOURPLAYERREF=706",
     "UPDATE TOUR_PLAYER SET DDP=DDP+0.5, NMP=NMP+300, NROZNICAMP=NROZNICAMP+300 WHERE "
     "LTOURPLAYERREF=707"}};
// A result typed into the round's existing row at table 2.
const ManagerChange kResultAtTable2{
    "ResultTypedAtTable2",
    {"UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=380 WHERE LGAMEREF=22"}};
// A result of an earlier game corrected, with the two players' totals.
const ManagerChange kEarlierResultCorrected{
    "EarlierResultCorrected",
    {"UPDATE GAME SET NSCOREPLAYER1=300, NSCOREPLAYER2=410 WHERE LGAMEREF=15",
     "UPDATE TOUR_PLAYER SET DDP=DDP-1, NMP=NMP-100 WHERE LTOURPLAYERREF=701",
     "UPDATE TOUR_PLAYER SET DDP=DDP+1, NMP=NMP+60 WHERE LTOURPLAYERREF=704"}};

// Runs the change on its own attachment; true when it committed. A statement held up by the
// seeding's locks may fail once the seeding commits: then nothing of it is committed.
bool apply(const TestDatabase& db, const ManagerChange& change) {
    database::Connection manager = db.connect();
    try {
        manager.open();
        database::Transaction transaction = manager.startTransaction();
        for (const std::string& statement : change.statements) {
            transaction.execute(statement);
        }
        transaction.commit();
        return true;
    } catch (const database::DatabaseError&) {
        return false;
    }
}

// How one seeding attempt ended: seeded, or not (refused, or failed with a database error).
struct SeedEnd {
    bool seeded = false;
    std::string message;
    bool failed = false;
};

SeedEnd seedOnce(database::Connection& connection, store::ProgramState programState) {
    try {
        const seeding::SeedingOutcome outcome = seed(connection, programState);
        return {outcome.result == seeding::SeedingResult::Seeded, outcome.message};
    } catch (const database::DatabaseError& error) {
        return {false, error.what(), true};
    }
}

// The end states a serial order allows, computed on databases of their own.
struct SerialStates {
    std::string fixture, seeded;      // the change never committed
    std::string changed;              // the change alone: the seeding refused
    std::string seededThenChanged;    // the seeding wholly before the change
    std::string changedThenSeeded;    // the seeding wholly after the change
    bool seedAfterChangeSeeds = true; // whether the seeding, after the change, writes at all

    explicit SerialStates(const ManagerChange& change) {
        const auto run = [&](bool seedFirst, bool withSeed) {
            TestDatabase db;
            addTournament(db);
            database::Connection connection = db.connect();
            const store::ProgramState programState = chosenTournament(connection);
            if (seedFirst && withSeed) {
                seedOnce(connection, programState);
            }
            if (!apply(db, change)) {
                throw std::runtime_error("the change " + change.name + " does not apply alone");
            }
            if (!seedFirst && withSeed) {
                seedAfterChangeSeeds = seedOnce(connection, programState).seeded;
            }
            return db.snapshot();
        };
        TestDatabase db;
        addTournament(db);
        fixture = db.snapshot();
        seeded = undisturbedSeeding();
        changed = run(true, false);
        seededThenChanged = run(true, true);
        changedThenSeeded = run(false, true);
    }

    // Empty when `end` is a serial order of the seeding (as it reported itself) and the change
    // (committed or not); otherwise what is wrong.
    std::string check(const std::string& end, const SeedEnd& seeding, bool committed) const {
        std::set<std::string> allowed;
        if (!committed) {
            allowed = {seeding.seeded ? seeded : fixture};
        } else if (!seeding.seeded) {
            allowed = {changed};
        } else {
            allowed = {seededThenChanged};
            if (seedAfterChangeSeeds) {
                allowed.insert(changedThenSeeded);
            }
        }
        if (allowed.contains(end)) {
            // A change that committed is never the seeding's failure: the seeding ran before it,
            // after it, or saw it and was refused as the round changed (a conflict with it once
            // came out now and then as a row still held).
            if (committed && seeding.failed) {
                return "the seeding failed instead of being refused: " + seeding.message;
            }
            return {};
        }
        return std::string("no serial order: seeding ") +
               (seeding.seeded ? "reported seeded" : "not applied (" + seeding.message + ")") +
               ", the change " + (committed ? "committed" : "not committed") + "; end state:\n" +
               end + "\nseeded alone:\n" + seeded + "\nchange alone:\n" + changed;
    }
};

// A point between two statements of the seeding: after the n-th of the loader or the writer.
struct Point {
    int transaction;
    int statement;
};

std::string pointName(const Point& point) {
    return std::string(point.transaction == kLoader ? "loader" : "writer") + " statement " +
           std::to_string(point.statement);
}

std::vector<Point> everyPoint() {
    std::vector<Point> points;
    for (int n = 1; n <= kLoaderStatements; ++n) {
        points.push_back({kLoader, n});
    }
    for (int n = 1; n <= kWriterStatements; ++n) {
        points.push_back({kWriter, n});
    }
    return points;
}

// One race on a fresh database of the server: the change starts on its own thread at the point
// (or, without one, after `delay` from the start of the seeding) and the seeding goes on once
// the change has committed or is held up by the seeding's locks. Returns the check's verdict.
std::string race(PrivateServer& server, const ManagerChange& change, const SerialStates& states,
                 std::optional<Point> point, std::chrono::microseconds delay = {}) {
    TestDatabase db(server);
    addTournament(db);
    database::Connection connection = db.connect();
    const store::ProgramState programState = chosenTournament(connection);
    std::future<bool> committed;
    const auto startChange = [&] {
        committed = std::async(std::launch::async, [&] { return apply(db, change); });
        // Held up by a lock of the seeding, the change ends only after the seeding does.
        committed.wait_for(1s);
    };
    if (point) {
        connection.setStatementObserver(
            afterStatementOfTransaction(point->transaction, point->statement, startChange));
    } else {
        committed = std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(delay);
            return apply(db, change);
        });
    }
    const SeedEnd seeding = seedOnce(connection, programState);
    if (!committed.valid()) {
        return "the change never started";
    }
    const bool didCommit = committed.get();
    return states.check(db.snapshot(), seeding, didCommit);
}

class RaceTest : public ::testing::TestWithParam<ManagerChange> {};

TEST_P(RaceTest, ChangeCommittedBetweenAnyTwoStatementsGivesASerialOrder) {
    const ManagerChange& change = GetParam();
    const SerialStates states(change);
    PrivateServer server;
    for (const Point& point : everyPoint()) {
        EXPECT_EQ(race(server, change, states, point), "") << "after " << pointName(point);
    }
}

INSTANTIATE_TEST_SUITE_P(Manager, RaceTest,
                         ::testing::Values(kResultAtTable1, kByeRowAdded, kByeMoved,
                                           kResultAtTable2, kEarlierResultCorrected),
                         [](const ::testing::TestParamInfo<ManagerChange>& row) {
                             return row.param.name;
                         });

// How many randomized races to run: ZESTAWAK_RACE_ITERATIONS, 20 unless set.
int raceIterations() {
    const char* value = std::getenv("ZESTAWAK_RACE_ITERATIONS");
    return value && std::atoi(value) > 0 ? std::atoi(value) : 20;
}

TEST(RandomRace, EveryEndStateIsASerialOrder) {
    const std::vector<ManagerChange> changes{kResultAtTable1, kByeRowAdded, kByeMoved,
                                             kResultAtTable2, kEarlierResultCorrected};
    std::vector<SerialStates> states;
    for (const ManagerChange& change : changes) {
        states.emplace_back(change);
    }
    const std::vector<Point> points = everyPoint();
    std::mt19937 random(std::random_device{}());
    const auto seed = static_cast<std::mt19937::result_type>(random());
    random.seed(seed);
    PrivateServer server;
    const int iterations = raceIterations();
    for (int i = 0; i < iterations; ++i) {
        const std::size_t which = random() % changes.size();
        // Half the races at a chosen point, half by timing alone.
        std::optional<Point> point;
        std::chrono::microseconds delay{0};
        if (random() % 2 == 0) {
            point = points[random() % points.size()];
        } else {
            delay = std::chrono::microseconds(static_cast<long>(random() % 40000));
        }
        EXPECT_EQ(race(server, changes[which], states[which], point, delay), "")
            << "race " << i << " of " << iterations << " (random seed " << seed
            << "): " << changes[which].name
            << (point ? " after " + pointName(*point) : " by timing");
    }
}

} // namespace
} // namespace zestawak::test
