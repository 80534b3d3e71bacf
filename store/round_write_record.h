#pragma once

#include "game_row.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zestawak::store {

// A player's point totals as read; an empty value is a null.
struct PlayerTotals {
    std::int32_t tourPlayerRef = 0;          // LTOURPLAYERREF
    std::optional<double> bigPoints;         // DDP, the double as read
    std::optional<std::int32_t> smallPoints; // NMP
    std::optional<std::int32_t> difference;  // NROZNICAMP
    friend bool operator==(const PlayerTotals&, const PlayerTotals&) = default;
};

// Every row a pairing write changes, before and after, as read from the database inside the
// write's own transaction once every update has succeeded and before the commit.
struct RoundWriteRecord {
    std::int32_t tournamentRef = 0;
    std::int32_t roundRef = 0;
    // The round's GAME rows, by table number, then LGAMEREF.
    std::vector<GameRowValues> gamesBefore;
    std::vector<GameRowValues> gamesAfter;
    // ROUND.BSYSTEM of the round.
    std::optional<std::int32_t> systemFlagBefore;
    std::optional<std::int32_t> systemFlagAfter;
    // The pre-seeded bye player, then the new bye player, by LTOURPLAYERREF and without a
    // repeat: none in a round without a bye, one when the bye stays with the same player.
    std::vector<PlayerTotals> playersBefore;
    std::vector<PlayerTotals> playersAfter;
};

// Called by the pairing writer with the record, after every update and before the commit.
// The writer catches anything it throws and goes on with the commit: keeping a record never
// fails a seeding. A callback that must report its own failure keeps it itself (for instance in
// a value it captured). The commit may still fail after the call.
using BeforeCommit = std::function<void(const RoundWriteRecord&)>;

} // namespace zestawak::store
