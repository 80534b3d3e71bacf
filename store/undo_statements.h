#pragma once

#include "statements.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The statements that take a written seeding back, each whole as the database receives it,
// with "{}" where a number goes.
namespace zestawak::store::sql {

// clang-format off

// The latest round (kLatestRound) and the round's games, locked (kRoundGames), are the writer's.
// The other rows a seeding changed, read and locked before they are judged, so that nothing can
// be committed into them between the judging and the restoring. Round.
inline constexpr Template<1> kUndoRoundRow = "SELECT * FROM ROUND WHERE LROUNDREF={} FOR UPDATE WITH LOCK";
// Player.
inline constexpr Template<1> kUndoPlayerRow = "SELECT * FROM TOUR_PLAYER WHERE LTOURPLAYERREF={} FOR UPDATE WITH LOCK";

// Restoring the values a seeding found, each row by its key.
// Flag, round.
inline constexpr Template<2> kRoundFlagRestored = "UPDATE ROUND SET BSYSTEM={} WHERE LROUNDREF={}";
// Big points (exactReal), small points, difference, player.
inline constexpr Template<4> kTotalsRestored = "UPDATE TOUR_PLAYER SET DDP={}, NMP={},NROZNICAMP={} WHERE LTOURPLAYERREF={}";
// Player 1, player 2, score 1, score 2, game.
inline constexpr Template<5> kGameRestored = "UPDATE GAME SET LTOURPLAYERREF1={}, LTOURPLAYERREF2={},NSCOREPLAYER1={}, NSCOREPLAYER2={} WHERE LGAMEREF={}";

// clang-format on

// The statement with each "{}" replaced by the next value, each made by formatNumber,
// formatNullable or exactReal (values that may be null, or need more than a number's digits).
std::string splicedValues(std::string_view text, std::span<const std::string> values);
template <std::size_t Slots, class... Values>
requires(sizeof...(Values) == Slots) std::string
    spliced(const Template<Slots>& statement, const Values&... values) {
    const std::array<std::string, Slots> texts{std::string(values)...};
    return splicedValues(statement.text(), texts);
}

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
