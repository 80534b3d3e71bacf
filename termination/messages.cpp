/*
 * Joins the caller's clauses into the Polish line of a forced end; graceOverMessage's result can
 * serve as forcedEndMessage's `why`.
 */
#include "termination/messages.h"

namespace zestawak::termination {

std::string graceOverMessage(std::chrono::seconds grace, const std::string& doing) {
    // Whole seconds only: the watchdog cuts a 3500 ms grace to 3.
    return "nie zakończył się w ciągu " + std::to_string(grace.count()) +
           " s od żądania zakończenia (" + doing + ")";
}

std::string forcedEndMessage(const std::string& programName, const std::string& why,
                             const std::string& leftBehind) {
    // No line break at the end: endNow appends it.
    return programName + ": " + why + ", więc kończy się bez czekania. " + leftBehind;
}

} // namespace zestawak::termination
