#pragma once

#include <functional>
#include <memory>

namespace zestawak::termination {

// While it lives, the platform's requests to end the program (on POSIX: SIGINT, SIGTERM and
// SIGHUP) are passed to onRequest, on a thread of its own, never inside a signal handler, so
// onRequest may lock and notify. One at a time per process: the signal handler has no context
// and finds its way out through the one descriptor the platform file keeps.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onRequest);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Puts this relay back in front of handlers installed since, which are then no longer
    // called (the POSIX relay also does so by itself within a moment). Firebird's client
    // library installs its own on its first connection, which shut its engine down on another
    // thread and leave the process running with every later call failing.
    void reclaim();

private:
    struct Platform;
    std::unique_ptr<Platform> platform_;
};

// Where a TerminationSignals lives, puts its relay back in front of any handler installed since;
// does nothing otherwise. For code that has just let a library in: Firebird's client library
// installs its own handlers on its first connection.
void keepTerminationSignals();

} // namespace zestawak::termination
