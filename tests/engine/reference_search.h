#pragma once

#include "engine/lookups.h"
#include "engine/meetings.h"
#include "engine/pairing_system.h"
#include "engine/round_state.h"

#include <chrono>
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
    using Clock = std::chrono::steady_clock;
    explicit StepBudget(std::uint64_t steps) : left_(steps) {}
    // Also gives up at the deadline (for timing the reference outside the tests).
    StepBudget(std::uint64_t steps, Clock::time_point deadline)
        : left_(steps), deadline_(deadline) {}
    bool spend() {
        if (left_ == 0) {
            return false;
        }
        --left_;
        if (deadline_ && left_ % 65536 == 0 && Clock::now() >= *deadline_) {
            left_ = 0;
        }
        return left_ > 0;
    }

private:
    std::uint64_t left_;
    std::optional<Clock::time_point> deadline_;
};

std::optional<engine::Pairing> ReferencePairSwiss(engine::RoundState& state, StepBudget& budget);
std::optional<engine::Pairing>
ReferenceMatchGroup(const engine::RoundState& state, const engine::Meetings& meetings,
                    std::int32_t firstTableNr, std::span<const engine::PlayerIndex> seekerOrder,
                    std::span<const engine::PlayerIndex> candidateOrder, StepBudget& budget);
std::optional<engine::Pairing> ReferencePairByScoreGroups(engine::RoundState& state,
                                                          engine::PairingSystem system,
                                                          StepBudget& budget);
// As pairRound, with the reference searches.
std::optional<engine::Pairing> ReferencePairRound(engine::RoundState& state,
                                                  engine::PairingSystem system, StepBudget& budget);

} // namespace zestawak::testing
