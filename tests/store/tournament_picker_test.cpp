/*
 * Covers choosing a tournament by its place in a newest-first list, listing the names and building
 * the two header lines. The store functions take a connection and open it themselves; after a
 * success it is closed again, while after an error it stays open for the next call to reuse.
 * SelectTournament puts its choice into ProgramState, and ShowTournamentHeader reads it from
 * there, so the tests select or set the reference before asking for a header.
 */
#include "backend.h"
#include "database/database_error.h"
#include "store/tournament_picker.h"

#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

using store::ProgramState;

class TournamentPickerTest : public ::testing::Test {
protected:
    // Added in neither date nor reference order, so a list in order of insertion would fail.
    // Newest first gives A (10), B (20), C (30).
    void addThree() {
        db.add(TournamentRow{30, "C", "2024-01-01"});
        db.add(TournamentRow{10, "A", "2024-03-01"});
        db.add(TournamentRow{20, "B", "2024-02-01"});
    }
    TestDatabase db;
    database::Connection connection = db.connect();
    ProgramState programState;
};

// With nothing to choose, the reference stays at -1. The header then has no tournament line at
// all, but its round line is still there with the text for no round.
TEST_F(TournamentPickerTest, EmptyDatabaseChoosesNothingAndShowsNoRound) {
    EXPECT_FALSE(store::SelectTournament(connection, programState, 0));
    EXPECT_EQ(programState.currentTournamentRef, -1);
    const store::TournamentHeader header = store::ShowTournamentHeader(connection, programState);
    EXPECT_EQ(header.tournamentLine, std::nullopt);
    EXPECT_EQ(header.roundLine, "runda: Nie dodano");
    EXPECT_TRUE(store::FillTournamentList(connection).empty());
    EXPECT_FALSE(connection.isOpen());
}

// Position 0 is the March tournament, reference 10. Position -1 hands the choice to the callback,
// whose 2 leads to reference 30. Position 3 is past the end and a callback answer of -1 matches no
// row; both return false and leave the earlier choice of 30 in place.
TEST_F(TournamentPickerTest, PositionsCountFromTheNewest) {
    addThree();
    EXPECT_TRUE(store::SelectTournament(connection, programState, 0));
    EXPECT_EQ(programState.currentTournamentRef, 10);
    EXPECT_TRUE(store::SelectTournament(connection, programState, -1, [] { return 2; }));
    EXPECT_EQ(programState.currentTournamentRef, 30);
    EXPECT_FALSE(store::SelectTournament(connection, programState, 3));
    EXPECT_EQ(programState.currentTournamentRef, 30);
    EXPECT_FALSE(store::SelectTournament(connection, programState, -1, [] { return -1; }));
    EXPECT_EQ(programState.currentTournamentRef, 30);
    EXPECT_EQ(store::FillTournamentList(connection), (std::vector<std::string>{"A", "B", "C"}));
}

// Round 102 carries number 3 while the highest reference, 103, carries number 2, so taking the
// latest reference would show 2.
TEST_F(TournamentPickerTest, HeaderShowsTheHighestRoundNumberNotTheLatestReference) {
    db.add(TournamentRow{10, "Mistrzostwa Śląska", "2024-03-01"});
    db.add(RoundRow{101, 10, 1});
    db.add(RoundRow{103, 10, 2});
    db.add(RoundRow{102, 10, 3});
    programState.currentTournamentRef = 10;
    std::vector<std::string> shown;
    // Both callbacks append to one vector, which also fixes their order: tournament first, then
    // round.
    const store::HeaderSink sink{[&](const std::string& line) { shown.push_back(line); },
                                 [&](const std::string& line) { shown.push_back(line); }};
    const store::TournamentHeader header =
        store::ShowTournamentHeader(connection, programState, sink);
    EXPECT_EQ(header.tournamentLine, "turniej: Mistrzostwa Śląska");
    EXPECT_EQ(header.roundLine, "runda: 3");
    EXPECT_EQ(shown, (std::vector<std::string>{"turniej: Mistrzostwa Śląska", "runda: 3"}));
}

TEST_F(TournamentPickerTest, TournamentWithoutRoundsShowsNoRound) {
    db.add(TournamentRow{10, "A", "2024-03-01"});
    programState.currentTournamentRef = 10;
    const store::TournamentHeader header = store::ShowTournamentHeader(connection, programState);
    EXPECT_EQ(header.tournamentLine, "turniej: A");
    EXPECT_EQ(header.roundLine, "runda: Nie dodano");
}

TEST_F(TournamentPickerTest, NullNameEndsTheListWithAnErrorKeepingTheItemsBeforeIt) {
    addThree();
    db.execute("UPDATE TOURNAMENT SET SOPIS=NULL WHERE LTOURNAMENTREF=20");
    int logins = 0;
    // The login is supplied by a callback, so counting its calls counts the logins.
    database::Connection counted(db.target(), [&] {
        ++logins;
        return db.credentials();
    });
    std::vector<std::string> appended;
    // A is delivered before the missing name of B is reached, so a caller that fills a list as it
    // goes is left with a partial one.
    EXPECT_THROW(store::FillTournamentList(
                     counted, [&](const std::string& item) { appended.push_back(item); }),
                 database::DatabaseError);
    EXPECT_EQ(appended, (std::vector<std::string>{"A"}));
    // Rolled back, still open: the next operation logs in no more and closes at its end.
    EXPECT_TRUE(counted.isOpen());
    // Tournament 20 is the one without a name, so the header fails as well. Three operations, two
    // of them failing, share the single login, and the successful one closes the connection.
    programState.currentTournamentRef = 20;
    EXPECT_THROW(store::ShowTournamentHeader(counted, programState), database::DatabaseError);
    EXPECT_TRUE(store::SelectTournament(counted, programState, 0));
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(counted.isOpen());
}

// The callback is asked at row 0, where its 1 does not match, and again at row 1, where it does:
// two calls, and reference 20 is chosen. Asking just once up front would give 1 call.
TEST_F(TournamentPickerTest, ListIndexIsAskedAtEveryRow) {
    addThree();
    int calls = 0;
    EXPECT_TRUE(store::SelectTournament(connection, programState, -1, [&] {
        ++calls;
        return 1;
    }));
    EXPECT_EQ(programState.currentTournamentRef, 20);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace zestawak::test
