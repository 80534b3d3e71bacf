// The TCP pre-check with POSIX sockets: a non-blocking connect, polled for at most the timeout.
#include "server_reachability.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zestawak::database {

namespace {

using Clock = std::chrono::steady_clock;

class Socket {
public:
    explicit Socket(int descriptor) : descriptor_(descriptor) {}
    ~Socket() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Connected, refused (or failed another way) at once, or nothing heard until the deadline.
Reachability tryAddress(const addrinfo& address, Clock::time_point deadline) {
    // Non-blocking, so connect returns at once and the waiting is left to poll, which can be given
    // a limit. Close-on-exec keeps the descriptor out of programs started meanwhile.
    const Socket socket(::socket(address.ai_family,
                                 address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                 address.ai_protocol));
    if (socket.get() < 0) {
        return Reachability::Unchecked;
    }
    if (::connect(socket.get(), address.ai_addr, address.ai_addrlen) == 0) {
        return Reachability::Answered;
    }
    // EINPROGRESS means the handshake is still under way. Other errors are final for this address,
    // and Unchecked lets probeServer go on to the next one.
    if (errno != EINPROGRESS) {
        return Reachability::Unchecked;
    }
    // Repeats only after a signal interrupts poll; the time left is taken anew from the fixed
    // deadline, so signals cannot lengthen the wait.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The cast drops fractions, so 0.6 ms left counts as 0. A negative value must not reach
        // poll, which would then wait without limit.
        if (left.count() <= 0) {
            return Reachability::NoAnswer;
        }
        pollfd wanted{socket.get(), POLLOUT, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0 ? Reachability::NoAnswer : Reachability::Unchecked;
        }
        // Writable says only that the attempt has ended; SO_ERROR says how, with 0 for connected
        // and ECONNREFUSED, for example, for a refusal.
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length);
        return error == 0 ? Reachability::Answered : Reachability::Unchecked;
    }
}

} // namespace

Reachability probeServer(const std::string& host, const std::string& port,
                         std::chrono::milliseconds timeout) {
    // Set before the name lookup and shared by all addresses: of 2000 ms, a lookup of 500 leaves
    // 1500 for them together.
    const Clock::time_point deadline = Clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.empty() ? "3050" : port.c_str(), &hints, &found) != 0) {
        return Reachability::Unchecked;
    }
    Reachability result = Reachability::Unchecked;
    for (const addrinfo* address = found; address; address = address->ai_next) {
        result = tryAddress(*address, deadline);
        if (result != Reachability::Unchecked) {
            break; // one answer is enough; no answer from one used the whole wait
        }
    }
    ::freeaddrinfo(found);
    return result;
}

} // namespace zestawak::database
