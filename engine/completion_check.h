#pragma once

#include "lookups.h"
#include "meetings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zestawak::engine {

class NotMetGraph;

// Whether a set of players can still all be paired without a rematch, kept up to date while a
// search pairs them off. A search that takes only candidates after which the rest can still be
// paired never has to take a pair back, and finds the pairing an exhaustive depth-first search in
// the same order of choice would find first.
//
// That is a perfect-matching question in the graph of pairs who have not met. Answered at once
// while every player has met fewer than half of the others left (Dirac: the graph then has a
// Hamiltonian cycle, so a pairing exists), and when someone has met everyone left (none exists).
// Otherwise a perfect matching of the set is kept and repaired as pairs leave; for a seeker whose
// candidate cannot simply take over the matching, one Edmonds search (Boost.Graph) from the
// seeker's partner answers for all its candidates at once: the rest can be paired exactly when
// the candidate is an even vertex of that search (Gallai-Edmonds).
// Costs: building, the meetings within the set; a cheap answer, the meetings of the two players;
// an Edmonds search, at most every pair of the k players left (the graph is read off the meeting
// index, never built), and only once some player has met half of those left.
class CompletionCheck {
public:
    CompletionCheck(const Meetings& meetings, const std::vector<PlayerIndex>& players);

    // Whether the whole set can be paired.
    bool canPairAll();
    // With seeker and candidate (both in the set, not met) paired, whether the rest can be.
    bool canPairRestAfter(PlayerIndex seeker, PlayerIndex candidate);
    // Takes the pair out of the set; the rest must be pairable.
    void removePair(PlayerIndex seeker, PlayerIndex candidate);

private:
    using Local = std::int32_t; // position in players_; kNone for no player
    static constexpr Local kNone = -1;

    void take(Local v);
    void putBack(Local v);
    bool diracHolds(std::size_t setSize);
    // A player who has met everyone else left can never be paired.
    bool someoneMetEveryone(std::size_t setSize);
    bool metLocal(Local a, Local b) const { return meetings_.havePlayed(players_[a], players_[b]); }
    // The graph of the players left, without one of them (or none).
    NotMetGraph graphOfSet(Local without) const;
    std::vector<std::uint32_t> mateVertices() const;
    bool findMatching();
    void computeEvenVertices(Local seeker);
    // One augmenting path, or as many as there are; afterwards haveMatching_ says whether the
    // matching is perfect.
    void augmentMatching(bool untilMaximum);

    const Meetings& meetings_;
    std::vector<PlayerIndex> players_;
    std::vector<Local> localOf_; // by standings index
    // The players of the set each has met, one run per player.
    std::span<const Local> metWithin(Local v) const {
        const auto from = metWithinStart_[static_cast<std::size_t>(v)];
        return {metWithin_.data() + from, metWithinStart_[static_cast<std::size_t>(v) + 1] - from};
    }
    std::vector<Local> metWithin_;
    std::vector<std::size_t> metWithinStart_;
    std::vector<bool> inSet_;
    std::size_t setSize_ = 0;
    std::vector<std::int32_t> metCount_; // meetings with players still in the set
    std::vector<std::int32_t> playersWithCount_;
    std::int32_t maxCount_ = 0; // an upper bound on the highest metCount_ in the set
    bool haveMatching_ = false;
    std::vector<Local> mate_;
    Local evenFor_ = kNone; // the seeker evenVertex_ was computed for
    std::vector<bool> evenVertex_;
};

} // namespace zestawak::engine
