#pragma once

#include "lookups.h"
#include "round_state.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zestawak::engine {

// Who has met whom in the earlier games, indexed once per pairing attempt so that a search asks
// in constant time. A meeting counts in either seat order; a bye is no meeting. Games naming a
// player who is not in the standings are ignored. Building costs one pass over the earlier games
// and n * n bits.
class Meetings {
public:
    explicit Meetings(const RoundState& state);

    std::size_t playerCount() const { return playerCount_; }
    bool havePlayed(PlayerIndex a, PlayerIndex b) const {
        const std::size_t bit = a * playerCount_ + b;
        return ((bits_[bit / 64] >> (bit % 64)) & 1U) != 0;
    }
    // The distinct players met, in the order of their first meeting.
    const std::vector<PlayerIndex>& opponentsOf(PlayerIndex player) const {
        return opponents_[player];
    }
    std::int32_t byesOf(PlayerIndex player) const { return byes_[player]; }

private:
    void mark(PlayerIndex a, PlayerIndex b);

    std::size_t playerCount_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::vector<PlayerIndex>> opponents_;
    std::vector<std::int32_t> byes_;
};

// The one rematch rule of every search: two players may not meet again.
inline bool HavePlayed(const Meetings& meetings, PlayerIndex a, PlayerIndex b) {
    return meetings.havePlayed(a, b);
}

// CountByes of every player, in one pass over the games.
std::vector<std::int32_t> countByesOfAll(const RoundState& state);

// Players by reference: the first of the standings with each reference, as FindPlayer finds it.
std::unordered_map<std::int32_t, PlayerIndex> indexByRef(const RoundState& state);

} // namespace zestawak::engine
