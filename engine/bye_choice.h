#pragma once

#include "round_state.h"

#include <cstdint>
#include <variant>

namespace zestawak::engine {

// Why the referee's choice of the bye player cannot stand.
enum class ByeChoiceProblem {
    NotActive,     // no active player of the round has that start number
    SharedStartNr, // more than one active player has it
    EvenField,     // an even round has no bye
};

// The tourPlayerRef of the active player with this start number, who is to sit out the round
// instead of the bye rule's choice (RoundState::chosenByeRef), or why that cannot be.
std::variant<std::int32_t, ByeChoiceProblem> resolveByeChoice(const RoundState& state,
                                                              std::int32_t startNr);

} // namespace zestawak::engine
