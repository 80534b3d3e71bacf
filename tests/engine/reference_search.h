#pragma once

#include "engine/lists.h"
#include "engine/meetings.h"
#include "engine/pairing_system.h"
#include "engine/round_state.h"

#include <cstdint>
#include <optional>
#include <span>

namespace zestawak::testing {

// The plain exhaustive depth-first searches, kept to check the engine against: each tries
// candidates in order and takes back the most recent pair when a seeker finds none.
// A run may take very long; it gives up (none) once it has spent its budget of steps, one step
// per candidate looked at or pair taken back.
class StepBudget {
public:
    explicit StepBudget(std::uint64_t steps) : left_(steps) {}
    bool spend() { return left_ > 0 ? (--left_, true) : false; }
    bool exhausted() const { return left_ == 0; }
    std::uint64_t spent(std::uint64_t from) const { return from - left_; }

private:
    std::uint64_t left_;
};

std::optional<Pairing> ReferencePairSwiss(RoundState& state, StepBudget& budget);
std::optional<Pairing> ReferenceMatchGroup(const RoundState& state, const Meetings& meetings,
                                           std::int32_t firstTableNr,
                                           std::span<const PlayerIndex> seekerOrder,
                                           std::span<const PlayerIndex> candidateOrder,
                                           StepBudget& budget);
std::optional<Pairing> ReferencePairByScoreGroups(RoundState& state, PairingSystem system,
                                                  StepBudget& budget);
// As pairRound, with the reference searches.
std::optional<Pairing> ReferencePairRound(RoundState& state, PairingSystem system,
                                          StepBudget& budget);

} // namespace zestawak::testing
