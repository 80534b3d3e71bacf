/*
 * Looks a start number up in the standings and answers with that player's reference, or with the
 * first test that fails: unknown, then shared, then even field.
 */
#include "bye_choice.h"

#include <algorithm>

namespace zestawak::engine {

std::variant<std::int32_t, ByeChoiceProblem> resolveByeChoice(const RoundState& state,
                                                              std::int32_t startNr) {
    const auto& players = state.standings;
    auto hasStartNr = [&](const TourPlayer& p) { return p.startNr == startNr; };
    const auto found = std::find_if(players.begin(), players.end(), hasStartNr);
    if (found == players.end()) {
        return ByeChoiceProblem::NotActive;
    }
    if (std::count_if(players.begin(), players.end(), hasStartNr) > 1) {
        return ByeChoiceProblem::SharedStartNr;
    }
    // Tested last, so an unknown number in an even field is still reported as NotActive.
    if (state.playerCount() % 2 == 0) {
        return ByeChoiceProblem::EvenField;
    }
    return found->tourPlayerRef;
}

} // namespace zestawak::engine
