// The TCP pre-check with Winsock: a non-blocking connect, waited for with select for at most
// the timeout. Winsock reports a refused connect in the exception set, not the write set.
#include "server_reachability.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace zestawak::database {

namespace {

using Clock = std::chrono::steady_clock;

// WSAStartup and WSACleanup are counted: one pair per check leaves the client library's own
// use of Winsock alone.
class WinsockSession {
public:
    WinsockSession() {
        WSADATA data;
        started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession() {
        if (started_) {
            WSACleanup();
        }
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    bool started() const { return started_; }

private:
    bool started_ = false;
};

class Socket {
public:
    explicit Socket(SOCKET handle) : handle_(handle) {}
    ~Socket() {
        if (handle_ != INVALID_SOCKET) {
            closesocket(handle_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    SOCKET get() const { return handle_; }

private:
    SOCKET handle_;
};

class AddressList {
public:
    explicit AddressList(addrinfo* first) : first_(first) {}
    ~AddressList() {
        if (first_ != nullptr) {
            freeaddrinfo(first_);
        }
    }
    AddressList(const AddressList&) = delete;
    AddressList& operator=(const AddressList&) = delete;
    const addrinfo* first() const { return first_; }

private:
    addrinfo* first_;
};

// Connected, refused (or failed another way), or nothing heard until the deadline.
Reachability tryAddress(const addrinfo& address, Clock::time_point deadline) {
    const Socket socket(::socket(address.ai_family, address.ai_socktype, address.ai_protocol));
    if (socket.get() == INVALID_SOCKET) {
        return Reachability::Unchecked;
    }
    u_long nonBlocking = 1;
    if (ioctlsocket(socket.get(), FIONBIO, &nonBlocking) != 0) {
        return Reachability::Unchecked;
    }
    if (::connect(socket.get(), address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0) {
        return Reachability::Answered;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
        return Reachability::Unchecked;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
        return Reachability::NoAnswer;
    }
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket.get(), &writable);
    FD_SET(socket.get(), &failed);
    timeval wait{};
    wait.tv_sec = static_cast<long>(left.count() / 1000000);
    wait.tv_usec = static_cast<long>(left.count() % 1000000);
    const int ready = select(0, nullptr, &writable, &failed, &wait);
    if (ready == 0) {
        return Reachability::NoAnswer;
    }
    if (ready == SOCKET_ERROR || FD_ISSET(socket.get(), &failed)) {
        return Reachability::Unchecked;
    }
    return Reachability::Answered;
}

} // namespace

Reachability probeServer(const std::string& host, const std::string& port,
                         std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    const WinsockSession winsock;
    if (!winsock.started()) {
        return Reachability::Unchecked;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.empty() ? "3050" : port.c_str(), &hints, &found) != 0) {
        return Reachability::Unchecked;
    }
    const AddressList addresses(found);
    Reachability result = Reachability::Unchecked;
    for (const addrinfo* address = addresses.first(); address; address = address->ai_next) {
        result = tryAddress(*address, deadline);
        if (result != Reachability::Unchecked) {
            break; // one answer is enough; no answer from one used the whole wait
        }
    }
    return result;
}

} // namespace zestawak::database
