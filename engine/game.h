#pragma once

#include <cstdint>

namespace zestawak::engine {

// One game: of an earlier round as read from the database, or of the round being paired.
struct Game {
    std::int32_t gameRef = 0; // 0 in a new pairing: rows are addressed by table number
    std::int32_t tournamentRef = 0;
    std::int32_t roundRef = 0;   // 0 in a new pairing
    std::int32_t tableNr = 0;    // counted from 1 in a pairing
    std::int32_t player1Ref = 0; // the player who starts; in a bye, the player who sits out
    std::int32_t player2Ref = 0; // the player who goes second; 0 means no opponent (a bye)

    bool isBye() const { return player2Ref == 0; }
    friend bool operator==(const Game&, const Game&) = default;
};

} // namespace zestawak::engine
