// Platforms without a pre-check of their own yet: the attach alone, bounded only by the client
// library's connect timeout.
#include "server_reachability.h"

namespace zestawak::database {

Reachability probeServer(const std::string&, const std::string&, std::chrono::milliseconds) {
    return Reachability::Unchecked;
}

} // namespace zestawak::database
