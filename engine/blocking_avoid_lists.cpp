/*
 * Finds by trial which avoid lists stand in the way: each question goes to pairRound on a copy of
 * the state with some lists taken out, and an empty pairing counts as failure. Binding lists are
 * tested one at a time first, and only when no single one suffices is a set grown and then
 * thinned.
 */
#include "blocking_avoid_lists.h"

#include "pairing.h"

#include <algorithm>

namespace zestawak::engine {

namespace {

bool pairsWithout(const RoundState& state, PairingSystem system,
                  const std::vector<std::size_t>& removed) {
    RoundState attempt = state;
    attempt.avoidLists.clear();
    // The indexes in removed refer to the original lists, so the copy is refilled from state,
    // where positions do not shift.
    for (std::size_t i = 0; i < state.avoidLists.size(); ++i) {
        if (std::find(removed.begin(), removed.end(), i) == removed.end()) {
            attempt.avoidLists.push_back(state.avoidLists[i]);
        }
    }
    return !pairRound(attempt, system).empty();
}

} // namespace

RoundState WithoutAvoidLists(RoundState state) {
    state.avoidLists.clear();
    return state;
}

std::vector<std::size_t> BlockingAvoidLists(const RoundState& state, PairingSystem system) {
    std::vector<std::size_t> binding;
    const std::int32_t roundNr = state.roundBeingPaired();
    for (std::size_t i = 0; i < state.avoidLists.size(); ++i) {
        if (state.avoidLists[i].bindsIn(roundNr)) {
            binding.push_back(i);
        }
    }
    // Passing this test also guarantees that the growing set below reaches one that works, at the
    // latest with all binding lists in it.
    if (binding.empty() || pairsWithout(state, system, {}) ||
        !pairsWithout(state, system, binding)) {
        return {};
    }
    std::vector<std::size_t> single;
    for (const std::size_t i : binding) {
        if (pairsWithout(state, system, {i})) {
            single.push_back(i);
        }
    }
    if (!single.empty()) {
        return single;
    }
    // Lists in their order until they are enough together, then each dropped again that is not
    // needed: no list of the answer can be spared.
    std::vector<std::size_t> together;
    for (const std::size_t i : binding) {
        together.push_back(i);
        if (pairsWithout(state, system, together)) {
            break;
        }
    }
    // Going backwards, an erase shifts only positions already tried, so the next k still names an
    // untried list.
    for (std::size_t k = together.size(); k-- > 0;) {
        std::vector<std::size_t> fewer = together;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
        if (pairsWithout(state, system, fewer)) {
            together = std::move(fewer);
        }
    }
    return together;
}

} // namespace zestawak::engine
