#pragma once

#include "database/statement_text.h"

// The statements the tool sends to the manager's database.
namespace zestawak::store::sql {

using database::sql::fill;
using database::sql::fillSlots;
using database::sql::formatNumber;
using database::sql::Number;
using database::sql::Real;
using database::sql::Template;

// clang-format off

// Tournament picker and header.
inline constexpr Template<1> kTournamentById = "SELECT * FROM TOURNAMENT WHERE LTOURNAMENTREF={}";
inline constexpr Template<1> kHighestRoundNumber = "SELECT MAX(NLP) AS MAXR FROM ROUND WHERE LTOURNAMENTREF={}";
inline constexpr Template<0> kTournamentsNewestFirst = "SELECT * FROM TOURNAMENT ORDER BY DATA DESC";

// Round loader: tournament.
inline constexpr Template<1> kLatestRound = "SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF={}";
inline constexpr Template<1> kActivePlayers = "select * from tour_player where ltournamentref={} and baktywny=1 order by ddp desc, nmp desc, daktrank desc, nstartnr asc";
inline constexpr Template<1> kGames = "select * from game where ltournamentref={} order by lroundref, ntablenr";
// Games that the games statement cannot see although their round is one of the tournament's.
inline constexpr Template<1> kGamesWithoutTournament = "SELECT G.LGAMEREF, R.NLP, G.NTABLENR FROM GAME G JOIN ROUND R ON R.LROUNDREF=G.LROUNDREF WHERE R.LTOURNAMENTREF={} AND G.LTOURNAMENTREF IS NULL ORDER BY R.NLP, G.NTABLENR, G.LGAMEREF";

// Pairing writer: tournament, round.
// The round's rows as they stand inside the write's own transaction, to check them first.
// Locked as they are read, so that no result can be committed into them between the check
// and the writing; a row another transaction holds makes this wait up to the lock timeout.
inline constexpr Template<2> kRoundGames = "SELECT * FROM GAME WHERE LTOURNAMENTREF={} AND LROUNDREF={} ORDER BY NTABLENR FOR UPDATE WITH LOCK";
// Round.
inline constexpr Template<1> kRoundFlag = "UPDATE ROUND SET BSYSTEM = 1 WHERE LROUNDREF={}";
// The pre-seeded bye row is the one without an opponent, as the loader sees it; its scores do
// not single it out when a real game carries the bye's small points or those are 0.
// Tournament, round.
inline constexpr Template<2> kPreseededBye = "SELECT LTOURPLAYERREF1 FROM GAME WHERE LTOURNAMENTREF={} AND LROUNDREF={} AND LTOURPLAYERREF2=0 AND NSCOREPLAYER2=0 ORDER BY NTABLENR";
// Bye's big points, small points, small points, player.
inline constexpr Template<4> kByeTakenBack = "UPDATE TOUR_PLAYER SET DDP=DDP-{}, NMP=NMP-{},NROZNICAMP=NROZNICAMP-{} WHERE LTOURPLAYERREF={}";
inline constexpr Template<4> kByeGiven = "UPDATE TOUR_PLAYER SET DDP=DDP+{}, NMP=NMP+{},NROZNICAMP=NROZNICAMP+{} WHERE LTOURPLAYERREF={}";
// Player 1, player 2, score 1, tournament, round, table.
inline constexpr Template<6> kGameWritten = "UPDATE GAME SET LTOURPLAYERREF1={}, LTOURPLAYERREF2={},NSCOREPLAYER1={}, NSCOREPLAYER2=0 WHERE LTOURNAMENTREF={} AND LROUNDREF={} AND NTABLENR={}";

// Pairing writer, for the record of what it changes: round; player; tournament, round.
inline constexpr Template<1> kRoundSystemFlag = "SELECT BSYSTEM FROM ROUND WHERE LROUNDREF={}";
inline constexpr Template<1> kPlayerTotals = "SELECT LTOURPLAYERREF, DDP, NMP, NROZNICAMP FROM TOUR_PLAYER WHERE LTOURPLAYERREF={}";
inline constexpr Template<2> kRoundGameValues = "SELECT LGAMEREF, NTABLENR, LTOURPLAYERREF1, LTOURPLAYERREF2, NSCOREPLAYER1, NSCOREPLAYER2 FROM GAME WHERE LTOURNAMENTREF={} AND LROUNDREF={} ORDER BY NTABLENR, LGAMEREF";

// The connection check, reading only. The four tables' columns with their type and scale, from
// the system tables.
inline constexpr Template<0> kColumnsOfTables = "SELECT TRIM(RF.RDB$RELATION_NAME) AS TABLE_NAME, TRIM(RF.RDB$FIELD_NAME) AS COLUMN_NAME, F.RDB$FIELD_TYPE AS FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0) AS FIELD_SCALE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME IN ('TOURNAMENT', 'ROUND', 'TOUR_PLAYER', 'GAME')";
// This attachment's user, the login method the server took and whether the wire is encrypted.
inline constexpr Template<0> kLoginFacts = "SELECT CURRENT_USER AS LOGIN_USER, A.MON$AUTH_METHOD AS AUTH_METHOD, RDB$GET_CONTEXT('SYSTEM', 'WIRE_ENCRYPTED') AS WIRE_ENCRYPTED FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION";

// clang-format on

} // namespace zestawak::store::sql
