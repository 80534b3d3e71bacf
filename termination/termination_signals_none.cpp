// Platforms whose requests to end the program are not relayed yet: the watchdog then only
// guards what asks it directly.
#include "termination_signals.h"

namespace zestawak::termination {

struct TerminationSignals::Platform {};

TerminationSignals::TerminationSignals(std::function<void()>) {}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::reclaim() {}
void keepTerminationSignals() {}

} // namespace zestawak::termination
