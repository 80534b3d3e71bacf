#pragma once

#include <cstdint>

namespace zestawak::engine {

// One active player of the tournament with the standings values pairing needs.
struct TourPlayer {
    std::int32_t tourPlayerRef = 0; // LTOURPLAYERREF; games name players by this value
    std::int32_t startNr = 0;
    double rank = 0.0;
    double bigPoints = 0.0;
    std::int32_t smallPoints = 0;
    std::int32_t gamesPlayed = 0;
    std::int32_t scalps = 0;
    // Set only by ChooseByePlayer, on the one player who sits out the round being paired.
    bool hasBye = false;
    // Over the earlier games: games started minus games played second (byes do not count).
    std::int32_t startBalance = 0;
    // Signed length of the final run: +n for n games started in a row, -n for n played second,
    // 0 when no game counts. Byes neither count nor break a run.
    std::int32_t startStreak = 0;

    friend bool operator==(const TourPlayer&, const TourPlayer&) = default;
};

} // namespace zestawak::engine
