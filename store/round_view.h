#pragma once

#include "database/connection.h"
#include "engine/game.h"
#include "engine/tour_player.h"
#include "game_row.h"
#include "program_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::store {

// The latest round of a tournament as the database holds it, for showing.
struct RoundView {
    std::int32_t roundRef = -1;
    std::optional<std::int32_t> roundNumber; // NLP; none when null
    std::string tournamentName;              // SOPIS; empty when the tournament has none
    std::vector<engine::Game> games;         // the round's rows, by table number
    std::vector<GameRowValues> rows;         // the same rows with their scores and nulls
    // The tournament's rows of the rounds before it, by round, then table.
    std::vector<engine::Game> earlierGames;
    // Every player of the tournament, active or not, with the points the rows hold.
    std::vector<engine::TourPlayer> players;
    // The players a seeding pairs (BAKTYWNY 1), by start number.
    std::vector<std::int32_t> activePlayerRefs;
};

// Reads the round with the greatest LROUNDREF of programState.currentTournamentRef, its games and
// the tournament's players, in one unit of work that only reads: nothing is locked or
// changed, and programState is left as it is. None when the tournament has no round.
std::optional<RoundView> ReadLatestRound(database::Connection& connection,
                                         const ProgramState& programState);
// The same statements inside the caller's unit of work.
std::optional<RoundView> ReadLatestRound(database::Transaction& transaction,
                                         const ProgramState& programState);

// The round's players with the points they had before it: the bye credit that the round's bye
// row stands for taken back from its player, as a seeding reads them. Damaged totals are
// clamped rather than wrapped.
std::vector<engine::TourPlayer> playersBeforeRound(const RoundView& round, const ByeCredit& bye);

} // namespace zestawak::store
