#include "termination_signals.h"

#include <QCoreApplication>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace zestawak::app {

namespace {

// A signal handler gets no context: the one descriptor it writes to has to live here.
volatile std::sig_atomic_t signalWriteEnd = -1;

extern "C" void noteTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
}

} // namespace

QuitOnTerminationSignals::QuitOnTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, socketPair_.data()) != 0) {
        throw std::system_error(errno, std::generic_category(), "socketpair for signals");
    }
    signalWriteEnd = socketPair_[0];
    notifier_ = std::make_unique<QSocketNotifier>(socketPair_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(socketPair_[1], &byte, 1);
        QCoreApplication::exit(0); // ends a message box's loop too, even before the main one runs
    });
    struct sigaction action {};
    action.sa_handler = noteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &previous_[i]);
    }
}

QuitOnTerminationSignals::~QuitOnTerminationSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    notifier_.reset();
    signalWriteEnd = -1;
    ::close(socketPair_[0]);
    ::close(socketPair_[1]);
}

} // namespace zestawak::app
