/*
 * Opens a loopback port on which clients get no answer, in one of two ways. For NeverTakes, the
 * object connects to its own listener and leaves that connection in the queue; otherwise a thread
 * accepts connections, keeps them open and counts them in accepted_. The destructor wakes that
 * thread through stopPipe_ and joins it before closing the descriptors it uses.
 */
#include "silent_port.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zestawak::test {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("SilentPort: ") + what);
}

} // namespace

SilentPort::SilentPort(Kind kind) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    // On Linux a backlog of 0 still leaves room for one finished connection, the place filler_
    // takes below. The other kind gets 16, as its thread empties the queue.
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, kind == Kind::NeverTakes ? 0 : 16) != 0) {
        fail("cannot listen on a loopback port");
    }
    // Puts the port the kernel chose into address, which the filler's connect below uses too.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (kind == Kind::NeverTakes) {
        // Never accepted: with the queue full, the system answers no further SYN.
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (filler_ < 0 ||
            ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            fail("cannot fill the queue");
        }
        return;
    }
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        fail("pipe");
    }
    acceptor_ = std::thread([this] {
        std::vector<int> held;
        for (;;) {
            pollfd wanted[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
            // The wait has no timeout, so the pipe is what ends an idle thread. It is tested
            // before accepting, so a stop wins over a waiting client.
            if (::poll(wanted, 2, -1) < 0 || (wanted[1].revents & POLLIN) != 0) {
                break;
            }
            if (const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                connection >= 0) {
                // The descriptor stays open so that the client keeps waiting; closing it would
                // show the client an end of stream.
                held.push_back(connection);
                ++accepted_;
            }
        }
        for (const int connection : held) {
            ::close(connection);
        }
    });
}

SilentPort::~SilentPort() {
    // Only the accepting kind has a thread and a pipe. The join must come before the closes,
    // because the thread polls these descriptors until it sees the byte.
    if (acceptor_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], &stop, 1);
        acceptor_.join();
        ::close(stopPipe_[0]);
        ::close(stopPipe_[1]);
    }
    if (filler_ >= 0) {
        ::close(filler_);
    }
    ::close(listener_);
}

bool SilentPort::waitForConnections(int count, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // accepted_ counts from construction and never goes down, so count is a total, not a number of
    // new connections.
    while (accepted_ < count) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace zestawak::test
