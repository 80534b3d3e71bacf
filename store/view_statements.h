#pragma once

#include "statements.h"

// The statements that only read, to show a round and its players' names, each whole as the
// database receives it, with "{}" where a number goes.
namespace zestawak::store::sql {

// clang-format off

// Round.
inline constexpr Template<1> kRoundById = "SELECT * FROM ROUND WHERE LROUNDREF={}";
// Tournament, round. Read without a lock: showing waits for no one.
inline constexpr Template<2> kRoundGamesShown = "SELECT * FROM GAME WHERE LTOURNAMENTREF={} AND LROUNDREF={} ORDER BY NTABLENR";
// Tournament.
inline constexpr Template<1> kTournamentPlayers = "SELECT * FROM TOUR_PLAYER WHERE LTOURNAMENTREF={} ORDER BY NSTARTNR";
// The columns of the database's own tables and views, to check a name source against.
inline constexpr Template<0> kUserColumns = "SELECT TRIM(RDB$RELATION_NAME) AS RELATION_NAME, TRIM(RDB$FIELD_NAME) AS FIELD_NAME FROM RDB$RELATION_FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0";
// The name from columns of TOUR_PLAYER; the columns, each "{column} AS NAME_PART_n", then the
// tournament.
inline constexpr std::string_view kNamesFromPlayerRows = "SELECT LTOURPLAYERREF, {columns} FROM TOUR_PLAYER WHERE LTOURNAMENTREF={}";
// The name from a referenced table; its columns, each "N.{column} AS NAME_PART_n", the table,
// the table's key and TOUR_PLAYER's column of that name, then the tournament.
inline constexpr std::string_view kNamesFromReferencedRows = "SELECT P.LTOURPLAYERREF, {columns} FROM TOUR_PLAYER P LEFT JOIN {table} N ON N.{key} = P.{reference} WHERE P.LTOURNAMENTREF={}";

// clang-format on

} // namespace zestawak::store::sql
