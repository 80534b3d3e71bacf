#pragma once

#include "lookups.h"

#include <cstdint>
#include <optional>

namespace zestawak::engine {

// Appends a new pair game: the seeker as player 1, the opponent as player 2.
void AppendPair(const RoundState& state, Pairing& pairing, const TourPlayer& seeker,
                const TourPlayer& opponent, std::int32_t tableNr);

// What UndoLastPair took back: the game's two players (looked up in the standings) and table.
struct UndonePair {
    std::optional<PlayerIndex> seeker;
    std::optional<PlayerIndex> opponent;
    std::int32_t tableNr = 0;
};

// Takes the last game off the pairing; none, changing nothing, when the pairing is empty.
std::optional<UndonePair> UndoLastPair(const RoundState& state, Pairing& pairing);

} // namespace zestawak::engine
