/*
 * Runs the routine of the chosen system and, when decisions are wanted, finishes or clears their
 * record by whether a pairing came out.
 */
#include "pairing.h"

#include "danish.h"
#include "score_groups.h"
#include "swiss.h"

namespace zestawak::engine {

namespace {

Pairing pairBy(RoundState& state, PairingSystem system, PairingDecisions* why) {
    switch (system) {
    case PairingSystem::Swiss:
        return PairSwiss(state, why);
    case PairingSystem::Halves:
    case PairingSystem::Dubov:
        return PairByScoreGroups(state, system, why);
    case PairingSystem::Danish:
        return PairDanish(state, why);
    }
    return {};
}

} // namespace

Pairing pairRound(RoundState& state, PairingSystem system, PairingDecisions* why) {
    Pairing pairing = pairBy(state, system, why);
    if (why != nullptr) {
        if (pairing.empty()) {
            // Both lists go together, as a table's group is an index into groups; the bye decision
            // stays.
            why->tables.clear();
            why->groups.clear();
        } else {
            completeDecisions(state, pairing, *why);
        }
    }
    return pairing;
}

} // namespace zestawak::engine
