#pragma once

#include "pairing_system.h"
#include "round_state.h"

#include <cstddef>
#include <vector>

namespace zestawak::engine {

// When the system finds no pairing with the avoid lists but finds one without them: lists
// (indexes into state.avoidLists, binding in this round) whose removal lets the system pair the
// round, each answer verified by pairing again: every single list that is enough alone; when
// none is, one set of lists that together are, none of which can be spared. Empty when the lists
// are not what
// blocks the round (no pairing without them either, or a pairing with them).
// Costs up to one pairing attempt per binding list, and runs only after a failed attempt.
std::vector<std::size_t> BlockingAvoidLists(const RoundState& state, PairingSystem system);

// The state without its avoid lists, as the main window pairs.
RoundState WithoutAvoidLists(RoundState state);

} // namespace zestawak::engine
