#pragma once

#include "private_server.h"
#include "seeding/seeding.h"
#include "store/connection.h"
#include "store/session_state.h"
#include "store/tournament_picker.h"
#include "test_database.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace zestawak::test {

// Seven players, rounds 70 and 71 played, round 72 pre-seeded by the manager: tables 1 to 3
// and the bye of 706 at table 4, its credit (0.5 and 300) already in 706's totals.
inline constexpr std::int32_t kTournament = 7;
inline constexpr std::int32_t kRound = 72;
// GAME rows of round 72, by table.
inline constexpr std::int32_t kTable1Game = 21;
inline constexpr std::int32_t kTable2Game = 22;
inline constexpr std::int32_t kByeGame = 24;
inline constexpr std::int32_t kPreseededByePlayer = 706;

inline void addTournament(const TestDatabase& db) {
    db.add(TournamentRow{kTournament, "Turniej o Puchar Łodzi", "2024-06-01"});
    db.add(RoundRow{70, kTournament, 1});
    db.add(RoundRow{71, kTournament, 2});
    db.add(RoundRow{kRound, kTournament, 3});
    struct P {
        std::int32_t ref;
        double big;
        std::int32_t small, difference;
    };
    const P players[] = {{701, 2, 820, 120}, {702, 1, 760, -20}, {703, 1.5, 700, 40},
                         {704, 1, 710, 10},  {705, 1, 690, -30}, {706, 1.5, 980, 280},
                         {707, 1.5, 650, 0}};
    std::int32_t startNr = 1;
    for (const P& p : players) {
        db.add(PlayerRow{.ref = p.ref,
                         .tournament = kTournament,
                         .startNr = startNr,
                         .rank = 200.0 - startNr,
                         .bigPoints = p.big,
                         .smallPoints = p.small,
                         .difference = p.difference,
                         .games = 2});
        ++startNr;
    }
    db.add(GameRow{11, kTournament, 70, 1, 701, 702, 420, 380});
    db.add(GameRow{12, kTournament, 70, 2, 703, 704, 350, 360});
    db.add(GameRow{13, kTournament, 70, 3, 705, 706, 410, 390});
    db.add(GameRow{14, kTournament, 70, 4, 707, 0, 300, 0});
    db.add(GameRow{15, kTournament, 71, 1, 701, 704, 400, 350});
    db.add(GameRow{16, kTournament, 71, 2, 707, 705, 330, 340});
    db.add(GameRow{17, kTournament, 71, 3, 702, 706, 380, 390});
    db.add(GameRow{18, kTournament, 71, 4, 703, 0, 300, 0});
    db.add(GameRow{kTable1Game, kTournament, kRound, 1, 701, 707, 0, 0});
    db.add(GameRow{kTable2Game, kTournament, kRound, 2, 704, 705, 0, 0});
    db.add(GameRow{23, kTournament, kRound, 3, 702, 703, 0, 0});
    db.add(GameRow{kByeGame, kTournament, kRound, 4, kPreseededByePlayer, 0, 300, 0});
}

// The statements the pairing writer sends for this round: the check of the round's rows, the
// loader's four reads again, the round flag, the pre-seeded bye and its take-back, three pairs,
// the new bye's credit and row.
inline constexpr int kWriterStatements = 13;

// One seeding attempt as the window's button runs it, with the system the window starts on.
inline app::SeedingOutcome seed(store::Connection& connection, store::SessionState& session) {
    return app::runSeedingAttempt(connection, session, app::Settings{},
                                  app::SeedingRequest{PairingSystem::Halves, false});
}

// The newest tournament chosen, as the window's start-up does.
inline store::SessionState chosenTournament(store::Connection& connection) {
    store::SessionState session;
    if (!store::SelectTournament(connection, session, 0)) {
        throw std::runtime_error("the test database has no tournament");
    }
    return session;
}

// What a seeding attempt that nothing disturbs leaves in the four tables.
inline std::string undisturbedSeeding() {
    TestDatabase db;
    addTournament(db);
    store::Connection connection = db.connect();
    store::SessionState session = chosenTournament(connection);
    if (seed(connection, session).result != app::SeedingResult::Seeded) {
        throw std::runtime_error("the undisturbed seeding did not seed");
    }
    return db.snapshot();
}

// An observer that runs `action` after the n-th statement of the k-th transaction from now on,
// counting transactions by their first statement.
inline store::StatementObserver afterStatementOfTransaction(int transaction, int n,
                                                            std::function<void()> action) {
    return [transaction, n, action = std::move(action),
            seen = std::make_shared<int>(0)](const store::StatementEvent& event) {
        if (event.number == 1) {
            ++*seen;
        }
        if (*seen == transaction && event.number == n) {
            action();
        }
    };
}

// Waits until some attachment has a statement starting with `text` running (for an UPDATE
// held up by another transaction's lock, that means it is waiting for the lock).
inline void waitUntilRunning(const TestDatabase& db, std::string_view text) {
    const std::string probe = "SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                              "MON$SQL_TEXT STARTING WITH '" +
                              std::string(text) + "'";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (db.query(probe).at(0).at(0) == "0") {
        if (std::chrono::steady_clock::now() > giveUp) {
            throw std::runtime_error("no statement starting with " + std::string(text) +
                                     " ever ran");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Opening words of the store's messages, for telling which fault a test met.
inline constexpr std::string_view kConnectionLostWords =
    "Połączenie z serwerem bazy danych zostało przerwane";
inline constexpr std::string_view kLostAtCommitWords = "w chwili zatwierdzania zmian";
inline constexpr std::string_view kRowsInUseWords =
    "Wiersze tej rundy (jej gry, pauzę lub punkty graczy) zmienia w tej chwili inny program";

} // namespace zestawak::test
