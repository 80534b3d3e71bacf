#pragma once

#include "database/connection.h"
#include "private_server.h"
#include "seeding/seeding.h"
#include "store/program_state.h"
#include "store/tournament_picker.h"
#include "test_database.h"
#include "tournaments.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace zestawak::test {

// The statements the pairing writer sends for this round: the check of the round's rows, the
// loader's four reads again, the round flag, the pre-seeded bye and its take-back, three pairs,
// the new bye's credit and row.
inline constexpr int kWriterStatements = 13;

// One seeding attempt as the window's button runs it, with the system the window starts on.
inline seeding::SeedingOutcome seed(database::Connection& connection,
                                    store::ProgramState& programState) {
    return seeding::runSeedingAttempt(
        connection, programState, settings::Settings{},
        seeding::SeedingRequest{engine::PairingSystem::Halves, false});
}

// The newest tournament chosen, as the window's start-up does.
inline store::ProgramState chosenTournament(database::Connection& connection) {
    store::ProgramState programState;
    if (!store::SelectTournament(connection, programState, 0)) {
        throw std::runtime_error("the test database has no tournament");
    }
    return programState;
}

// What a seeding attempt that nothing disturbs leaves in the four tables.
inline std::string undisturbedSeeding() {
    TestDatabase db;
    addTournament(db);
    database::Connection connection = db.connect();
    store::ProgramState programState = chosenTournament(connection);
    if (seed(connection, programState).result != seeding::SeedingResult::Seeded) {
        throw std::runtime_error("the undisturbed seeding did not seed");
    }
    return db.snapshot();
}

// An observer that runs `action` after the n-th statement of the k-th transaction from now on,
// counting transactions by their first statement.
inline database::StatementObserver afterStatementOfTransaction(int transaction, int n,
                                                               std::function<void()> action) {
    return [transaction, n, action = std::move(action),
            seen = std::make_shared<int>(0)](const database::StatementEvent& event) {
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
