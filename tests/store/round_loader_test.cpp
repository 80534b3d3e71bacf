/*
 * Loads the latest round of a five-player tournament and checks which round is chosen, how the
 * credit already given for a bye is taken back from the standings in memory, and when the load is
 * refused. Tests adjust the stored rows with SQL, load with a ProgramState that receives the
 * round's reference, and compare standings and earlier games. The connection's state is checked
 * too: a successful load closes it, while a refusal or a database error leaves it open for the
 * next unit of work.
 */
#include "database/database_error.h"
#include "round_fixture.h"
#include "store/reading_unit.h"
#include "store/refusal.h"
#include "store/round_loader.h"
#include "store/round_view.h"
#include "store/tournament_picker.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>

namespace zestawak::test {
namespace {

using store::ByeCredit;
using store::ProgramState;

// Half a big point and 300 small points, the credit player 504 already holds in the stored totals:
// 660 - 300 = 360.
const ByeCredit kDefaultBye{0.5, 300};

// The players' references in the order of the standings, so a test can compare the ranking alone.
std::vector<std::int32_t> order(const engine::RoundState& state) {
    std::vector<std::int32_t> refs;
    for (const engine::TourPlayer& player : state.standings) {
        refs.push_back(player.tourPlayerRef);
    }
    return refs;
}

// The player must be in the standings. The reference returned points into state, which therefore
// has to outlive it.
const engine::TourPlayer& player(const engine::RoundState& state, std::int32_t ref) {
    return *std::find_if(state.standings.begin(), state.standings.end(),
                         [&](const engine::TourPlayer& p) { return p.tourPlayerRef == ref; });
}

class RoundLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { addFivePlayerRound(db); }
    // Uses the fixture's own programState, so a test can read the chosen round from it after the
    // call.
    store::RoundLoad load(ByeCredit bye = kDefaultBye) {
        return store::LoadRoundState(connection, programState, bye);
    }

    TestDatabase db;
    // Declared after db, so it is destroyed before the database it is attached to.
    database::Connection connection = db.connect();
    // Tournament 12 with no round chosen yet; a successful load replaces the -1.
    ProgramState programState{12, -1};
};

TEST_F(RoundLoaderTest, ReadsTheLatestRoundAndTakesThePreseededByeBackInMemory) {
    StatementLog log;
    // Attached before the load, since the observer sees only statements sent after it is set.
    log.attach(connection);
    const store::RoundLoad result = load();
    ASSERT_FALSE(result.refused()) << result.refusal->message;
    // The exact text, order and number of statements are fixed here, so an added or reworded query
    // fails this test even if the result stays the same.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "q2 SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=12",
                  "q2 select * from tour_player where ltournamentref=12 and baktywny=1 order by "
                  "ddp desc, nmp desc, daktrank desc, nstartnr asc",
                  "q2 select * from game where ltournamentref=12 order by lroundref, ntablenr",
                  "q2 SELECT G.LGAMEREF, R.NLP, G.NTABLENR FROM GAME G JOIN ROUND R ON "
                  "R.LROUNDREF=G.LROUNDREF WHERE R.LTOURNAMENTREF=12 AND G.LTOURNAMENTREF IS NULL "
                  "ORDER BY R.NLP, G.NTABLENR, G.LGAMEREF",
              }));
    EXPECT_EQ(programState.currentRoundRef, 345);
    EXPECT_EQ(result.state.tournamentRef, 12);
    // 504 had 0.5 and 660 with the credit: 0 and 360 without it, below 503 (0, 380).
    EXPECT_EQ(order(result.state), (std::vector<std::int32_t>{501, 502, 505, 503, 504}));
    EXPECT_EQ(player(result.state, 504).bigPoints, 0.0);
    EXPECT_EQ(player(result.state, 504).smallPoints, 360);
    const engine::TourPlayer& first = result.state.standings.front();
    EXPECT_EQ(first, (engine::TourPlayer{.tourPlayerRef = 501,
                                         .startNr = 1,
                                         .rank = 150,
                                         .bigPoints = 1,
                                         .smallPoints = 420,
                                         .gamesPlayed = 1,
                                         .scalps = 0,
                                         .hasBye = false,
                                         .startBalance = 1,
                                         .startStreak = 1}));
    // Only games of round 344 count as earlier; those of 345, the round being loaded, are left
    // out. In game 3 player 505 has no opponent, shown as 0.
    EXPECT_EQ(result.state.earlierGames,
              (std::vector<engine::Game>{
                  {1, 12, 344, 1, 501, 503}, {2, 12, 344, 2, 502, 504}, {3, 12, 344, 3, 505, 0}}));
    EXPECT_FALSE(connection.isOpen());
    // Nothing in the database changed.
    EXPECT_EQ(db.query("SELECT NMP FROM TOUR_PLAYER WHERE LTOURPLAYERREF=504"),
              (std::vector<std::vector<std::string>>{{"660"}}));
}

// A command that reads the list, the round as stored and the load together does so in one
// transaction on one attachment, and reads what the separate units of work read.
TEST_F(RoundLoaderTest, ReadsSharingOneUnitOfWorkReadWhatTheirOwnUnitsRead) {
    const store::RoundLoad alone = load();
    // These reads come before the observer is set, so their statements are not among the numbers
    // checked below.
    const std::vector<store::TournamentItem> listAlone = store::ReadTournaments(connection);
    const std::optional<store::RoundView> viewAlone =
        store::ReadLatestRound(connection, programState);
    std::vector<int> statementNumbers;
    connection.setStatementObserver(
        [&](const database::StatementEvent& event) { statementNumbers.push_back(event.number); });
    // Starts without a round, so the shared unit has to find 345 itself and cannot borrow it from
    // programState.
    ProgramState shared{12, -1};
    const auto [list, view,
                together] = store::ReadInOneUnit(connection, [&](database::Transaction& reading) {
        // The braces guarantee evaluation from left to right, so the list is read first, then the
        // round, then the load.
        return std::tuple{store::ReadTournaments(reading), store::ReadLatestRound(reading, shared),
                          store::ReadRoundLoad(reading, shared, kDefaultBye)};
    });
    EXPECT_FALSE(connection.isOpen());
    // Numbered on from 1 in one transaction: no second one began.
    ASSERT_FALSE(statementNumbers.empty());
    for (std::size_t i = 0; i < statementNumbers.size(); ++i) {
        EXPECT_EQ(statementNumbers[i], static_cast<int>(i) + 1);
    }
    EXPECT_EQ(shared.currentRoundRef, programState.currentRoundRef);
    EXPECT_EQ(together.state.standings, alone.state.standings); // start statistics included
    EXPECT_EQ(together.state.earlierGames, alone.state.earlierGames);
    EXPECT_EQ(together.reading, alone.reading);
    ASSERT_EQ(list.size(), listAlone.size());
    EXPECT_EQ(list.front().ref, listAlone.front().ref);
    // Both views are optional and must be filled before they are dereferenced below.
    ASSERT_TRUE(view && viewAlone);
    EXPECT_EQ(view->games, viewAlone->games);
    EXPECT_EQ(view->earlierGames, viewAlone->earlierGames);
}

TEST_F(RoundLoaderTest, LatestRoundIsTheGreatestReferenceWhateverItsNumber) {
    // Round 344 gets a number of its own choosing, 7, yet 345 is still taken: the query asks for
    // the greatest LROUNDREF and does not look at NLP.
    db.execute("UPDATE ROUND SET NLP=7 WHERE LROUNDREF=344");
    ASSERT_FALSE(load().refused());
    EXPECT_EQ(programState.currentRoundRef, 345);
}

TEST_F(RoundLoaderTest, ByeRowWithoutScoreStillHasItsCreditTakenBack) {
    // Game 6 is the bye of player 504. With its score cleared 504 still goes from 660 to 360, so
    // the amount taken back comes from the bye settings and not from the row.
    db.execute("UPDATE GAME SET NSCOREPLAYER1=0 WHERE LGAMEREF=6");
    const store::RoundLoad result = load();
    ASSERT_FALSE(result.refused());
    EXPECT_EQ(player(result.state, 504).smallPoints, 360);
}

TEST_F(RoundLoaderTest, RealGameWithTheByesFirstScorePassesAndKeepsItsPlayersTotals) {
    // In a real game a first score of 300 equals the bye's, so it does not count as a result and
    // the round still loads. It must not be treated as a credit either: 501 keeps its 420 and only
    // 504 loses 300.
    db.execute("UPDATE GAME SET NSCOREPLAYER1=300 WHERE LGAMEREF=4");
    const store::RoundLoad result = load();
    ASSERT_FALSE(result.refused());
    EXPECT_EQ(player(result.state, 501).smallPoints, 420);
    EXPECT_EQ(player(result.state, 504).smallPoints, 360);
}

TEST_F(RoundLoaderTest, ByePlayerHeadOfTheStandingsDropsBelowEveryoneNowAbove) {
    db.execute("UPDATE TOUR_PLAYER SET DDP=1.5, NMP=720 WHERE LTOURPLAYERREF=504");
    // The query sorts by the stored totals and so puts 504 first; the load has to find its new
    // place after subtracting the credit.
    const store::RoundLoad result = load();
    ASSERT_FALSE(result.refused());
    // 504 heads the standings with the credit (1.5, 720); without it (1, 420) it is level with 501
    // on both points and below it on rank, still above 502 (1, 400).
    EXPECT_EQ(order(result.state), (std::vector<std::int32_t>{501, 504, 502, 505, 503}));
}

TEST_F(RoundLoaderTest, ByePlayerLevelOnEveryKeyWithTheNextStaysInFront) {
    // Without the credit 504 is 0 / 380 / rank 130 / start 3, exactly as 503.
    db.execute("UPDATE TOUR_PLAYER SET DDP=0.5, NMP=680, DAKTRANK=130, NSTARTNR=3 WHERE "
               "LTOURPLAYERREF=504");
    const store::RoundLoad result = load();
    ASSERT_FALSE(result.refused());
    // 504 was read above 503 and moves down only past players who are strictly ahead of it. On a
    // full tie it therefore stops in front of 503, whereas in the first test its 360 against 380
    // put it behind.
    EXPECT_EQ(order(result.state), (std::vector<std::int32_t>{501, 502, 505, 504, 503}));
}

TEST_F(RoundLoaderTest, WithoutActivePlayersLoadsAnEmptyStandings) {
    // The bye in game 6 has to go as well, because a bye belonging to an inactive player is
    // refused. Games 4 and 5 remain, and their inactive players do not stop the load.
    db.execute(std::vector<std::string>{"UPDATE TOUR_PLAYER SET BAKTYWNY=0",
                                        "DELETE FROM GAME WHERE LGAMEREF=6"});
    const store::RoundLoad result = load();
    ASSERT_FALSE(result.refused());
    EXPECT_TRUE(result.state.standings.empty());
}

struct RefusalCase {
    const char* name;
    // Statements run on the fresh database before the load; empty when the bye settings alone
    // cause the refusal.
    std::vector<std::string> setup;
    // Set for each case, because two of the refusals depend on what a bye is worth and not only on
    // the stored rows.
    std::int32_t byeSmallPoints;
    std::string message; // the refusal's text, or a part of it
};
// Lets GoogleTest print a case by its name in place of its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Does not share the fixture above, because the test needs a connection of its own whose logins it
// can count.
class RoundLoaderRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RoundLoaderRefusalTest, RefusesWithItsMessageAndChangesNothing) {
    TestDatabase db;
    addFivePlayerRound(db);
    if (!GetParam().setup.empty()) {
        db.execute(GetParam().setup);
    }
    // Taken after the setup, so the comparison covers only what the load does.
    const std::string before = db.snapshot();
    int logins = 0;
    // The callback supplies the credentials for a login, so the counter shows how often the
    // connection had to log in.
    database::Connection connection(db.target(), [&] {
        ++logins;
        return db.credentials();
    });
    ProgramState programState{12, 77};
    const store::RoundLoad result =
        store::LoadRoundState(connection, programState, ByeCredit{0.5, GetParam().byeSmallPoints});
    ASSERT_TRUE(result.refused());
    // A search and not an equality, because some cases give only the part of the message that
    // names the table, player or amount.
    EXPECT_NE(result.refusal->message.find(GetParam().message), std::string::npos)
        << result.refusal->message;
    EXPECT_EQ(db.snapshot(), before);
    // The connection stays open and the next unit of work needs no new login.
    EXPECT_TRUE(connection.isOpen());
    // Without a tournament the second load is refused in every case, whatever the case planted,
    // and the count of logins must still be 1 after both loads.
    programState.currentTournamentRef = -1;
    EXPECT_TRUE(store::LoadRoundState(connection, programState, kDefaultBye).refused());
    EXPECT_EQ(logins, 1);
}

// Scores are checked before the credit is taken back. When a bye is worth 0 small points, the
// score already stored in game 6 no longer matches it and refuses the round. The last case
// therefore clears that score first, to get as far as the subtraction: 660 - (-2147483648) =
// 2147484308, above the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundLoaderRefusalTest,
    ::testing::Values(
        RefusalCase{"NoRound",
                    {"DELETE FROM GAME", "DELETE FROM ROUND"},
                    300,
                    store::kRoundNotReadyMessage},
        RefusalCase{"GameWithAResult",
                    {"UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=5"},
                    300,
                    store::kRoundNotReadyMessage},
        RefusalCase{"NullScore",
                    {"UPDATE GAME SET NSCOREPLAYER1=NULL WHERE LGAMEREF=5"},
                    300,
                    store::kRoundNotReadyMessage},
        RefusalCase{"ByeScoreWhenAByeIsWorthNoSmallPoints", {}, 0, store::kRoundNotReadyMessage},
        RefusalCase{"ByeOfAnInactivePlayer",
                    {"UPDATE TOUR_PLAYER SET BAKTYWNY=0 WHERE LTOURPLAYERREF=504"},
                    300,
                    "(stół 3) ma zapisany gracz 504, który nie jest aktywnym graczem turnieju"},
        RefusalCase{"ByeOfNoPlayerAtAll",
                    {"UPDATE GAME SET LTOURPLAYERREF1=0 WHERE LGAMEREF=6"},
                    300,
                    "ma zapisany gracz 0, który nie jest aktywnym graczem"},
        // A dword of 0x80000000: taking it back from 660 would not fit in 32 bits.
        RefusalCase{"ByeCreditThatCannotBeTakenBack",
                    {"UPDATE GAME SET NSCOREPLAYER1=0 WHERE LGAMEREF=6"},
                    std::numeric_limits<std::int32_t>::min(),
                    "nie da się odjąć od małych punktów gracza 504 (660)"}),
    caseName<RefusalCase>);

TEST(RoundLoaderNoTournament, NoTournamentChosenIsRefusedAndTheRoundKeptAsItWas) {
    TestDatabase db;
    addFivePlayerRound(db);
    database::Connection connection = db.connect();
    // 77 is a marker: a refused load must leave the earlier round reference in place and not reset
    // it to -1.
    ProgramState programState{-1, 77};
    const store::RoundLoad result = store::LoadRoundState(connection, programState, kDefaultBye);
    ASSERT_TRUE(result.refused());
    EXPECT_EQ(result.refusal->message, store::kRoundNotReadyMessage);
    EXPECT_EQ(programState.currentRoundRef, 77);
    EXPECT_TRUE(result.state.standings.empty());
}

TEST(RoundLoaderErrors, NullValueReadAsANumberEndsTheLoadWithAnErrorNamingTheColumn) {
    TestDatabase db;
    addFivePlayerRound(db);
    // A null in a numeric column of a player is an error and not a refusal: it arrives as an
    // exception, where a null score in a game of the round gives the "not ready" message.
    db.execute("UPDATE TOUR_PLAYER SET NSKALPY=NULL WHERE LTOURPLAYERREF=503");
    database::Connection connection = db.connect();
    ProgramState programState{12, -1};
    try {
        store::LoadRoundState(connection, programState, kDefaultBye);
        FAIL() << "no error";
    } catch (const database::DatabaseError& error) {
        // The message must name the column, so that the bad value can be found in the database.
        EXPECT_NE(std::string(error.what()).find("NSKALPY"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(connection.isOpen());
    // The next unit of work starts a fresh transaction on the open connection.
    db.execute("UPDATE TOUR_PLAYER SET NSKALPY=0 WHERE LTOURPLAYERREF=503");
    // The same connection and programState are used again, which shows that the failed load left
    // neither unusable. This load succeeds, so it closes the connection.
    EXPECT_FALSE(store::LoadRoundState(connection, programState, kDefaultBye).refused());
    EXPECT_FALSE(connection.isOpen());
}

} // namespace
} // namespace zestawak::test
