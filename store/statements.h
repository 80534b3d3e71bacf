#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// The statements the tool sends: fixed texts with numbers spliced in, no parameters.
namespace zestawak::store::sql {

// Tournament picker and header.
inline constexpr std::string_view kTournamentById =
    "SELECT * FROM TOURNAMENT WHERE LTOURNAMENTREF=";
inline constexpr std::string_view kHighestRoundNumber =
    "SELECT MAX(NLP) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=";
inline constexpr std::string_view kTournamentsNewestFirst =
    "SELECT * FROM TOURNAMENT ORDER BY DATA DESC";

// Round loader.
inline constexpr std::string_view kLatestRound =
    "SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=";
inline constexpr std::string_view kActivePlayers =
    "select * from tour_player where ltournamentref=";
inline constexpr std::string_view kActivePlayersTail =
    " and baktywny=1 order by ddp desc, nmp desc, daktrank desc, nstartnr asc";
inline constexpr std::string_view kGames = "select * from game where ltournamentref=";
inline constexpr std::string_view kGamesTail = " order by lroundref, ntablenr";

// Pairing writer.
// The round's rows as they stand inside the write's own transaction, to check them first.
// Locked as they are read, so that no result can be committed into them between the check
// and the writing; a row another transaction holds makes this wait up to the lock timeout.
inline constexpr std::string_view kRoundGames = "SELECT * FROM GAME WHERE LTOURNAMENTREF=";
inline constexpr std::string_view kRoundGamesTail = " ORDER BY NTABLENR FOR UPDATE WITH LOCK";
inline constexpr std::string_view kAndRound = " AND LROUNDREF=";
inline constexpr std::string_view kRoundFlag = "UPDATE ROUND SET BSYSTEM = 1 WHERE LROUNDREF=";
// The pre-seeded bye row is the one without an opponent, as the loader sees it; its scores do
// not single it out when a real game carries the bye's small points or those are 0.
inline constexpr std::string_view kPreseededBye =
    "SELECT LTOURPLAYERREF1 FROM GAME WHERE LTOURNAMENTREF=";
inline constexpr std::string_view kPreseededByeTail =
    " AND LTOURPLAYERREF2=0 AND NSCOREPLAYER2=0 ORDER BY NTABLENR";
inline constexpr std::string_view kByeTakenBack = "UPDATE TOUR_PLAYER SET DDP=DDP-";
inline constexpr std::string_view kByeGiven = "UPDATE TOUR_PLAYER SET DDP=DDP+";
inline constexpr std::string_view kByeSmallMinus = ", NMP=NMP-";
inline constexpr std::string_view kByeDifferenceMinus = ",NROZNICAMP=NROZNICAMP-";
inline constexpr std::string_view kByeSmallPlus = ", NMP=NMP+";
inline constexpr std::string_view kByeDifferencePlus = ",NROZNICAMP=NROZNICAMP+";
inline constexpr std::string_view kWherePlayer = " WHERE LTOURPLAYERREF=";
inline constexpr std::string_view kGameWritten = "UPDATE GAME SET LTOURPLAYERREF1=";
inline constexpr std::string_view kGamePlayer2 = ", LTOURPLAYERREF2=";
inline constexpr std::string_view kGameScore1 = ",NSCOREPLAYER1=";
inline constexpr std::string_view kGameWhereTournament = ", NSCOREPLAYER2=0 WHERE LTOURNAMENTREF=";
inline constexpr std::string_view kAndTable = " AND NTABLENR=";

// The one real number spliced in (the bye's big points).
struct Real {
    double value = 0;
};

using Part = std::variant<std::string_view, std::int32_t, Real>;

// Integers in plain decimal ("%ld" and "%i" alike: no padding, no grouping, "-" when negative).
std::string formatNumber(std::int32_t value);
// General format, at most 15 significant digits, shortest form, always "." as the separator,
// whatever the locale. Throws DatabaseError for a value that is not a finite number.
std::string formatNumber(Real value);

// Joins fixed texts and numbers. A negative number right after "-" or "+" is put in
// parentheses, so that "NMP=NMP-" and -1 give "NMP=NMP-(-1)", not the comment "--1".
std::string statement(std::initializer_list<Part> parts);

} // namespace zestawak::store::sql
