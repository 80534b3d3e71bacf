#pragma once

#include "statements.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The statements that take a written seeding back, each whole as the database receives it,
// with "{}" where a number goes.
namespace zestawak::store::sql {

// clang-format off

// Tournament.
inline constexpr std::string_view kUndoLatestRound = "SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF={}";
// The rows a seeding changed, read and locked before they are judged, so that nothing can be
// committed into them between the judging and the restoring; in the writer's order, the
// round's games first. Tournament, round.
inline constexpr std::string_view kUndoRoundGames = "SELECT * FROM GAME WHERE LTOURNAMENTREF={} AND LROUNDREF={} ORDER BY NTABLENR FOR UPDATE WITH LOCK";
// Round.
inline constexpr std::string_view kUndoRoundRow = "SELECT * FROM ROUND WHERE LROUNDREF={} FOR UPDATE WITH LOCK";
// Player.
inline constexpr std::string_view kUndoPlayerRow = "SELECT * FROM TOUR_PLAYER WHERE LTOURPLAYERREF={} FOR UPDATE WITH LOCK";

// Restoring the values a seeding found, each row by its key.
// Flag, round.
inline constexpr std::string_view kRoundFlagRestored = "UPDATE ROUND SET BSYSTEM={} WHERE LROUNDREF={}";
// Big points (exactReal), small points, difference, player.
inline constexpr std::string_view kTotalsRestored = "UPDATE TOUR_PLAYER SET DDP={}, NMP={},NROZNICAMP={} WHERE LTOURPLAYERREF={}";
// Player 1, player 2, score 1, score 2, game.
inline constexpr std::string_view kGameRestored = "UPDATE GAME SET LTOURPLAYERREF1={}, LTOURPLAYERREF2={},NSCOREPLAYER1={}, NSCOREPLAYER2={} WHERE LGAMEREF={}";

// clang-format on

// The text with each "{}" replaced by the next of `numbers`, each made by formatNumber,
// formatNullable or exactReal; throws std::logic_error when the counts differ.
std::string spliced(std::string_view text, std::initializer_list<std::string> numbers);

// A nullable integer column's value: the number, or NULL.
std::string formatNullable(std::optional<std::int32_t> value);

// An expression that Firebird evaluates to exactly `value`. A decimal literal will not do:
// Firebird 3 reads one with 16 or 17 significant digits to a neighbouring double about one time
// in seven. value = m * 2^e with an odd integer m below 2^53 is written as the double of m (in
// two 31-bit halves when it is larger) multiplied or divided by powers of two, every step of
// which is exact: "CAST(9 AS DOUBLE PRECISION)/2" for 4.5. Null gives NULL; throws
// DatabaseError for a value that is not finite.
std::string exactReal(std::optional<double> value);

} // namespace zestawak::store::sql
