#pragma once

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <memory>

namespace zestawak::app {

// While it lives, SIGINT, SIGTERM and SIGHUP end the event loop, so the window closes and the
// program ends the ordinary way. Firebird's client library catches SIGINT and SIGTERM to shut
// its engine down and then leaves the process running: without this, Ctrl+C in the terminal
// would leave a window whose every database command fails. Create it after the first
// connection was opened, when the library's own handlers are in place; it puts them back on
// destruction.
class QuitOnTerminationSignals {
public:
    QuitOnTerminationSignals();
    ~QuitOnTerminationSignals();
    QuitOnTerminationSignals(const QuitOnTerminationSignals&) = delete;
    QuitOnTerminationSignals& operator=(const QuitOnTerminationSignals&) = delete;

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<int, 2> socketPair_{-1, -1}; // the handler writes one byte into [0]
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, kSignals.size()> previous_{};
};

} // namespace zestawak::app
