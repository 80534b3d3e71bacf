#pragma once

#include <chrono>
#include <string>

namespace zestawak::database {

enum class Reachability {
    Answered,  // a TCP connection was made (and closed again at once)
    NoAnswer,  // no address of the host answered within the time given
    Unchecked, // refused, unknown host, or not checked here: the attach says why
};

// Whether the host answers at the TCP level on port (empty: Firebird's 3050), waiting at most
// timeout. Firebird 3's client bounds its own wait for a connected server's first answer by
// isc_dpb_connect_timeout, but not the TCP connect itself: a host that drops the connection
// request (switched off, a firewall that drops) held an attach for 2 minutes and more, whatever
// the timeout. This pre-check is what bounds that wait.
Reachability probeServer(const std::string& host, const std::string& port,
                         std::chrono::milliseconds timeout);

} // namespace zestawak::database
