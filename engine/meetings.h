#pragma once

#include "lookups.h"
#include "round_state.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zestawak::engine {

// Who may not meet whom, indexed once per pairing attempt so that a search asks in constant
// time: the players who met in the earlier games, and any two of one avoid list that binds in the
// round being paired. A meeting counts in either seat order; a bye is no meeting. Games naming a
// player who is not in the standings are ignored. Building costs one pass over the earlier games
// and n * n bits (twice that when lists bind).
class Meetings {
public:
    explicit Meetings(const RoundState& state);

    std::size_t playerCount() const { return playerCount_; }
    // The searches' question: met before, or kept apart by an avoid list.
    bool havePlayed(PlayerIndex a, PlayerIndex b) const { return test(bits_, a, b); }
    // Only the earlier games' answer, for the referee's reading.
    bool metInEarlierGame(PlayerIndex a, PlayerIndex b) const {
        return test(metBits_.empty() ? bits_ : metBits_, a, b);
    }
    // The first avoid list (index into RoundState::avoidLists) that keeps the two apart, if any.
    std::optional<std::size_t> avoidListOf(PlayerIndex a, PlayerIndex b) const;
    // The distinct players this one may not meet, in the order of their first meeting, those kept
    // apart only by a list after them.
    const std::vector<PlayerIndex>& opponentsOf(PlayerIndex player) const {
        return opponents_[player];
    }
    std::int32_t byesOf(PlayerIndex player) const { return byes_[player]; }

private:
    bool test(const std::vector<std::uint64_t>& bits, PlayerIndex a, PlayerIndex b) const {
        const std::size_t bit = a * playerCount_ + b;
        return ((bits[bit / 64] >> (bit % 64)) & 1U) != 0;
    }
    void set(std::vector<std::uint64_t>& bits, PlayerIndex a, PlayerIndex b);
    void mark(PlayerIndex a, PlayerIndex b);
    void keepApart(const RoundState& state,
                   const std::unordered_map<std::int32_t, PlayerIndex>& byRef);

    std::size_t playerCount_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> metBits_; // empty while no list binds: bits_ says it all
    std::unordered_map<std::size_t, std::size_t> avoidListByPair_;
    std::vector<std::vector<PlayerIndex>> opponents_;
    std::vector<std::int32_t> byes_;
};

// The one rule of every search: two players may not meet again, nor two of one binding list.
inline bool HavePlayed(const Meetings& meetings, PlayerIndex a, PlayerIndex b) {
    return meetings.havePlayed(a, b);
}

// CountByes of every player, in one pass over the games.
std::vector<std::int32_t> countByesOfAll(const RoundState& state);

// Players by reference: the first of the standings with each reference, as FindPlayer finds it.
std::unordered_map<std::int32_t, PlayerIndex> indexByRef(const RoundState& state);

} // namespace zestawak::engine
