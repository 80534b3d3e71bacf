#include "round_loader.h"

#include "engine/bye_and_starts.h"
#include "engine/standings_order.h"
#include "messages.h"
#include "round_reading.h"
#include "statements.h"

#include <algorithm>
#include <optional>
#include <string>

namespace zestawak::store {

namespace {

// Moves the player at `index` towards the end while the next player now ranks above it.
void sinkIntoPlace(std::vector<engine::TourPlayer>& standings, std::size_t index) {
    while (index + 1 < standings.size() &&
           engine::ranksAbove(standings[index + 1], standings[index])) {
        std::swap(standings[index], standings[index + 1]);
        ++index;
    }
}

// Takes the manager's bye credit back in memory from the bye row's player, so that the pairing
// sees the standings before it, and moves the player down to its place. The refusal's text
// when the row names no active player or the credit cannot be taken back.
std::optional<std::string> takeBackPreseededBye(std::vector<engine::TourPlayer>& standings,
                                                std::int32_t byePlayerRef, std::int32_t byeTable,
                                                const ByeCredit& bye) {
    const auto player =
        std::find_if(standings.begin(), standings.end(),
                     [&](const engine::TourPlayer& p) { return p.tourPlayerRef == byePlayerRef; });
    if (player == standings.end()) {
        return byeOfInactivePlayerMessage(byeTable, byePlayerRef);
    }
    // A damaged bye setting must not wrap the total round into a plausible number.
    std::int32_t smallPointsBefore = 0;
    if (__builtin_sub_overflow(player->smallPoints, bye.smallPoints, &smallPointsBefore)) {
        return byeCreditOutOfRangeMessage(player->tourPlayerRef, player->smallPoints,
                                          bye.smallPoints);
    }
    player->bigPoints -= bye.bigPoints;
    player->smallPoints = smallPointsBefore;
    sinkIntoPlace(standings, static_cast<std::size_t>(player - standings.begin()));
    return std::nullopt;
}

// Checks the rows of the round as read and takes the pre-seeded bye credit back in memory.
// The refusal's text when a row is neither a game nor a bye, or the bye cannot be taken back.
std::optional<std::string> takeBackTheRoundsBye(const std::vector<GameRowValues>& roundGames,
                                                std::vector<engine::TourPlayer>& standings,
                                                const ByeCredit& bye) {
    std::optional<std::int32_t> byeTable; // of the round's bye row met so far
    for (const GameRowValues& row : roundGames) {
        const std::int32_t table = row.tableNr.value_or(0);
        // Neither a game nor a bye: were it a bye, its credit would never be taken back.
        if (!row.player2Ref) {
            return missingOpponentMessage(table);
        }
        if (*row.player2Ref != 0) {
            continue;
        }
        // A second bye would have its credit moved twice over: the pre-seeding is damaged.
        if (byeTable) {
            return secondByeMessage(*byeTable, table);
        }
        byeTable = table;
        if (auto problem = takeBackPreseededBye(standings, *row.player1Ref, table, bye)) {
            return problem;
        }
    }
    return std::nullopt;
}

} // namespace

RoundLoad LoadRoundState(database::Connection& connection, ProgramState& programState,
                         const ByeCredit& bye) {
    connection.open();
    // One snapshot: the players and the games as they stood together at one moment.
    database::Transaction transaction =
        connection.startTransaction(database::Isolation::SnapshotReadOnly);
    RoundLoad load = ReadRoundLoad(transaction, programState, bye);
    if (load.refused()) {
        transaction.rollback();
        return load;
    }
    transaction.commit();
    connection.close();
    return load;
}

RoundLoad ReadRoundLoad(database::Transaction& transaction, ProgramState& programState,
                        const ByeCredit& bye) {
    RoundLoad load;
    load.state.tournamentRef = programState.currentTournamentRef;
    RoundReading& reading = load.reading;
    std::optional<std::string> problem =
        readRound(transaction, programState.currentTournamentRef, bye, reading);
    if (reading.roundRef) {
        programState.currentRoundRef = *reading.roundRef;
    }
    load.state.standings = reading.activePlayers;
    load.state.earlierGames = reading.earlierGames;
    if (!problem) {
        problem = takeBackTheRoundsBye(reading.roundGames, load.state.standings, bye);
    }
    if (problem) {
        load.refusal = Refusal{std::move(*problem)};
        return load;
    }
    engine::UpdateStartStats(load.state);
    return load;
}

} // namespace zestawak::store
