#pragma once

#include "termination/termination_watchdog.h"

namespace zestawak::window {

// While it lives, SIGINT, SIGTERM and SIGHUP end the window: every running event loop is told
// to end (the main window's, a message box's), so the window closes and the program ends the
// ordinary way; and if the program is still running after the grace, because its one thread is
// stuck in a database call that never returns, the process ends with exit code 0, as the
// program's entry would have.
class QuitOnTerminationSignals {
public:
    QuitOnTerminationSignals();
    // Once the window has connected: Firebird's client library has then put its own handlers
    // in front, and these take their place again (see TerminationSignals::reclaim).
    void reclaim() { watchdog_.reclaimSignals(); }

private:
    termination::TerminationWatchdog watchdog_;
};

} // namespace zestawak::window
