#pragma once

#include "game_row.h"
#include "program_state.h"
#include "round_write_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::store {

// What one written seeding changed, row by row, with each row as it stood before the write and
// as the write left it (both read in the write's transaction, RoundWriteRecord): what an undo
// needs to judge the database and to restore it. Every value may be null, as the manager's
// columns allow; the keys (gameRef and tableNr, tourPlayerRef) are the same on both sides.

// One GAME row of the round; the table number names it to the referee.
struct GameChange {
    GameRowValues before;
    GameRowValues after;
    friend bool operator==(const GameChange&, const GameChange&) = default;
};

// The TOUR_PLAYER row of a player who lost or gained the bye credit; DDP is compared and
// restored exactly.
struct PlayerChange {
    PlayerTotals before;
    PlayerTotals after;
    friend bool operator==(const PlayerChange&, const PlayerChange&) = default;
};

// ROUND.BSYSTEM of the seeded round.
struct RoundFlagChange {
    std::optional<std::int32_t> before;
    std::optional<std::int32_t> after;
    friend bool operator==(const RoundFlagChange&, const RoundFlagChange&) = default;
};

struct SeedingRecord {
    std::string id;        // unique among the journal's entries
    std::string writtenAt; // local time, for the referee's eyes only
    std::string database;  // the database as the alias resolved it (Connection::databaseName)
    std::int32_t tournamentRef = 0;
    std::int32_t roundRef = 0;
    std::string system; // the command-line name of the system that made the pairing
    // The player the referee chose to sit out (`--bye`, the window's choice) instead of the bye
    // rule's; none: the rule chose, or the entry is older than this field.
    std::optional<std::int32_t> chosenByeRef;
    RoundFlagChange roundFlag;
    std::vector<PlayerChange> players;
    std::vector<GameChange> games; // in table order
    // The bye's points the seeding moved; none in an entry written before they were kept.
    std::optional<ByeCredit> byeCredit;
    friend bool operator==(const SeedingRecord&, const SeedingRecord&) = default;
};

} // namespace zestawak::store
