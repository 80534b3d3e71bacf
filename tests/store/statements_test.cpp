/*
 * Pins down the exact SQL text produced when numbers are put into statement templates.
 * formatNumber turns one number into text, and fill and fillSlots place such texts into the slots
 * of a template in order. The cases cover what could silently change a statement's meaning:
 * locale, precision, minus signs, non-numbers and a wrong count of numbers. Only strings are
 * compared; no database is involved.
 */
#include "database/database_error.h"
#include "store/statements.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <locale>

namespace zestawak::store::sql {
namespace {

struct RealCase {
    double value;
    const char* text;
};

class RealFormatTest : public ::testing::TestWithParam<RealCase> {};

// Real wraps a double so that it takes the floating-point format and not the integer one.
TEST_P(RealFormatTest, GeneralFormatWithAPointAndNoTrailingZeros) {
    EXPECT_EQ(database::sql::formatNumber(database::sql::Real{GetParam().value}), GetParam().text);
}

// The format keeps 15 significant digits: two thirds ends in a rounded 7 after fourteen sixes, and
// the 15-digit whole number still prints without an exponent. At 17 digits 0.1 would come out as
// 0.10000000000000001.
INSTANTIATE_TEST_SUITE_P(Values, RealFormatTest,
                         ::testing::Values(RealCase{0.5, "0.5"}, RealCase{1, "1"},
                                           RealCase{1.25, "1.25"}, RealCase{0, "0"},
                                           RealCase{-0.5, "-0.5"}, RealCase{10, "10"},
                                           RealCase{0.1, "0.1"},
                                           RealCase{2.0 / 3.0, "0.666666666666667"},
                                           RealCase{123456789012345.0, "123456789012345"}));

// A locale whose decimal separator is a comma, as the referee's regional settings may have it.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// A comma here would turn DDP+0.5 into DDP+0,5, which SQL reads as the end of one assignment and
// the start of another.
TEST(StatementFormat, RealKeepsThePointUnderACommaLocale) {
    // The new locale takes ownership of the facet, so the bare new needs no delete. The global
    // locale is shared by the whole process, hence it is kept and put back at the end.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(database::sql::formatNumber(database::sql::Real{0.5}), "0.5");
    EXPECT_EQ(fill(kByeGiven, database::sql::Real{0.5}, 300, 300, 505),
              "UPDATE TOUR_PLAYER SET DDP=DDP+0.5, NMP=NMP+300,NROZNICAMP=NROZNICAMP+300 WHERE "
              "LTOURPLAYERREF=505");
    std::locale::global(previous);
}

// Printed as text, these would become words such as nan or inf inside the statement, where SQL
// expects a number.
TEST(StatementFormat, RealThatIsNoNumberIsAnErrorNotText) {
    EXPECT_THROW(
        database::sql::formatNumber(database::sql::Real{std::numeric_limits<double>::quiet_NaN()}),
        database::DatabaseError);
    EXPECT_THROW(
        database::sql::formatNumber(database::sql::Real{std::numeric_limits<double>::infinity()}),
        database::DatabaseError);
}

// The two limits of a 32-bit integer are included because the smallest has no positive
// counterpart, which breaks formatting that negates first.
TEST(StatementFormat, IntegersArePlainDecimal) {
    EXPECT_EQ(database::sql::formatNumber(0), "0");
    EXPECT_EQ(database::sql::formatNumber(345), "345");
    EXPECT_EQ(database::sql::formatNumber(-1), "-1");
    EXPECT_EQ(database::sql::formatNumber(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(database::sql::formatNumber(std::numeric_limits<std::int32_t>::max()), "2147483647");
}

// After an equals sign a minus is harmless, so -1, the reference held when nothing is selected,
// goes in without parentheses.
TEST(StatementFormat, NegativeReferenceAfterEqualsKeepsItsSign) {
    EXPECT_EQ(fill(kRoundFlag, -1), "UPDATE ROUND SET BSYSTEM = 1 WHERE LROUNDREF=-1");
    EXPECT_EQ(fill(kTournamentById, -1), "SELECT * FROM TOURNAMENT WHERE LTOURNAMENTREF=-1");
}

// Two hyphens start a comment in SQL. Without the parentheses, DDP-  followed by -0.5 would cut
// off the rest of the line, WHERE included, and the update would reach every player. The same
// parentheses appear after a plus.
TEST(StatementFormat, NegativeNumberAfterAnOperatorCannotStartAComment) {
    EXPECT_EQ(fill(kByeTakenBack, database::sql::Real{-0.5}, -1, -1, 7),
              "UPDATE TOUR_PLAYER SET DDP=DDP-(-0.5), NMP=NMP-(-1),NROZNICAMP=NROZNICAMP-(-1) "
              "WHERE LTOURPLAYERREF=7");
    EXPECT_EQ(fill(kByeGiven, database::sql::Real{-0.5}, -1, -1, 7),
              "UPDATE TOUR_PLAYER SET DDP=DDP+(-0.5), NMP=NMP+(-1),NROZNICAMP=NROZNICAMP+(-1) "
              "WHERE LTOURPLAYERREF=7");
}

// The whole text is compared, down to the missing space after some commas, so any edit to a
// template shows up here. The slots are filled from left to right: points, the two NMP amounts,
// then the player.
TEST(StatementFormat, OrdinaryByeStatementsReadAsCatalogued) {
    EXPECT_EQ(fill(kByeTakenBack, database::sql::Real{0.5}, 300, 300, 504),
              "UPDATE TOUR_PLAYER SET DDP=DDP-0.5, NMP=NMP-300,NROZNICAMP=NROZNICAMP-300 WHERE "
              "LTOURPLAYERREF=504");
    EXPECT_EQ(fill(kByeGiven, database::sql::Real{1}, 0, 0, 5),
              "UPDATE TOUR_PLAYER SET DDP=DDP+1, NMP=NMP+0,NROZNICAMP=NROZNICAMP+0 WHERE "
              "LTOURPLAYERREF=5");
    EXPECT_EQ(fill(kActivePlayers, 12),
              "select * from tour_player where ltournamentref=12 and baktywny=1 order by ddp desc, "
              "nmp desc, "
              "daktrank desc, nstartnr asc");
    EXPECT_EQ(fill(kGames, 12),
              "select * from game where ltournamentref=12 order by lroundref, ntablenr");
    EXPECT_EQ(fill(kLatestRound, 12),
              "SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=12");
    EXPECT_EQ(fill(kHighestRoundNumber, 12),
              "SELECT MAX(NLP) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=12");
}

// The count must match in both directions: one number for no slot fails, and so does one number
// for two slots. Otherwise a leftover number or an unfilled {} could reach the server.
TEST(StatementFormat, TextWithoutItsNumbersIsAnErrorNotAStatement) {
    const std::array<database::sql::Number, 1> one{7};
    EXPECT_THROW(database::sql::fillSlots("UPDATE ROUND SET BSYSTEM = 1", one),
                 database::DatabaseError);
    EXPECT_THROW(database::sql::fillSlots("WHERE LROUNDREF={} AND NTABLENR={}", one),
                 database::DatabaseError);
    EXPECT_EQ(database::sql::fillSlots("WHERE LROUNDREF={}", one), "WHERE LROUNDREF=7");
}

} // namespace
} // namespace zestawak::store::sql
