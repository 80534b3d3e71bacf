/*
 * Sends the round to the pairing routine of the chosen system, with two systems sharing the
 * score-group routine.
 */
#include "pairing.h"

#include "danish.h"
#include "score_groups.h"
#include "swiss.h"

namespace zestawak::engine {

Pairing pairRound(RoundState& state, PairingSystem system) {
    switch (system) {
    case PairingSystem::Swiss:
        return PairSwiss(state);
    case PairingSystem::Halves:
    case PairingSystem::Dubov:
        return PairByScoreGroups(state, system);
    case PairingSystem::Danish:
        return PairDanish(state);
    }
    // Reached only by a value outside the cases; it reads as no pairing found.
    return {};
}

} // namespace zestawak::engine
