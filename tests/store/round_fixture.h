#pragma once

#include "backend.h"
#include "engine/game.h"
#include "engine/round_state.h"
#include "store/connection.h"
#include "store/session_state.h"

#include <memory>
#include <string>
#include <vector>

namespace zestawak::test {

// Tournament 12 with an earlier round 344 and the latest round 345, as the manager leaves it
// after adding the round: five active players 501 to 505, the bye pre-seeded to 504 at table 3
// with its credit (0.5 and 300) already in 504's totals.
inline void addFivePlayerRound(const TestDatabase& db) {
    db.add(TournamentRow{12, "Turniej", "2024-05-01"});
    db.add(RoundRow{344, 12, 1});
    db.add(RoundRow{345, 12, 2});
    db.add(PlayerRow{.ref = 501,
                     .tournament = 12,
                     .startNr = 1,
                     .rank = 150,
                     .bigPoints = 1,
                     .smallPoints = 420,
                     .difference = 40,
                     .games = 1});
    db.add(PlayerRow{.ref = 502,
                     .tournament = 12,
                     .startNr = 2,
                     .rank = 140,
                     .bigPoints = 1,
                     .smallPoints = 400,
                     .difference = 30,
                     .games = 1});
    db.add(PlayerRow{.ref = 503,
                     .tournament = 12,
                     .startNr = 3,
                     .rank = 130,
                     .bigPoints = 0,
                     .smallPoints = 380,
                     .difference = -30,
                     .games = 1});
    db.add(PlayerRow{.ref = 504,
                     .tournament = 12,
                     .startNr = 4,
                     .rank = 120,
                     .bigPoints = 0.5,
                     .smallPoints = 660,
                     .difference = 260,
                     .games = 1});
    db.add(PlayerRow{.ref = 505,
                     .tournament = 12,
                     .startNr = 5,
                     .rank = 110,
                     .bigPoints = 0.5,
                     .smallPoints = 300,
                     .difference = 0,
                     .games = 1});
    // Round 344: 501-503, 502-504, bye 505.
    db.add(GameRow{1, 12, 344, 1, 501, 503, 420, 380});
    db.add(GameRow{2, 12, 344, 2, 502, 504, 400, 360});
    db.add(GameRow{3, 12, 344, 3, 505, 0, 300, 0});
    // Round 345, pre-seeded.
    db.add(GameRow{4, 12, 345, 1, 501, 502, 0, 0});
    db.add(GameRow{5, 12, 345, 2, 503, 505, 0, 0});
    db.add(GameRow{6, 12, 345, 3, 504, 0, 300, 0});
}

inline Game pair(std::int32_t table, std::int32_t first, std::int32_t second) {
    return Game{0, 12, 0, table, first, second};
}

// The statements a connection sends, as "channel text".
struct StatementLog {
    std::vector<std::string> lines;
    void attach(store::Connection& connection) {
        connection.setStatementObserver([this](const store::StatementEvent& event) {
            lines.push_back(std::string(store::channelName(event.channel)) + " " +
                            std::string(event.text));
        });
    }
};

} // namespace zestawak::test
