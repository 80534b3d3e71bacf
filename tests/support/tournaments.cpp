/*
 * Builds small tournaments in known states and writes them to a test database. The builder
 * functions return plain TournamentTable values without touching a database; add turns such a
 * value into INSERT statements, and the helpers at the end join the two. Rows are filled by
 * position, so a column left off at the end takes its default: a game without scores is one not
 * yet played, and player 2 as 0 marks a bye.
 */
#include "tournaments.h"

namespace zestawak::test {

// Parents come before children: the tournament, its rounds, its players, then the games, which
// name both rounds and players.
void add(const TestDatabase& db, const TournamentTable& table) {
    const std::int32_t tournament = table.tournament.ref;
    std::vector<std::string> statements{insertStatement(table.tournament)};
    for (const auto& round : table.rounds) {
        // seededBySystem is left at 0, which lets a test see BSYSTEM turn to 1 when seeding has
        // run.
        statements.push_back(insertStatement(RoundRow{round.ref, tournament, round.number}));
    }
    for (const auto& p : table.players) {
        statements.push_back(insertStatement(PlayerRow{.ref = p.ref,
                                                       .tournament = tournament,
                                                       .startNr = p.startNr,
                                                       .rank = p.rank,
                                                       .bigPoints = p.bigPoints,
                                                       .smallPoints = p.smallPoints,
                                                       .difference = p.difference,
                                                       .games = p.games}));
    }
    for (const auto& g : table.games) {
        // Plain numbers fill the optional fields, so these games store 0 and not NULL, for the bye
        // and for missing scores.
        statements.push_back(insertStatement(GameRow{g.ref, tournament, g.round, g.table, g.player1,
                                                     g.player2, g.score1, g.score2}));
    }
    db.execute(statements);
}

// clang-format off
TournamentTable fivePlayerRound() {
    // Player 504 shows the bye credit: 360 points from game 2 plus 300 make 660, the difference
    // -40 plus 300 makes 260, and the lost game's 0 plus 0.5 makes 0.5.
    return {.tournament = {12, "Turniej", "2024-05-01"},
            .rounds = {{344, 1}, {345, 2}},
            //  ref start rank  DDP  NMP  NROZNICAMP NGRY
            .players = {{501, 1, 150, 1,   420, 40,  1},
                        {502, 2, 140, 1,   400, 30,  1},
                        {503, 3, 130, 0,   380, -30, 1},
                        {504, 4, 120, 0.5, 660, 260, 1},
                        {505, 5, 110, 0.5, 300, 0,   1}},
            //  ref round table players  scores
            .games = {{1, 344, 1, 501, 503, 420, 380},
                      {2, 344, 2, 502, 504, 400, 360},
                      {3, 344, 3, 505, 0,   300, 0},
                      // the latest round, pre-seeded
                      {4, 345, 1, 501, 502},
                      {5, 345, 2, 503, 505},
                      {6, 345, 3, 504, 0,   300}}};
}

TournamentTable newestTournament() {
    // Player 103 lost 350 to 360 before the bye: 350 + 300 = 650 and -10 + 300 = 290. The games
    // count stays 1, as the bye of round 2 is not in it.
    return {.tournament = {kNewest, kNewestName, "2024-05-01"},
            .rounds = {{11, 1}, {kPreSeededRound, 2}},
            // Points after round 1, with the bye credit of round 2 already in 103's row.
            .players = {{101, 1, 150, 1,   400, 100,  1},
                        {102, 2, 140, 0,   300, -100, 1},
                        {103, 3, 130, 0.5, 650, 290,  1},
                        {104, 4, 120, 1,   360, 10,   1},
                        {105, 5, 110, 0.5, 300, 300,  1}},
            .games = {{1, 11, 1, 101, 102, 400, 300},
                      {2, 11, 2, 103, 104, 350, 360},
                      {3, 11, 3, 105, 0,   300},
                      {4, kPreSeededRound, 1, 101, 104},
                      {5, kPreSeededRound, 2, 102, 105},
                      {6, kPreSeededRound, 3, 103, 0, 300}}};
}

// Its date is the earlier one though its ref is higher, so taking the highest ref would not find
// the newest tournament.
TournamentTable olderTournament() {
    return {.tournament = {kOlder, kOlderName, "2023-03-01"},
            .rounds = {{21, 1}},
            .players = {{201, 1}, {202, 2}},
            .games = {{7, 21, 1, 201, 202}}};
}

// Games 1 to 6 are the 4 * 3 / 2 = 6 possible pairs, one game each. The totals are left at 0, so
// the players differ in start number and rank alone.
TournamentTable roundRobinPlayedOut() {
    return {.tournament = {kNewest, kNewestName, "2024-05-01"},
            .rounds = {{11, 1}, {12, 2}, {13, 3}, {14, 4}},
            .players = {{101, 1, 199, 0, 0, 0, 3},
                        {102, 2, 198, 0, 0, 0, 3},
                        {103, 3, 197, 0, 0, 0, 3},
                        {104, 4, 196, 0, 0, 0, 3}},
            .games = {{1, 11, 1, 101, 102, 400, 300},
                      {2, 11, 2, 103, 104, 400, 300},
                      {3, 12, 1, 101, 103, 400, 300},
                      {4, 12, 2, 102, 104, 400, 300},
                      {5, 13, 1, 101, 104, 400, 300},
                      {6, 13, 2, 102, 103, 400, 300},
                      {7, 14, 1, 101, 102},
                      {8, 14, 2, 103, 104}}};
}

// Seven players leave one over per round, so table 4 is the bye: 707, 703, then 706. Player 706
// has 0 from game 13, 1 from game 17 and 0.5 for the bye, 1.5 in total.
TournamentTable sevenPlayerRound() {
    return {.tournament = {kTournament, "Turniej o Puchar Łodzi", "2024-06-01"},
            .rounds = {{70, 1}, {71, 2}, {kRound, 3}},
            .players = {{701, 1, 199, 2,   820, 120, 2},
                        {702, 2, 198, 1,   760, -20, 2},
                        {703, 3, 197, 1.5, 700, 40,  2},
                        {704, 4, 196, 1,   710, 10,  2},
                        {705, 5, 195, 1,   690, -30, 2},
                        {706, 6, 194, 1.5, 980, 280, 2},
                        {707, 7, 193, 1.5, 650, 0,   2}},
            .games = {{11, 70, 1, 701, 702, 420, 380},
                      {12, 70, 2, 703, 704, 350, 360},
                      {13, 70, 3, 705, 706, 410, 390},
                      {14, 70, 4, 707, 0,   300, 0},
                      {15, 71, 1, 701, 704, 400, 350},
                      {16, 71, 2, 707, 705, 330, 340},
                      {17, 71, 3, 702, 706, 380, 390},
                      {18, 71, 4, 703, 0,   300, 0},
                      {kTable1Game, kRound, 1, 701, 707},
                      {kTable2Game, kRound, 2, 704, 705},
                      {23, kRound, 3, 702, 703},
                      {kByeGame, kRound, 4, kPreseededByePlayer, 0, 300}}};
}
// clang-format on

void addFivePlayerRound(const TestDatabase& db) {
    add(db, fivePlayerRound());
}

// The older one goes in first, so insertion order alone would not give the newest at the top.
void addTwoTournaments(const TestDatabase& db) {
    add(db, olderTournament());
    add(db, newestTournament());
}

void addRoundRobinPlayedOut(const TestDatabase& db) {
    add(db, roundRobinPlayedOut());
}

void addTournament(const TestDatabase& db) {
    add(db, sevenPlayerRound());
}

} // namespace zestawak::test
