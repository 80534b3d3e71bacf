#include "termination_watchdog.h"

#include "termination/messages.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <utility>

namespace zestawak::termination {

namespace {

// What StuckDoing says; the process's one, as the watchdog is.
struct Doing {
    std::atomic<const char*> doing{nullptr};
    std::atomic<const char*> leftBehind{nullptr};
};

Doing& stuckDoing() {
    static Doing now;
    return now;
}

} // namespace

StuckDoing::StuckDoing(const char* doing, const char* leftBehind)
    : previousDoing_(stuckDoing().doing.exchange(doing)),
      previousLeftBehind_(stuckDoing().leftBehind.exchange(leftBehind)) {}

StuckDoing::~StuckDoing() {
    stuckDoing().doing.store(previousDoing_);
    stuckDoing().leftBehind.store(previousLeftBehind_);
}

TerminationWatchdog::TerminationWatchdog(EndPolicy policy)
    : policy_(std::move(policy)), thread_([this] { watch(); }), signals_([this] { requestEnd(); }) {
}

TerminationWatchdog::~TerminationWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TerminationWatchdog::requestEnd() {
    {
        const std::lock_guard lock(mutex_);
        ++requests_;
    }
    changed_.notify_all();
}

bool TerminationWatchdog::endRequested() const {
    const std::lock_guard lock(mutex_);
    return requests_ > 0;
}

void TerminationWatchdog::watch() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || requests_ > 0; });
    if (stopping_) {
        return;
    }
    lock.unlock();
    if (policy_.askForEnd) {
        try {
            policy_.askForEnd();
        } catch (...) {
            // The grace still runs: the end comes either way.
        }
    }
    lock.lock();
    changed_.wait_for(lock, policy_.grace, [this] { return stopping_ || requests_ > 1; });
    if (stopping_) {
        return;
    }
    if (requests_ > 1) {
        endNow(kSecondRequestMessage);
    }
    const char* doing = stuckDoing().doing.load();
    endNow(graceOverMessage(std::chrono::duration_cast<std::chrono::seconds>(policy_.grace),
                            doing ? doing : kDatabaseWaitMessage));
}

void TerminationWatchdog::endNow(const std::string& why) const {
    // The stuck thread may hold any lock of the program, so nothing of it runs any more: no
    // exit handlers, no destructors, no flushing of buffered output. Even the last line is
    // written on a thread of its own, waited for only briefly: the stuck thread may hold the
    // lock of standard error, or a full pipe may block it.
    const char* leftBehind = stuckDoing().leftBehind.load();
    const std::string line =
        forcedEndMessage(policy_.programName, why,
                         leftBehind ? leftBehind : kDatabaseLeftBehindMessage) +
        "\n";
    auto written = std::make_shared<std::promise<void>>();
    std::future<void> done = written->get_future();
    std::thread([text = line, written] {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        written->set_value();
    }).detach();
    done.wait_for(std::chrono::milliseconds(500));
    if (policy_.atForcedEnd) {
        policy_.atForcedEnd();
    }
    std::_Exit(policy_.exitCode);
}

} // namespace zestawak::termination
