// Seedings journalled and taken back through the seeding layer, on real Firebird databases.
#include "database/database_error.h"
#include "private_server.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "seeding/undo.h"
#include "store/undo_writer.h"
#include "temp_directory.h"
#include "tournaments.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace zestawak::test {
namespace {

using seeding::SeedingResult;
using seeding::UndoResult;

// The round's games as they stand, in table order, as an undo reports them.
engine::Pairing roundGames(const TestDatabase& db) {
    engine::Pairing games;
    for (const auto& row : db.query("SELECT LGAMEREF, NTABLENR, LTOURPLAYERREF1, LTOURPLAYERREF2 "
                                    "FROM GAME WHERE LROUNDREF=72 ORDER BY NTABLENR")) {
        games.push_back(engine::Game{std::stoi(row[0]), kTournament, kRound, std::stoi(row[1]),
                                     std::stoi(row[2]), std::stoi(row[3])});
    }
    return games;
}

// One tournament's database, a connection to it and a journal of the test's own.
struct Bench {
    explicit Bench(TestDatabase database) : db(std::move(database)) { addTournament(db); }

    seeding::SeedingOutcome seed(engine::PairingSystem system) {
        return seeding::runSeedingAttempt(connection, programState, settings, {system, false},
                                          journal.writer());
    }
    seeding::UndoOutcome undo(bool dryRun = false) {
        return seeding::runUndo(connection, programState, journal, dryRun);
    }

    TestDatabase db;
    database::Connection connection = db.connect();
    store::ProgramState programState{kTournament, -1};
    settings::Settings settings;
    TempDirectory folder;
    seeding::SeedingJournal journal{
        QString::fromStdString((folder.path() / "journal.json").string())};
};

class UndoTest : public ::testing::Test {
protected:
    Bench bench{TestDatabase()};
    TestDatabase& db = bench.db;
};

TEST_F(UndoTest, TwoSeedingsTakenBackOneByOneToThePreseedingAndNoFurther) {
    const std::string preseeding = db.snapshot();
    const engine::Pairing preseeded = roundGames(db);
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, seeding::SeedingResult::Seeded);
    const std::string byHalves = db.snapshot();
    const engine::Pairing halves = roundGames(db);
    ASSERT_EQ(bench.seed(engine::PairingSystem::Danish).result, seeding::SeedingResult::Seeded);
    ASSERT_NE(db.snapshot(), byHalves) << "the two systems should pair this round differently";
    ASSERT_EQ(bench.journal.read().size(), 2u);

    const seeding::UndoOutcome first = bench.undo();
    EXPECT_EQ(first.result, seeding::UndoResult::Undone) << first.message;
    EXPECT_EQ(db.snapshot(), byHalves);
    EXPECT_EQ(first.restored, halves);
    EXPECT_EQ(first.record->system, "danish");
    EXPECT_NE(first.message.find("system Duńczyk"), std::string::npos) << first.message;

    const seeding::UndoOutcome second = bench.undo();
    EXPECT_EQ(second.result, seeding::UndoResult::Undone) << second.message;
    EXPECT_EQ(db.snapshot(), preseeding);
    EXPECT_EQ(second.restored, preseeded);

    const seeding::UndoOutcome third = bench.undo();
    EXPECT_EQ(third.result, seeding::UndoResult::NothingToUndo);
    EXPECT_EQ(third.message, seeding::kNothingToUndoMessage);
    EXPECT_EQ(db.snapshot(), preseeding);
    EXPECT_TRUE(bench.journal.read().empty());
}

TEST_F(UndoTest, DryRunShowsWhatWouldBeRestoredAndChangesNothing) {
    const engine::Pairing preseeded = roundGames(db);
    ASSERT_EQ(bench.seed(engine::PairingSystem::Swiss).result, seeding::SeedingResult::Seeded);
    const std::string seeded = db.snapshot();
    const seeding::UndoOutcome dry = bench.undo(true);
    EXPECT_EQ(dry.result, seeding::UndoResult::WouldUndo) << dry.message;
    EXPECT_EQ(dry.restored, preseeded);
    EXPECT_EQ(db.snapshot(), seeded);
    EXPECT_EQ(bench.journal.read().size(), 1u);
}

// The window's undo takes back the seeding its dry run showed, or nothing.
TEST_F(UndoTest, TakesBackOnlyTheSeedingItsDryRunShowed) {
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const std::string byHalves = db.snapshot();
    const seeding::UndoOutcome shown = bench.undo(true);
    ASSERT_EQ(shown.result, UndoResult::WouldUndo) << shown.message;

    // Another seeding comes in between: refused, nothing changed, the journal kept.
    ASSERT_EQ(bench.seed(engine::PairingSystem::Danish).result, SeedingResult::Seeded);
    const std::string byDanish = db.snapshot();
    seeding::UndoOutcome outcome = seeding::runUndo(bench.connection, bench.programState,
                                                    bench.journal, false, shown.record->id);
    EXPECT_EQ(outcome.result, UndoResult::Refused);
    EXPECT_TRUE(outcome.otherThanShown);
    EXPECT_NE(outcome.message.find("system Duńczyk"), std::string::npos) << outcome.message;
    EXPECT_EQ(db.snapshot(), byDanish);
    EXPECT_EQ(bench.journal.read().size(), 2u);

    // Shown again, it is taken back.
    const seeding::UndoOutcome again = bench.undo(true);
    outcome = seeding::runUndo(bench.connection, bench.programState, bench.journal, false,
                               again.record->id);
    EXPECT_EQ(outcome.result, UndoResult::Undone) << outcome.message;
    EXPECT_FALSE(outcome.otherThanShown);
    EXPECT_EQ(db.snapshot(), byHalves);
}

TEST_F(UndoTest, AResultEnteredAfterTheSeedMakesTheUndoRefuseAndChangeNothing) {
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, seeding::SeedingResult::Seeded);
    db.execute("UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=370 WHERE LGAMEREF=22");
    const std::string withResult = db.snapshot();
    const seeding::UndoOutcome outcome = bench.undo();
    EXPECT_EQ(outcome.result, seeding::UndoResult::Refused);
    for (const char* named : {"GAME, stół 2", "NSCOREPLAYER1 jest 410", "NSCOREPLAYER2 jest 370"}) {
        EXPECT_NE(outcome.message.find(named), std::string::npos) << outcome.message;
    }
    EXPECT_EQ(db.snapshot(), withResult);
    EXPECT_EQ(bench.journal.read().size(), 1u); // kept: it may be wanted once the result goes
}

TEST_F(UndoTest, OnlyTheSeedingsOfThisTournamentInThisDatabaseAreTakenBack) {
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, seeding::SeedingResult::Seeded);
    const std::string seeded = db.snapshot();
    // The newest entries are of another database and of another tournament.
    store::SeedingRecord elsewhere = bench.journal.read().front();
    elsewhere.id = "elsewhere";
    elsewhere.database = "/srv/inna.fdb";
    store::SeedingRecord otherTournament = elsewhere;
    otherTournament.id = "other-tournament";
    otherTournament.database = bench.connection.databaseName();
    otherTournament.tournamentRef = kTournament + 1;
    bench.journal.append(elsewhere);
    bench.journal.append(otherTournament);

    EXPECT_EQ(bench.undo().result, seeding::UndoResult::Undone);
    EXPECT_NE(db.snapshot(), seeded);
    const auto left = bench.journal.read();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].id, "elsewhere");
    EXPECT_EQ(left[1].id, "other-tournament");
}

TEST_F(UndoTest, AJournalThatCannotBeWrittenLeavesTheSeedingAsTheWindowMakesIt) {
    const std::filesystem::path blocked = bench.folder.path() / "blocked";
    std::ofstream(blocked) << "a file where the journal's folder should be";
    const seeding::SeedingJournal journal(
        QString::fromStdString((blocked / "journal.json").string()));
    const seeding::SeedingOutcome outcome =
        seeding::runSeedingAttempt(bench.connection, bench.programState, bench.settings,
                                   {engine::PairingSystem::Halves, false}, journal.writer());
    EXPECT_EQ(outcome.result, seeding::SeedingResult::Seeded);
    EXPECT_EQ(outcome.message, seeding::kSeededMessage);
    EXPECT_NE(outcome.journalWarning.find("nie można utworzyć folderu"), std::string::npos)
        << outcome.journalWarning;
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=72"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

// A statement observer that stops the program's work after the n-th statement of a
// transaction, as a kill would: the transaction never commits.
struct Killed : std::runtime_error {
    Killed() : std::runtime_error("killed") {}
};

// At every statement of a seeding and of an undo the program may die; whatever it leaves, the
// next undo restores exactly the state before the matching seeding.
TEST_F(UndoTest, KilledAtAnyStatementOfASeedOrAnUndoTheNextUndoRestoresExactly) {
    const std::string preseeding = db.snapshot();
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, seeding::SeedingResult::Seeded);
    const std::string byHalves = db.snapshot();
    const std::size_t journalled = bench.journal.read().size();

    int seedStatements = 0;
    for (int n = 1;; ++n) {
        bench.connection.setStatementObserver(
            database::runAfterStatement(n, [] { throw Killed(); }));
        try {
            bench.seed(engine::PairingSystem::Danish);
            bench.connection.setStatementObserver({});
            seedStatements = n - 1;
            ASSERT_EQ(bench.undo().result, seeding::UndoResult::Undone); // back to byHalves
            break;
        } catch (const Killed&) {
        }
        bench.connection.setStatementObserver({});
        ASSERT_EQ(db.snapshot(), byHalves) << "seed killed after statement " << n;
        ASSERT_EQ(bench.journal.read().size(), journalled) << n;
    }
    EXPECT_GT(seedStatements, 5);
    ASSERT_EQ(db.snapshot(), byHalves);

    ASSERT_EQ(bench.seed(engine::PairingSystem::Danish).result, seeding::SeedingResult::Seeded);
    const std::string byDanish = db.snapshot();
    for (int n = 1;; ++n) {
        bench.connection.setStatementObserver(
            database::runAfterStatement(n, [] { throw Killed(); }));
        try {
            const seeding::UndoOutcome outcome = bench.undo();
            bench.connection.setStatementObserver({});
            ASSERT_EQ(outcome.result, seeding::UndoResult::Undone);
            EXPECT_GT(n, 5);
            break;
        } catch (const Killed&) {
        }
        bench.connection.setStatementObserver({});
        ASSERT_EQ(db.snapshot(), byDanish) << "undo killed after statement " << n;
        ASSERT_EQ(bench.journal.read().size(), journalled + 1) << n;
    }
    EXPECT_EQ(db.snapshot(), byHalves);
    EXPECT_EQ(bench.undo().result, seeding::UndoResult::Undone);
    EXPECT_EQ(db.snapshot(), preseeding);
}

// Killed between an undo's commit and its journal update: the entry is left while the database
// holds its before-values; the next undo drops it and takes back the seeding before it.
TEST_F(UndoTest, AnUndoWhoseJournalUpdateNeverHappenedIsDroppedAndTheNextUndoGoesOn) {
    const std::string preseeding = db.snapshot();
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, seeding::SeedingResult::Seeded);
    const std::string byHalves = db.snapshot();
    ASSERT_EQ(bench.seed(engine::PairingSystem::Danish).result, seeding::SeedingResult::Seeded);
    auto entries = bench.journal.read();
    ASSERT_EQ(store::undoSeeding(bench.connection, {entries.back()}, false).restored, 0u);
    ASSERT_EQ(db.snapshot(), byHalves);

    const seeding::UndoOutcome outcome = bench.undo();
    EXPECT_EQ(outcome.result, seeding::UndoResult::Undone) << outcome.message;
    EXPECT_EQ(db.snapshot(), preseeding);
    EXPECT_TRUE(bench.journal.read().empty());
}

// Killed between the journal's write and the seeding's commit: the server is killed there, as
// the program's death would leave its transaction. The entry stays, the commit never happened;
// the next undo drops it and takes back the seeding before it.
TEST(UndoOnServerTest, AnEntryWhoseCommitNeverHappenedIsDroppedAndTheUndoGoesOn) {
    PrivateServer server;
    Bench bench{TestDatabase(server)};
    const std::string preseeding = bench.db.snapshot();
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, seeding::SeedingResult::Seeded);
    const std::string byHalves = bench.db.snapshot();

    const seeding::JournalWriter dieAfterJournal = [&](const store::SeedingRecord& record) {
        bench.journal.append(record);
        server.kill();
    };
    EXPECT_THROW(seeding::runSeedingAttempt(bench.connection, bench.programState, bench.settings,
                                            {engine::PairingSystem::Danish, false},
                                            dieAfterJournal),
                 database::DatabaseError);
    server.restart();
    ASSERT_EQ(bench.journal.read().size(), 2u);
    ASSERT_EQ(bench.db.snapshot(), byHalves);

    const seeding::UndoOutcome outcome = bench.undo();
    EXPECT_EQ(outcome.result, seeding::UndoResult::Undone) << outcome.message;
    EXPECT_EQ(bench.db.snapshot(), preseeding);
    EXPECT_TRUE(bench.journal.read().empty());
}

// The server dies while it carries out the undo's commit (slowed by a commit trigger of the
// test's own): whether the undo went through is not known, and undoing again would then take
// back the seeding before it too, so the message says how to look before doing it.
TEST(UndoOnServerTest, KilledDuringTheUndosCommitSaysTheOutcomeIsUnknownAndHowToLookFirst) {
    PrivateServer server;
    Bench bench{TestDatabase(server)};
    const std::string preseeding = bench.db.snapshot();
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, seeding::SeedingResult::Seeded);
    const std::string byHalves = bench.db.snapshot();
    // Slow only for a transaction that has taken the round's seeded mark back: the undo's.
    bench.db.execute("CREATE TRIGGER SLOW_UNDO_COMMIT ON TRANSACTION COMMIT AS "
                     "DECLARE STARTED TIMESTAMP; "
                     "BEGIN "
                     "  IF (NOT EXISTS (SELECT 1 FROM ROUND WHERE BSYSTEM = 1)) THEN "
                     "  BEGIN "
                     "    STARTED = CAST('NOW' AS TIMESTAMP); "
                     "    WHILE (DATEDIFF(MILLISECOND FROM STARTED TO CAST('NOW' AS TIMESTAMP)) "
                     "< 30000) DO STARTED = STARTED; "
                     "  END "
                     "END");
    std::promise<void> restoring;
    bool signalled = false;
    bench.connection.setStatementObserver([&](const database::StatementEvent& event) {
        if (!signalled && event.text.starts_with("UPDATE")) {
            signalled = true;
            restoring.set_value();
        }
    });
    auto undo = std::async(std::launch::async, [&] { return bench.undo(); });
    ASSERT_EQ(restoring.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
    // A few reads follow, then the commit, which the trigger keeps going for half a minute.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    server.kill();
    try {
        undo.get();
        FAIL() << "undone with the server killed during the commit";
    } catch (const database::ConnectionLostError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("nie wiadomo"), std::string::npos) << message;
        EXPECT_NE(message.find("w podglądzie cofnięcia"), std::string::npos) << message;
        // The window shows it too: it names no command of the command line.
        EXPECT_EQ(message.find("zestawak-cli"), std::string::npos) << message;
        EXPECT_EQ(message.find("rozstawić rundę ponownie"), std::string::npos) << message;
    }
    bench.connection.setStatementObserver({});
    server.restart();
    bench.db.execute("DROP TRIGGER SLOW_UNDO_COMMIT");
    const std::string after = bench.db.snapshot();
    EXPECT_TRUE(after == byHalves || after == preseeding) << after;
}

} // namespace
} // namespace zestawak::test
