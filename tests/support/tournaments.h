#pragma once

#include "test_database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zestawak::test {

// A tournament as the manager leaves it, written as one table: its row, its rounds, its players
// and its games. Columns a tournament does not use keep the defaults of the row types.
struct TournamentTable {
    struct Round {
        std::int32_t ref, number;
    };
    struct Player {
        std::int32_t ref, startNr;
        double rank = 100, bigPoints = 0;
        std::int32_t smallPoints = 0, difference = 0, games = 0;
    };
    // Player 2 is 0 for the bye; scores are 0 until the game is played.
    struct Game {
        std::int32_t ref, round, table, player1, player2, score1 = 0, score2 = 0;
    };
    TournamentRow tournament;
    std::vector<Round> rounds;
    std::vector<Player> players;
    std::vector<Game> games;
};

// Writes the whole tournament in one transaction.
void add(const TestDatabase& db, const TournamentTable& table);

// Tournament 12 with an earlier round 344 and the latest round 345, as the manager leaves it
// after adding the round: five active players 501 to 505, the bye pre-seeded to 504 at table 3
// with its credit (0.5 and 300) already in 504's totals.
TournamentTable fivePlayerRound();
void addFivePlayerRound(const TestDatabase& db);

// The newest tournament: five players, round 1 played, round 2 pre-seeded by the manager with
// player 103 on the bye (credit already given). The older one has a single round.
inline constexpr std::int32_t kNewest = 1;
inline constexpr std::int32_t kOlder = 2;
inline const std::string kNewestName = "Mistrzostwa Łodzi – zażółć gęślą jaźń";
inline const std::string kOlderName = "Puchar <b>Gdańska</b> & Sopotu";
inline constexpr std::int32_t kPreSeededRound = 12;
TournamentTable newestTournament();
TournamentTable olderTournament();
void addTwoTournaments(const TestDatabase& db);

// Four players who have all met one another: no system that avoids rematches can pair round 4.
TournamentTable roundRobinPlayedOut();
void addRoundRobinPlayedOut(const TestDatabase& db);

// Seven players, rounds 70 and 71 played, round 72 pre-seeded by the manager: tables 1 to 3
// and the bye of 706 at table 4, its credit (0.5 and 300) already in 706's totals.
inline constexpr std::int32_t kTournament = 7;
inline constexpr std::int32_t kRound = 72;
// GAME rows of round 72, by table.
inline constexpr std::int32_t kTable1Game = 21;
inline constexpr std::int32_t kTable2Game = 22;
inline constexpr std::int32_t kByeGame = 24;
inline constexpr std::int32_t kPreseededByePlayer = 706;
TournamentTable sevenPlayerRound();
void addTournament(const TestDatabase& db);

} // namespace zestawak::test
