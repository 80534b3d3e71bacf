// Damaged rows and tables in the manager's database: every case ends in an error or a refusal
// that says what is wrong, with nothing written, and once the data are mended the same
// connection works.
#include "database/database_error.h"
#include "fault_steps.h"
#include "store/refusal.h"
#include "store/tournament_picker.h"

#include <gtest/gtest.h>
#include <sstream>

namespace zestawak::test {
namespace {

// What the case runs: a seeding attempt, or what the window's start-up reads (tournament
// choice, header, tournament list).
enum class Operation { Seed, StartUp };
enum class Ending { Error, Refusal };

struct DamageCase {
    std::string name;
    std::vector<std::string> damage; // each statement committed on its own (DDL among them)
    std::vector<std::string> mend;   // gives back exactly the fixture's data
    Operation operation = Operation::Seed;
    Ending ending = Ending::Error;
    std::string words; // the message names the fault with these
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

std::string n(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

DamageCase nullIn(const std::string& table, const std::string& column, const std::string& row,
                  double value, Operation operation = Operation::Seed,
                  Ending ending = Ending::Error, std::string words = {}) {
    return {"NullIn" + table + column,
            {"UPDATE " + table + " SET " + column + "=NULL WHERE " + row},
            {"UPDATE " + table + " SET " + column + "=" + n(value) + " WHERE " + row},
            operation,
            ending,
            words.empty() ? "Tabela " + table + ", wiersz " + row + ": Kolumna " + column +
                                " jest pusta (NULL)"
                          : words};
}

DamageCase missing(const std::string& table, const std::string& column,
                   Operation operation = Operation::Seed, std::string words = {}) {
    return {"Missing" + table + column,
            {"ALTER TABLE " + table + " ALTER COLUMN " + column + " TO " + column + "_GONE"},
            {"ALTER TABLE " + table + " ALTER COLUMN " + column + "_GONE TO " + column},
            operation,
            Ending::Error,
            words.empty() ? column : words};
}

// The column becomes text, holding the same values as digits except in one row, which holds
// a word.
DamageCase textIn(const std::string& table, const std::string& column, const std::string& row,
                  Ending ending, std::string words) {
    return {"TextIn" + table + column,
            {"ALTER TABLE " + table + " ALTER COLUMN " + column + " TO " + column + "_NUMBER",
             "ALTER TABLE " + table + " ADD " + column + " VARCHAR(40)",
             "UPDATE " + table + " SET " + column + "=" + column + "_NUMBER",
             "UPDATE " + table + " SET " + column + "='dwa' WHERE " + row},
            {"ALTER TABLE " + table + " DROP " + column,
             "ALTER TABLE " + table + " ALTER COLUMN " + column + "_NUMBER TO " + column},
            Operation::Seed,
            ending,
            std::move(words)};
}

const std::string kPlayer703 = "LTOURPLAYERREF=703";
const std::string kEarlierGame = "LGAMEREF=15"; // round 71, table 1: 701 against 704
const std::string kRoundGame = "LGAMEREF=22";   // round 72, table 2: 704 against 705
const std::string kByeRow = "LGAMEREF=24";      // round 72, table 4: the bye of 706
const std::string kTheTournament = "LTOURNAMENTREF=7";
const std::string kNotInteger = "nie da się odczytać jako liczba całkowita";
const std::string kNotNumber = "nie da się odczytać jako liczba";
// How an error names the row it could not read.
const std::string kPlayer703Place = "Tabela TOUR_PLAYER, wiersz " + kPlayer703 + ": ";
const std::string kEarlierGamePlace = "Tabela GAME, wiersz " + kEarlierGame + ": ";

std::vector<DamageCase> cases() {
    const std::string notReady = store::kRoundNotReadyMessage;
    return {
        // Every column the loader reads as a number, null in one row.
        nullIn("TOUR_PLAYER", "NSTARTNR", kPlayer703, 3),
        nullIn("TOUR_PLAYER", "DAKTRANK", kPlayer703, 197),
        nullIn("TOUR_PLAYER", "DDP", kPlayer703, 1.5),
        nullIn("TOUR_PLAYER", "NMP", kPlayer703, 700),
        nullIn("TOUR_PLAYER", "NGRY", kPlayer703, 2),
        nullIn("TOUR_PLAYER", "NSKALPY", kPlayer703, 0),
        nullIn("GAME", "LROUNDREF", kEarlierGame, 71),
        nullIn("GAME", "NTABLENR", kEarlierGame, 1),
        nullIn("GAME", "LTOURPLAYERREF1", kEarlierGame, 701),
        nullIn("GAME", "LTOURPLAYERREF2", kEarlierGame, 704),
        // In the round being seeded: a null score is a result not yet known, a null opponent
        // neither a game nor a bye, a null table a row the pairing cannot address.
        {"NullScore1InTheRound",
         {"UPDATE GAME SET NSCOREPLAYER1=NULL WHERE " + kRoundGame},
         {"UPDATE GAME SET NSCOREPLAYER1=0 WHERE " + kRoundGame},
         Operation::Seed,
         Ending::Refusal,
         notReady},
        {"NullScore2InTheRound",
         {"UPDATE GAME SET NSCOREPLAYER2=NULL WHERE " + kRoundGame},
         {"UPDATE GAME SET NSCOREPLAYER2=0 WHERE " + kRoundGame},
         Operation::Seed,
         Ending::Refusal,
         notReady},
        {"NullOpponentOfTheBye",
         {"UPDATE GAME SET LTOURPLAYERREF2=NULL WHERE " + kByeRow},
         {"UPDATE GAME SET LTOURPLAYERREF2=0 WHERE " + kByeRow},
         Operation::Seed,
         Ending::Refusal,
         "Gra przy stole 4 tej rundy nie ma zapisanego przeciwnika"},
        {"NullByePlayer",
         {"UPDATE GAME SET LTOURPLAYERREF1=NULL WHERE " + kByeRow},
         {"UPDATE GAME SET LTOURPLAYERREF1=706 WHERE " + kByeRow},
         Operation::Seed,
         Ending::Error,
         "Tabela GAME, wiersz " + kByeRow + ": Kolumna LTOURPLAYERREF1 jest pusta (NULL)"},
        {"NullTableInTheRound",
         {"UPDATE GAME SET NTABLENR=NULL WHERE " + kRoundGame},
         {"UPDATE GAME SET NTABLENR=2 WHERE " + kRoundGame},
         Operation::Seed,
         Ending::Refusal,
         "wiersze gier bez numeru stołu: 1"},
        // What the start-up reads as text or number.
        {"NullTournamentName",
         {"UPDATE TOURNAMENT SET SOPIS=NULL WHERE " + kTheTournament},
         {"UPDATE TOURNAMENT SET SOPIS='Turniej o Puchar Łodzi' WHERE " + kTheTournament},
         Operation::StartUp,
         Ending::Error,
         "Tabela TOURNAMENT, wiersz " + kTheTournament + ": Kolumna SOPIS jest pusta (NULL)"},
        // Missing columns: read by name, named in a WHERE or ORDER BY, or written.
        missing("TOUR_PLAYER", "NSTARTNR"),
        missing("TOUR_PLAYER", "DAKTRANK"),
        missing("TOUR_PLAYER", "DDP"),
        missing("TOUR_PLAYER", "NMP"),
        missing("TOUR_PLAYER", "NGRY"),
        missing("TOUR_PLAYER", "NSKALPY"),
        missing("TOUR_PLAYER", "BAKTYWNY"),
        missing("TOUR_PLAYER", "NROZNICAMP"), // only the writer's bye statements name it
        missing("GAME", "NTABLENR"),
        missing("GAME", "LTOURPLAYERREF1"),
        missing("GAME", "LTOURPLAYERREF2"),
        missing("GAME", "NSCOREPLAYER1"),
        missing("GAME", "NSCOREPLAYER2"),
        missing("ROUND", "BSYSTEM"), // only the writer's round flag names it
        missing("TOURNAMENT", "SOPIS", Operation::StartUp),
        missing("TOURNAMENT", "DATA", Operation::StartUp),
        missing("ROUND", "NLP", Operation::StartUp),
        // Text where a number belongs.
        textIn("TOUR_PLAYER", "NMP", kPlayer703, Ending::Error,
               kPlayer703Place + "Wartości kolumny NMP " + kNotInteger),
        textIn("TOUR_PLAYER", "DDP", kPlayer703, Ending::Error,
               kPlayer703Place + "Wartości kolumny DDP " + kNotNumber),
        textIn("TOUR_PLAYER", "DAKTRANK", kPlayer703, Ending::Error,
               kPlayer703Place + "Wartości kolumny DAKTRANK " + kNotNumber),
        textIn("TOUR_PLAYER", "BAKTYWNY", kPlayer703, Ending::Error, "conversion error"),
        textIn("GAME", "LROUNDREF", kEarlierGame, Ending::Error,
               kEarlierGamePlace + "Wartości kolumny LROUNDREF " + kNotInteger),
        textIn("GAME", "LTOURPLAYERREF2", kEarlierGame, Ending::Error,
               kEarlierGamePlace + "Wartości kolumny LTOURPLAYERREF2 " + kNotInteger),
        textIn("GAME", "NSCOREPLAYER2", kRoundGame, Ending::Refusal, notReady),
        // The round's rows and the pairing's tables.
        {"RoundWithoutARowForTable3",
         {"DELETE FROM GAME WHERE LGAMEREF=23"},
         {"INSERT INTO GAME (LGAMEREF, LTOURNAMENTREF, LROUNDREF, NTABLENR, LTOURPLAYERREF1, "
          "LTOURPLAYERREF2, "
          "NSCOREPLAYER1, NSCOREPLAYER2) VALUES (23, 7, 72, 3, 702, 703, 0, 0)"},
         Operation::Seed,
         Ending::Refusal,
         "brak wiersza gry dla stołów: 3"},
        // A game of one of the tournament's rounds without the tournament's reference: the games
        // statement cannot see it, so a rematch of it could be paired.
        {"EarlierGameWithoutItsTournament",
         {"UPDATE GAME SET LTOURNAMENTREF=NULL WHERE " + kEarlierGame},
         {"UPDATE GAME SET LTOURNAMENTREF=7 WHERE " + kEarlierGame},
         Operation::Seed,
         Ending::Refusal,
         "LGAMEREF=15 (runda 2, stół 1)"},
        {"RoundGameWithoutItsTournament",
         {"UPDATE GAME SET LTOURNAMENTREF=NULL WHERE " + kRoundGame},
         {"UPDATE GAME SET LTOURNAMENTREF=7 WHERE " + kRoundGame},
         Operation::Seed,
         Ending::Refusal,
         "LGAMEREF=22 (runda 3, stół 2)"},
        {"TwoByeRows",
         {"UPDATE GAME SET LTOURPLAYERREF2=0 WHERE " + kRoundGame},
         {"UPDATE GAME SET LTOURPLAYERREF2=705 WHERE " + kRoundGame},
         Operation::Seed,
         Ending::Refusal,
         "więcej niż jedną pauzę (stoły 2 i 4)"},
    };
}

// The window's start-up reads: the newest tournament, its header, the tournament list.
store::TournamentHeader startUp(database::Connection& connection,
                                store::ProgramState& programState) {
    store::SelectTournament(connection, programState, 0);
    store::TournamentHeader header = store::ShowTournamentHeader(connection, programState);
    store::FillTournamentList(connection);
    return header;
}

class BadContentTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BadContentTest, EndsInAClearErrorOrRefusalWritesNothingAndWorksOnceMended) {
    const DamageCase& c = GetParam();
    TestDatabase db;
    addTournament(db);
    const std::string original = db.snapshot();
    for (const std::string& statement : c.damage) {
        db.execute(statement);
    }
    const std::string damaged = db.snapshot();

    database::Connection connection = db.connect();
    store::ProgramState programState;
    std::string message;
    try {
        if (c.operation == Operation::Seed) {
            programState = chosenTournament(connection);
            const seeding::SeedingOutcome outcome = seed(connection, programState);
            EXPECT_EQ(outcome.result, seeding::SeedingResult::Refused);
            message = outcome.message;
            EXPECT_EQ(c.ending, Ending::Refusal) << "refused: " << message;
        } else {
            startUp(connection, programState);
            ADD_FAILURE() << "the start-up went through";
        }
    } catch (const database::DatabaseError& error) {
        message = error.what();
        EXPECT_EQ(c.ending, Ending::Error) << "error: " << message;
    }
    EXPECT_TRUE(contains(message, c.words)) << message;
    EXPECT_EQ(db.snapshot(), damaged);

    for (const std::string& statement : c.mend) {
        db.execute(statement);
    }
    ASSERT_EQ(db.snapshot(), original) << "the mend does not give back the fixture";
    if (c.operation == Operation::Seed) {
        programState = chosenTournament(connection);
        const seeding::SeedingOutcome outcome = seed(connection, programState);
        EXPECT_EQ(outcome.result, seeding::SeedingResult::Seeded) << outcome.message;
        EXPECT_EQ(db.snapshot(), undisturbedSeeding());
    } else {
        const store::TournamentHeader header = startUp(connection, programState);
        EXPECT_EQ(header.tournamentLine, "turniej: Turniej o Puchar Łodzi");
        EXPECT_EQ(header.roundLine, "runda: 3");
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, BadContentTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<DamageCase>& row) {
                             return row.param.name;
                         });

} // namespace
} // namespace zestawak::test
