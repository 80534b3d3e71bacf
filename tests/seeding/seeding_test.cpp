/*
 * Runs seeding attempts on a test database, mostly with a five-player round, and checks the
 * outcome, its message and the rows left behind. A dry run only pairs; a real attempt also writes
 * the games, and equal snapshots before and after show that a dry run or a refusal changed
 * nothing. Several tests follow the path from preview to write: the pairing a dry run returned is
 * handed back as the expected one and is written only if the round still supports it. Refusals
 * come back as outcomes with a message, whereas a database error leaves as an exception.
 */
#include "database/database_error.h"
#include "round_fixture.h"
#include "seeding/seeding.h"
#include "store/refusal.h"
#include "store/round_loader.h"
#include "temp_directory.h"
#include "tournaments.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

using seeding::SeedingRequest;
using seeding::SeedingResult;

class SeedingTest : public ::testing::Test {
protected:
    void SetUp() override { addFivePlayerRound(db); }
    // Calls within one test share the connection and programState, so the round one attempt
    // selects is carried into the next.
    seeding::SeedingOutcome seed(seeding::SeedingRequest request) {
        return seeding::runSeedingAttempt(connection, programState, settings, request);
    }

    // Must stay above the connection, which is opened from it and, being destroyed in reverse
    // order, closes while the database still exists.
    TestDatabase db;
    database::Connection connection = db.connect();
    // Tournament 12 with no round selected: the attempt replaces -1 with the round it loads, 345
    // here.
    store::ProgramState programState{12, -1};
    settings::Settings settings;
};

TEST_F(SeedingTest, SeedsWritesAndReportsSuccess) {
    const seeding::SeedingOutcome outcome = seed({engine::PairingSystem::Danish, false});
    EXPECT_EQ(outcome.result, seeding::SeedingResult::Seeded);
    EXPECT_EQ(outcome.message, "Rozstawienie utworzone");
    EXPECT_EQ(outcome.caption, "Ok");
    // Five players fill two tables, and the one left over has a game of their own, which makes
    // three.
    ASSERT_EQ(outcome.pairing.size(), 3u);
    EXPECT_EQ(programState.currentRoundRef, 345);
    // The pairing as written: every table's row holds its game.
    for (const engine::Game& game : outcome.pairing) {
        // Comparing with a list of one row also proves that the table number occurs once in the
        // round. The order of the two refs counts, because it is kept in separate columns.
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
    // A dry run that finds a pairing ends as Paired, not Seeded, so a caller can tell the two
    // apart even though the caption is the same.
    EXPECT_EQ(outcome.result, seeding::SeedingResult::Paired);
    EXPECT_EQ(outcome.caption, "Ok");
    EXPECT_FALSE(outcome.pairing.empty());
    EXPECT_EQ(db.snapshot(), before);
}

// The window shows the four systems of one load; each must be what a dry run of that system
// alone says, the explanation of a system that cannot pair included.
TEST(RoundPreview, EachSystemIsWhatItsOwnDryRunSays) {
    // Each case fills a database of its own through the function pointer. The bye is passed on as
    // a start number, not as a player ref; left empty, the request names nobody.
    struct Case {
        const char* name;
        void (*add)(const TestDatabase&);
        std::int32_t tournament;
        std::optional<std::int32_t> bye;
    };
    for (const Case& c : {Case{"five players", addFivePlayerRound, 12, std::nullopt},
                          Case{"five players, bye to 2", addFivePlayerRound, 12, 2},
                          Case{"played out", addRoundRobinPlayedOut, kNewest, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        TestDatabase db;
        c.add(db);
        database::Connection connection = db.connect();
        store::ProgramState programState{c.tournament, -1};
        const std::string before = db.snapshot();
        // The preview and the lone dry runs below use the same connection and round, so the
        // comparison holds only if none of them writes.
        const seeding::RoundPreview preview =
            seeding::previewAllSystems(connection, programState, settings::Settings{}, c.bye);
        ASSERT_FALSE(preview.failure) << preview.failure->message;
        // The loop below visits just the systems present, so without this a preview that left one
        // out would pass.
        ASSERT_EQ(preview.systems.size(), engine::kPairingSystems.size());
        for (const auto& [system, shown] : preview.systems) {
            SCOPED_TRACE(engine::systemName(system));
            // explain is set so that the lone run carries the explanation the preview is compared
            // with.
            const seeding::SeedingOutcome alone = seeding::runSeedingAttempt(
                connection, programState, settings::Settings{},
                {.system = system, .dryRun = true, .byeStartNr = c.bye, .explain = true});
            EXPECT_EQ(shown.result, alone.result);
            EXPECT_EQ(shown.message, alone.message);
            EXPECT_EQ(shown.pairing, alone.pairing);
            // Stops the test on a mismatch, because the lines below go through both optionals, and
            // reading an empty one is undefined.
            ASSERT_EQ(shown.explanation.has_value(), alone.explanation.has_value());
            if (alone.explanation) {
                EXPECT_EQ(shown.explanation->byePlayerRef, alone.explanation->byePlayerRef);
                EXPECT_EQ(shown.explanation->blockingPlayerRefs,
                          alone.explanation->blockingPlayerRefs);
                EXPECT_EQ(shown.explanation->closedGroups, alone.explanation->closedGroups);
                EXPECT_EQ(shown.explanation->pairableWith, alone.explanation->pairableWith);
            }
        }
        EXPECT_EQ(db.snapshot(), before);
    }
}

// What the window writes is the pairing it showed, or nothing.
TEST(ExpectedPairing, IsWrittenOnlyWhenThePairingComesOutTheSameAgain) {
    TestDatabase db;
    addFivePlayerRound(db);
    database::Connection connection = db.connect();
    store::ProgramState programState{12, -1};
    // Pairs the round as it stands at the moment of the call and writes nothing, so calls before
    // and after an edit can give different pairings.
    const auto shownBy = [&](engine::PairingSystem system) {
        return seeding::runSeedingAttempt(connection, programState, settings::Settings{},
                                          {.system = system, .dryRun = true})
            .pairing;
    };
    // With expected set, the attempt pairs the round again and writes only if the result equals
    // it; otherwise it ends as RoundChanged. The system must be the one the preview used, or the
    // two pairings would differ for that reason alone.
    const auto write = [&](engine::PairingSystem system, engine::Pairing expected) {
        return seeding::runSeedingAttempt(connection, programState, settings::Settings{},
                                          {.system = system, .expected = std::move(expected)});
    };

    // Starts swapped at one table: not what the system makes, so not written.
    engine::Pairing swapped = shownBy(engine::PairingSystem::Swiss);
    ASSERT_GE(swapped.size(), 2u);
    // The same two refs stay at the same table, so a comparison that ignored their order within a
    // game would let this through.
    std::swap(swapped[0].player1Ref, swapped[0].player2Ref);
    std::string before = db.snapshot();
    seeding::SeedingOutcome outcome = write(engine::PairingSystem::Swiss, swapped);
    EXPECT_EQ(outcome.result, SeedingResult::RoundChanged);
    EXPECT_EQ(outcome.message, seeding::kRoundChangedSincePreviewMessage);
    // A refused write returns no pairing, so nothing can be mistaken for games that were written.
    EXPECT_TRUE(outcome.pairing.empty());
    EXPECT_EQ(db.snapshot(), before);

    // A manager's edit between the preview and the write that changes the pairing.
    const engine::Pairing shown = shownBy(engine::PairingSystem::Swiss);
    db.execute("UPDATE TOUR_PLAYER SET DDP=3 WHERE LTOURPLAYERREF=503");
    // Checks the premise: if the edit left the pairing as it was, the write below would rightly
    // succeed and the test would fail for a misleading reason.
    ASSERT_NE(shownBy(engine::PairingSystem::Swiss), shown) << "the edit should change the pairing";
    // Taken again because the edit itself changed the database; the earlier snapshot could no
    // longer match.
    before = db.snapshot();
    EXPECT_EQ(write(engine::PairingSystem::Swiss, shown).result, SeedingResult::RoundChanged);
    EXPECT_EQ(db.snapshot(), before);

    // What is shown now is written, table by table.
    const engine::Pairing now = shownBy(engine::PairingSystem::Swiss);
    // Also shows that the two refused writes left the connection and the round fit for a further
    // attempt.
    outcome = write(engine::PairingSystem::Swiss, now);
    ASSERT_EQ(outcome.result, SeedingResult::Seeded) << outcome.message;
    EXPECT_EQ(outcome.pairing, now);
    for (const engine::Game& game : now) {
        EXPECT_EQ(db.query("SELECT LTOURPLAYERREF1, LTOURPLAYERREF2 FROM GAME WHERE LROUNDREF=345 "
                           "AND NTABLENR=" +
                           std::to_string(game.tableNr)),
                  (std::vector<std::vector<std::string>>{
                      {std::to_string(game.player1Ref), std::to_string(game.player2Ref)}}));
    }
}

// What is committed between the preview a referee is asked about and the yes.
struct MeanwhileCase {
    const char* name;
    // Run after the pairing was shown and before it is confirmed; empty when nothing happens in
    // between.
    std::vector<std::string> meanwhile;
    bool pairsTheSame; // a preview of the round as it stands now shows the pairing shown
    // Does not follow from pairsTheSame: a round that still pairs alike can be refused too.
    SeedingResult result;
    std::string message;
};
void PrintTo(const MeanwhileCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfirmedWriteTest : public ::testing::TestWithParam<MeanwhileCase> {};

// The confirmed write starts from the load the pairing was shown from, read before the
// question, and reads nothing again: the writer's locked re-check refuses whatever was
// committed meanwhile, even a change the system's pairing does not see.
TEST_P(ConfirmedWriteTest, WritesTheShownPairingOnlyOnTheRoundAsItWasShown) {
    TestDatabase db;
    addFivePlayerRound(db);
    database::Connection connection = db.connect();
    store::ProgramState programState{12, -1};
    const settings::Settings settings;
    const TempDirectory folder;
    // Entries from these writes go to a file in the test's own temporary folder.
    const seeding::SeedingJournal journal(
        QString::fromStdString((folder.path() / "journal.json").string()));
    const store::RoundLoad load =
        store::LoadRoundState(connection, programState, settings.byeCredit);
    // Used for the pairing shown and again for the fresh preview, so a difference between them
    // comes from the round and not from the request.
    const SeedingRequest preview{.system = engine::PairingSystem::Danish, .dryRun = true};
    const engine::Pairing shown =
        seeding::runSeedingAttempt(connection, programState, settings, preview, journal, load)
            .pairing;
    // With an empty pairing the row checks at the end would loop over nothing and pass.
    ASSERT_FALSE(shown.empty());

    if (!GetParam().meanwhile.empty()) {
        db.execute(GetParam().meanwhile);
    }
    // A separate state, because an attempt updates the one it is given, and the confirmed write
    // should get programState as the first preview left it.
    store::ProgramState now{12, -1};
    // No load is passed here, so this attempt reads the round with the meanwhile changes in it,
    // unlike the confirmed write below.
    const seeding::SeedingOutcome fresh =
        seeding::runSeedingAttempt(connection, now, settings, preview);
    // Verifies the case's own description before the write is judged. A preview that is refused,
    // as after a typed-in result, counts as not showing the same pairing.
    ASSERT_EQ(fresh.succeeded() && fresh.pairing == shown, GetParam().pairsTheSame)
        << "the case's change should " << (GetParam().pairsTheSame ? "not " : "")
        << "change what a preview shows";

    // Taken after the meanwhile changes, so a refused write must leave them in place and add
    // nothing.
    const std::string before = db.snapshot();
    const seeding::SeedingOutcome written = seeding::writeConfirmedPairing(
        connection, programState, settings,
        {.system = engine::PairingSystem::Danish, .expected = shown}, journal, load);
    EXPECT_EQ(written.result, GetParam().result);
    EXPECT_EQ(written.message, GetParam().message);
    if (written.result != SeedingResult::Seeded) {
        EXPECT_EQ(db.snapshot(), before);
        // The remaining checks read written games, which exist only after a successful write.
        return;
    }
    EXPECT_EQ(written.pairing, shown);
    for (const engine::Game& game : shown) {
        EXPECT_EQ(db.query("SELECT LTOURPLAYERREF1, LTOURPLAYERREF2 FROM GAME WHERE LROUNDREF=345 "
                           "AND NTABLENR=" +
                           std::to_string(game.tableNr)),
                  (std::vector<std::vector<std::string>>{
                      {std::to_string(game.player1Ref), std::to_string(game.player2Ref)}}));
    }
}

// SmallPointsThatMoveNoOne tells the two checks apart: with NMP at 390 for player 503 a new
// preview still shows the same games, so comparing pairings would let the write through, yet the
// row no longer matches the load and the result is RoundChanged. TheLastPlayerClimbsToTheTop
// changes the pairing as well. ANewRoundAdded alters no player or game, only adding round 346
// after 345, and is refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmedWriteTest,
    ::testing::Values(
        MeanwhileCase{"NothingChanged", {}, true, SeedingResult::Seeded, seeding::kSeededMessage},
        MeanwhileCase{"SmallPointsThatMoveNoOne",
                      {"UPDATE TOUR_PLAYER SET NMP=390 WHERE LTOURPLAYERREF=503"},
                      true,
                      SeedingResult::RoundChanged,
                      seeding::kRoundChangedSincePreviewMessage},
        MeanwhileCase{"TheLastPlayerClimbsToTheTop",
                      {"UPDATE TOUR_PLAYER SET DDP=3 WHERE LTOURPLAYERREF=505"},
                      false,
                      SeedingResult::RoundChanged,
                      seeding::kRoundChangedSincePreviewMessage},
        MeanwhileCase{"ANewRoundAdded",
                      {"INSERT INTO ROUND (LROUNDREF, LTOURNAMENTREF, NLP, BSYSTEM) "
                       "VALUES (346, 12, 3, 0)"},
                      false,
                      SeedingResult::RoundChanged,
                      seeding::kRoundChangedSincePreviewMessage},
        // Not a change of what the pairing was made from: the round is no longer one to pair.
        MeanwhileCase{"AResultTypedIn",
                      {"UPDATE GAME SET NSCOREPLAYER2=1 WHERE LGAMEREF=5"},
                      false,
                      SeedingResult::Refused,
                      store::kRoundNotReadyMessage}),
    caseName<MeanwhileCase>);

struct FailureCase {
    const char* name;
    std::vector<std::string> setup;
    // Empty stands for a request in which no system was chosen, which must end in a message and
    // not in a default system.
    std::optional<engine::PairingSystem> system;
    seeding::SeedingResult result;
    // Searched for within the outcome's message, so a case may give only the telling part, such as
    // the missing table.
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
    // Taken after the setup statements, which are changes themselves, so that only the attempt is
    // measured.
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    store::ProgramState programState{12, -1};
    const seeding::SeedingOutcome outcome =
        seeding::runSeedingAttempt(connection, programState, settings::Settings{},
                                   seeding::SeedingRequest{GetParam().system, false});
    EXPECT_EQ(outcome.result, GetParam().result);
    EXPECT_NE(outcome.message.find(GetParam().message), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.caption, "Błąd");
    // Empty even where the system did find a pairing and only the write was refused, as in
    // RoundRowsNotMatchingThePairing.
    EXPECT_TRUE(outcome.pairing.empty());
    EXPECT_EQ(db.snapshot(), before);
}

// The cases stop at different stages: a round that already has a result, no active player, no
// system to pair with, and a pairing that does not fit the rows. In the last, deleting game 5
// removes the row for table 2; seeding fills existing rows and does not insert one, so it refuses
// and names the table.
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
    // Lets the attempt get as far as writing and fail there: seeding sets BSYSTEM to a value other
    // than 0, which the constraint rejects.
    db.execute("ALTER TABLE ROUND ADD CONSTRAINT NOT_SEEDED_HERE CHECK (BSYSTEM = 0)");
    const std::string before = db.snapshot();
    database::Connection connection = db.connect();
    store::ProgramState programState{12, -1};
    // Unlike the refusals above, this gives no SeedingOutcome, so a caller that wants to show a
    // message has to catch the exception.
    EXPECT_THROW(
        seeding::runSeedingAttempt(connection, programState, settings::Settings{},
                                   seeding::SeedingRequest{engine::PairingSystem::Swiss, false}),
        database::DatabaseError);
    // Whatever the attempt had written before the constraint stopped it must be gone, or the round
    // would be left half seeded.
    EXPECT_EQ(db.snapshot(), before);
}

} // namespace
} // namespace zestawak::test
