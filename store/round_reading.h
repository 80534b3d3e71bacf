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

// Everything a pairing of the latest round is computed from, exactly as read in one snapshot
// of the database: the writer reads it again inside its own transaction and writes only when
// nothing differs.
struct RoundReading {
    std::optional<std::int32_t> roundRef; // the latest round; none when the tournament has none
    std::vector<engine::TourPlayer>
        activePlayers;                      // as stored (the bye credit in), in standings order
    std::vector<engine::Game> earlierGames; // every game of the other rounds, by round and table
    std::vector<GameRowValues> roundGames;  // the rows of the latest round, by table
    friend bool operator==(const RoundReading&, const RoundReading&) = default;
};

// The current row of a GAME result, with every error naming the row.
GameRowValues readGameRow(const database::ResultSet& row);

// Reads the latest round of the tournament into `reading`, by the loader's statements and the
// check for games without a tournament. Returns the refusal's text when the round cannot be
// seeded as it stands: no round, a row of it with a result, or a game of one of the
// tournament's rounds without the tournament's reference. Values that cannot be read are
// errors naming the table, row and column.
std::optional<std::string> readRound(database::Transaction& transaction, std::int32_t tournamentRef,
                                     const ByeCredit& bye, RoundReading& reading);

} // namespace zestawak::store
