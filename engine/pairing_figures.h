#pragma once

#include "game_history.h"
#include "round_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zestawak::engine {

// What a referee weighs when choosing among the systems' pairings of one round: the repeats,
// the long runs of starts or of going second, how unevenly the starts fall, how far apart in
// big points the opponents are. Counted from the earlier games with this round's games added.
struct PairingFigures {
    // A pair that met before: its table and the rounds (numbered as GameHistory numbers them).
    struct Repeat {
        std::int32_t tableNr = 0;
        std::vector<std::int32_t> rounds;
        friend bool operator==(const Repeat&, const Repeat&) = default;
    };
    // A player whose run, this round's game included, is kLongRun games or longer.
    struct Run {
        std::int32_t tableNr = 0;
        std::int32_t playerRef = 0;
        bool starts = false;     // a run of starts; otherwise of going second
        std::int32_t length = 0; // counting this round's game
        friend bool operator==(const Run&, const Run&) = default;
    };
    static constexpr std::int32_t kLongRun = 3;

    std::int32_t byePlayerRef = 0;          // 0: no bye
    std::vector<Repeat> repeats;            // in table order
    std::vector<Run> runs;                  // in table order, the starting player first
    std::int32_t largestStartImbalance = 0; // the largest |starts - seconds| of any player
    double bigPointsDifferenceSum = 0.0;    // over the pair tables, |bigPoints1 - bigPoints2|
    double largestBigPointsDifference = 0.0;
};

// The figures of `pairing` (starts decided) for the round `state` was loaded as; `history`
// counts state.earlierGames. Big points are the standings' (before this round). A player who
// is in no game of the pairing (none is, in a complete one) counts with their earlier games.
PairingFigures figuresOf(const RoundState& state, const Pairing& pairing,
                         const GameHistory& history);

// Which of several pairings is best by each figure: the fewest repeats, the fewest long runs,
// the smallest imbalance, the smallest sum and largest difference of big points. Every pairing
// that equals the best is marked; none are when `figures` holds none.
struct BestFigures {
    std::vector<bool> repeats, runs, startImbalance, bigPointsSum, bigPointsLargest;
};
BestFigures bestOf(const std::vector<std::optional<PairingFigures>>& figures);

} // namespace zestawak::engine
