/*
 * Fills an empty test database with small tournaments whose numbers agree with one another, for
 * tests that need known data. One function adds two tournaments, the newer with a finished round
 * and a paired next one; the other adds a single tournament in which no fresh pairing is left.
 * Rows refer to each other by hand-chosen refs, so a changed ref must be changed in every row that
 * uses it. Both functions use the same refs for their tournament, players and rounds, so a
 * database should receive only one of them.
 */
#pragma once

#include "test_database.h"

#include <string>

namespace zestawak::test {

// The newest tournament: five players, round 1 played, round 2 pre-seeded by the manager with
// player 103 on the bye (credit already given). The older one has a single round.
inline constexpr std::int32_t kNewest = 1;
// The older tournament has the higher ref and is inserted first, so ref order and date order
// disagree.
inline constexpr std::int32_t kOlder = 2;
inline const std::string kNewestName = "Mistrzostwa Łodzi – zażółć gęślą jaźń";
// Markup and an ampersand in the name reveal any place that interprets text instead of showing it
// literally.
inline const std::string kOlderName = "Puchar <b>Gdańska</b> & Sopotu";
// This is the round's ref, not its number: ref 12 is round 2 of the newest tournament.
inline constexpr std::int32_t kPreSeededRound = 12;

inline void addTwoTournaments(const TestDatabase& db) {
    db.add(TournamentRow{.ref = kOlder, .name = kOlderName, .date = "2023-03-01"});
    db.add(TournamentRow{.ref = kNewest, .name = kNewestName, .date = "2024-05-01"});

    // Points after round 1, with the bye credit of round 2 (0.5 and 300) already in 103's row.
    db.add(PlayerRow{.ref = 101,
                     .tournament = kNewest,
                     .startNr = 1,
                     .rank = 150,
                     .bigPoints = 1,
                     .smallPoints = 400,
                     .difference = 100,
                     .games = 1});
    // Lost game 1 by 300 to 400, hence no big point and a difference of -100.
    db.add(PlayerRow{.ref = 102,
                     .tournament = kNewest,
                     .startNr = 2,
                     .rank = 140,
                     .bigPoints = 0,
                     .smallPoints = 300,
                     .difference = -100,
                     .games = 1});
    // Lost round 1 by 350 to 360, which gives 0 big points and -10. The bye credit adds 0.5 and
    // 300, so the row holds 0.5, 350 + 300 = 650 and -10 + 300 = 290. The games count stays at 1,
    // without the bye of round 2.
    db.add(PlayerRow{.ref = 103,
                     .tournament = kNewest,
                     .startNr = 3,
                     .rank = 130,
                     .bigPoints = 0.5,
                     .smallPoints = 650,
                     .difference = 290,
                     .games = 1});
    db.add(PlayerRow{.ref = 104,
                     .tournament = kNewest,
                     .startNr = 4,
                     .rank = 120,
                     .bigPoints = 1,
                     .smallPoints = 360,
                     .difference = 10,
                     .games = 1});
    // Had the bye in round 1: 0.5 big points, 300 small points and a difference of 300 - 0 = 300.
    // Here the bye is included in games.
    db.add(PlayerRow{.ref = 105,
                     .tournament = kNewest,
                     .startNr = 5,
                     .rank = 110,
                     .bigPoints = 0.5,
                     .smallPoints = 300,
                     .difference = 300,
                     .games = 1});

    db.add(RoundRow{.ref = 11, .tournament = kNewest, .number = 1});
    db.add(GameRow{.ref = 1,
                   .tournament = kNewest,
                   .round = 11,
                   .table = 1,
                   .player1 = 101,
                   .player2 = 102,
                   .score1 = 400,
                   .score2 = 300});
    db.add(GameRow{.ref = 2,
                   .tournament = kNewest,
                   .round = 11,
                   .table = 2,
                   .player1 = 103,
                   .player2 = 104,
                   .score1 = 350,
                   .score2 = 360});
    // A bye is a game whose player2 is 0, and it takes the last table of the round.
    db.add(GameRow{.ref = 3,
                   .tournament = kNewest,
                   .round = 11,
                   .table = 3,
                   .player1 = 105,
                   .player2 = 0,
                   .score1 = 300,
                   .score2 = 0});

    db.add(RoundRow{.ref = kPreSeededRound, .tournament = kNewest, .number = 2});
    // The pairings of round 2 repeat none from round 1. Both real games leave their scores unset
    // because they have not been played.
    db.add(GameRow{.ref = 4,
                   .tournament = kNewest,
                   .round = kPreSeededRound,
                   .table = 1,
                   .player1 = 101,
                   .player2 = 104});
    db.add(GameRow{.ref = 5,
                   .tournament = kNewest,
                   .round = kPreSeededRound,
                   .table = 2,
                   .player1 = 102,
                   .player2 = 105});
    // Unlike the other two games of this round, the bye already has its score of 300, matching the
    // credit in player 103's row.
    db.add(GameRow{.ref = 6,
                   .tournament = kNewest,
                   .round = kPreSeededRound,
                   .table = 3,
                   .player1 = 103,
                   .player2 = 0,
                   .score1 = 300});

    db.add(PlayerRow{.ref = 201, .tournament = kOlder, .startNr = 1});
    db.add(PlayerRow{.ref = 202, .tournament = kOlder, .startNr = 2});
    db.add(RoundRow{.ref = 21, .tournament = kOlder, .number = 1});
    // The older tournament's only game has no scores, and its players have no points either.
    db.add(GameRow{
        .ref = 7, .tournament = kOlder, .round = 21, .table = 1, .player1 = 201, .player2 = 202});
}

// Four players who have all met one another: no system that avoids rematches can pair round 4.
inline void addRoundRobinPlayedOut(const TestDatabase& db) {
    db.add(TournamentRow{.ref = kNewest, .name = kNewestName, .date = "2024-05-01"});
    for (std::int32_t p = 1; p <= 4; ++p) {
        // For p = 1 this gives ref 101 and rank 199, for p = 4 ref 104 and rank 196, so start
        // numbers follow falling rank. Points are not filled in, although three games are counted.
        db.add(PlayerRow{
            .ref = 100 + p, .tournament = kNewest, .startNr = p, .rank = 200.0 - p, .games = 3});
    }
    // Indexed by round, table and side. Four players form 4 * 3 / 2 = 6 pairs, and each pair
    // occurs exactly once in the three rounds.
    const std::int32_t pairs[3][2][2] = {
        {{101, 102}, {103, 104}}, {{101, 103}, {102, 104}}, {{101, 104}, {102, 103}}};
    std::int32_t gameRef = 1;
    for (std::int32_t round = 0; round < 3; ++round) {
        // Gives refs 11, 12 and 13 for rounds 1 to 3. Ref 12 equals kPreSeededRound, but here that
        // round has been played.
        db.add(RoundRow{.ref = 11 + round, .tournament = kNewest, .number = round + 1});
        for (std::int32_t table = 0; table < 2; ++table) {
            db.add(GameRow{.ref = gameRef++,
                           .tournament = kNewest,
                           .round = 11 + round,
                           .table = table + 1,
                           .player1 = pairs[round][table][0],
                           .player2 = pairs[round][table][1],
                           .score1 = 400,
                           .score2 = 300});
        }
    }
    // Round 4 continues the refs with 14. Its two games repeat the pairs of round 1 and have no
    // scores, so they are rematches still to be played.
    db.add(RoundRow{.ref = 14, .tournament = kNewest, .number = 4});
    db.add(GameRow{.ref = gameRef++,
                   .tournament = kNewest,
                   .round = 14,
                   .table = 1,
                   .player1 = 101,
                   .player2 = 102});
    // The loops used game refs 1 to 6 and the game above took 7, so this last one gets 8 and needs
    // no further increment.
    db.add(GameRow{.ref = gameRef,
                   .tournament = kNewest,
                   .round = 14,
                   .table = 2,
                   .player1 = 103,
                   .player2 = 104});
}

} // namespace zestawak::test
