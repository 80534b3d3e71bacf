#pragma once

#include <cstdint>
#include <optional>

namespace zestawak::store {

// The values of one GAME row of the round being seeded, as read; an empty value is a null.
struct GameRowValues {
    std::int32_t gameRef = 0;               // LGAMEREF
    std::optional<std::int32_t> tableNr;    // NTABLENR
    std::optional<std::int32_t> player1Ref; // LTOURPLAYERREF1
    std::optional<std::int32_t> player2Ref; // LTOURPLAYERREF2
    std::optional<std::int32_t> score1;     // NSCOREPLAYER1
    std::optional<std::int32_t> score2;     // NSCOREPLAYER2
    friend bool operator==(const GameRowValues&, const GameRowValues&) = default;
};

} // namespace zestawak::store
