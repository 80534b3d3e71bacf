#pragma once

#include "termination/termination_signals.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zestawak::termination {

// Time a program has, after the first request to end, to end on its own.
inline constexpr std::chrono::seconds kGrace{3};

struct EndPolicy {
    std::string programName;         // starts the line written to standard error
    int exitCode = 0;                // the exit code when the watchdog ends the process
    std::function<void()> askForEnd; // the orderly end; run on the watchdog's thread
    std::chrono::milliseconds grace = kGrace;
    // Run on the watchdog's thread just before a forced end, for what must not outlive the
    // process (the console's code page). It must take no lock the stuck thread may hold.
    std::function<void()> atForcedEnd = {};
};

// From construction to destruction, a request to end the program (TerminationSignals) ends it
// even when its thread is stuck in a call that never returns, such as a database call to a
// server that stopped answering or an engine that hangs. The first request runs askForEnd and
// starts the grace; a second request, or the grace running out, ends the process at once with
// the policy's exit code, without running any more of the program. That leaves nothing damaged:
// a transaction left open is the database server's to roll back, as after a crash. Destroyed
// in time, once the program ended in its orderly way, it lets the program end normally.
class TerminationWatchdog {
public:
    explicit TerminationWatchdog(EndPolicy policy);
    ~TerminationWatchdog();
    TerminationWatchdog(const TerminationWatchdog&) = delete;
    TerminationWatchdog& operator=(const TerminationWatchdog&) = delete;

    // Thread-safe; not for a signal handler (TerminationSignals relays from one).
    void requestEnd();
    bool endRequested() const;
    // See TerminationSignals::reclaim.
    void reclaimSignals() { signals_.reclaim(); }

private:
    void watch();
    [[noreturn]] void endNow(const std::string& why) const;

    EndPolicy policy_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int requests_ = 0;
    bool stopping_ = false;
    std::thread thread_; // started before signals_, stopped after it
    TerminationSignals signals_;
};

// While one lives, the line the watchdog writes when it ends the program says what the program
// was doing (a clause such as "czyta dane ze standardowego wejścia, które się nie skończyły")
// and what that leaves behind, instead of a wait on a database. Both are literals: the
// watchdog reads them without a lock, as the stuck thread may hold any. One thread's, nested.
class StuckDoing {
public:
    StuckDoing(const char* doing, const char* leftBehind);
    ~StuckDoing();
    StuckDoing(const StuckDoing&) = delete;
    StuckDoing& operator=(const StuckDoing&) = delete;

private:
    const char* previousDoing_;
    const char* previousLeftBehind_;
};

} // namespace zestawak::termination
