#include "bounded_attach.h"

#include "database_error.h"
#include "messages.h"
#include "server_reachability.h"

namespace zestawak::database {

namespace {

// "127.0.0.1", or "127.0.0.1 (port 3051)".
bool hasError(const Firebird::CheckStatusWrapper& status, ISC_STATUS code) {
    const intptr_t* item = status.getErrors();
    while (item && *item != isc_arg_end) {
        const intptr_t tag = *item++;
        if (tag == isc_arg_gds && *item == code) {
            return true;
        }
        item += tag == isc_arg_cstring ? 2 : 1; // a counted string has its length and its text
    }
    return false;
}

} // namespace

void requireHostAnswers(const ConnectionTarget& target, std::chrono::seconds connectTimeout) {
    if (target.host.empty()) {
        return;
    }
    if (probeServer(target.host, target.port, connectTimeout) == Reachability::NoAnswer) {
        throw DatabaseError(hostNoAnswerMessage(target, connectTimeout));
    }
}

std::string explainFailedAttach(const Firebird::CheckStatusWrapper& status,
                                const ConnectionTarget& target, std::chrono::seconds connectTimeout,
                                std::chrono::steady_clock::duration waited) {
    // The same code also means a server that refused at once; only the time tells them apart.
    if (!target.host.empty() && hasError(status, isc_connect_reject) &&
        waited >= connectTimeout * 9 / 10) {
        return serverNoAnswerMessage(target, connectTimeout);
    }
    if (target.host.empty() && hasError(status, isc_already_opened)) {
        return fileOpenedElsewhereMessage(target);
    }
    return {};
}

} // namespace zestawak::database
