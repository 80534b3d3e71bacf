#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::store {

// What one written seeding changed, row by row, with each value as it stood before the write
// and as the write left it: what an undo needs to judge the database and to restore it.
// Every value may be null, as the manager's columns allow.

struct GameValues {
    std::optional<std::int32_t> player1; // LTOURPLAYERREF1
    std::optional<std::int32_t> player2; // LTOURPLAYERREF2, 0 in a bye
    std::optional<std::int32_t> score1;  // NSCOREPLAYER1
    std::optional<std::int32_t> score2;  // NSCOREPLAYER2
    friend bool operator==(const GameValues&, const GameValues&) = default;
};

// One GAME row of the round, addressed by its key; the table number names it to the referee.
struct GameChange {
    std::int32_t gameRef = 0; // LGAMEREF
    std::int32_t tableNr = 0; // NTABLENR
    GameValues before;
    GameValues after;
    friend bool operator==(const GameChange&, const GameChange&) = default;
};

struct TotalsValues {
    std::optional<double> bigPoints;         // DDP, compared and restored exactly
    std::optional<std::int32_t> smallPoints; // NMP
    std::optional<std::int32_t> difference;  // NROZNICAMP
    friend bool operator==(const TotalsValues&, const TotalsValues&) = default;
};

// The TOUR_PLAYER row of a player who lost or gained the bye credit.
struct PlayerChange {
    std::int32_t tourPlayerRef = 0;
    TotalsValues before;
    TotalsValues after;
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
    std::string writtenAt; // UTC, ISO 8601, for the referee's eyes only
    std::string database;  // the database as the alias resolved it (Connection::databaseName)
    std::int32_t tournamentRef = 0;
    std::int32_t roundRef = 0;
    std::string system; // the command-line name of the system that made the pairing
    RoundFlagChange roundFlag;
    std::vector<PlayerChange> players;
    std::vector<GameChange> games; // in table order
    friend bool operator==(const SeedingRecord&, const SeedingRecord&) = default;
};

} // namespace zestawak::store
