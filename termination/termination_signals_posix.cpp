// SIGINT, SIGTERM and SIGHUP relayed out of the signal handler through a self-pipe.
#include "termination_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace zestawak::termination {

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr char kSignalled = 1;
constexpr char kStop = 0;
constexpr int kReclaimEveryMs = 100;

// The one mutable global the program has: a signal handler gets no context, so the write end
// of the live relay's pipe has to be here; -1 while none lives. Writing to a pipe is all a
// handler may safely do.
volatile std::sig_atomic_t signalWriteEnd = -1;

extern "C" void relayTerminationSignal(int) {
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &kSignalled, 1);
    errno = savedErrno;
}

const struct sigaction& relayAction() {
    static const struct sigaction action = [] {
        struct sigaction relay {};
        relay.sa_handler = relayTerminationSignal;
        sigemptyset(&relay.sa_mask);
        relay.sa_flags = SA_RESTART;
        return relay;
    }();
    return action;
}

// Puts the relay back where another handler took its place.
void reclaimSignals() {
    for (const int signal : kSignals) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        if (current.sa_handler != relayTerminationSignal) {
            ::sigaction(signal, &relayAction(), nullptr);
        }
    }
}

} // namespace

struct TerminationSignals::Platform {
    std::array<int, 2> pipe{-1, -1}; // [1] written by the handler, [0] read by the relay
    std::array<struct sigaction, kSignals.size()> previous{};
    std::thread relay;
};

TerminationSignals::TerminationSignals(std::function<void()> onRequest)
    : platform_(std::make_unique<Platform>()) {
    if (signalWriteEnd != -1) {
        throw std::logic_error("TerminationSignals: one at a time");
    }
    if (::pipe2(platform_->pipe.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe for termination signals");
    }
    // A handler must never block, even on a pipe that nobody empties any more.
    ::fcntl(platform_->pipe[1], F_SETFL, O_NONBLOCK);
    // Firebird's client library puts its own handler in front when it first connects, which
    // shuts its engine down on another thread while this program's thread may still be using
    // it (seen to crash a command interrupted in a lock wait). The relay takes the place back
    // within a moment, so the program's end stays the watchdog's alone.
    platform_->relay =
        std::thread([readEnd = platform_->pipe[0], onRequest = std::move(onRequest)] {
            for (;;) {
                pollfd wanted{readEnd, POLLIN, 0};
                const int ready = ::poll(&wanted, 1, kReclaimEveryMs);
                if (ready == 0) {
                    reclaimSignals();
                    continue;
                }
                char byte = kStop;
                const ssize_t got = ready < 0 ? -1 : ::read(readEnd, &byte, 1);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got != 1 || byte == kStop) {
                    return;
                }
                onRequest();
            }
        });
    signalWriteEnd = platform_->pipe[1];
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &relayAction(), &platform_->previous[i]);
    }
}

void TerminationSignals::reclaim() {
    reclaimSignals();
}

void keepTerminationSignals() {
    if (signalWriteEnd != -1) {
        reclaimSignals();
    }
}

TerminationSignals::~TerminationSignals() {
    // The relay first, so that it takes no place back once the previous handlers are back.
    [[maybe_unused]] const ssize_t written = ::write(platform_->pipe[1], &kStop, 1);
    platform_->relay.join();
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &platform_->previous[i], nullptr);
    }
    signalWriteEnd = -1;
    ::close(platform_->pipe[0]);
    ::close(platform_->pipe[1]);
}

} // namespace zestawak::termination
