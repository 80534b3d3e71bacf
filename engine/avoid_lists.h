#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::engine {

// Players the referee wants kept apart (one family, one club). The searches treat any two of one
// list as if they had met; the Danish system pairs as it does and only marks such a pair.
struct AvoidList {
    std::string name;                       // for the referee's reading; may be empty
    std::vector<std::int32_t> playerRefs;   // tourPlayerRefs, two or more
    std::optional<std::int32_t> untilRound; // binds up to this round number; none: always

    bool bindsIn(std::int32_t roundNr) const { return !untilRound || roundNr <= *untilRound; }
    friend bool operator==(const AvoidList&, const AvoidList&) = default;
};

// A player the referee wants at one table, whoever the opponent.
struct FixedTable {
    std::int32_t playerRef = 0;
    std::int32_t tableNr = 0;
    friend bool operator==(const FixedTable&, const FixedTable&) = default;
};

} // namespace zestawak::engine
