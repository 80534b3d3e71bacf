#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace zestawak::test {

// A loopback port that never answers, for the bounded waits of connecting:
// - TakesAndNeverAnswers: connections are accepted and held, and nothing is ever sent, as by a
//   hung server;
// - NeverTakes: the TCP connect itself is never answered, as by a host that is switched off or
//   behind a firewall that drops (a listening socket whose one-place queue is kept full, so the
//   system drops every further connection request).
class SilentPort {
public:
    enum class Kind { TakesAndNeverAnswers, NeverTakes };

    explicit SilentPort(Kind kind);
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::string host() const { return "127.0.0.1"; }
    std::string port() const { return std::to_string(port_); }
    // TakesAndNeverAnswers: waits at most timeoutMs until that many connections were accepted.
    bool waitForConnections(int count, int timeoutMs) const;

private:
    int listener_ = -1;
    int filler_ = -1; // NeverTakes: the connection that keeps the queue full
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> accepted_{0};
    std::thread acceptor_;
};

} // namespace zestawak::test
