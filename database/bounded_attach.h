#pragma once

#include "connection_target.h"

#include <chrono>
#include <firebird/Interface.h>
#include <string>

namespace zestawak::database {

// The bounds of opening a connection, kept apart from the attach itself. Firebird's client
// bounds a server that accepts the connection and never answers by isc_dpb_connect_timeout
// (measured with 3.0.11: the attach fails with isc_connect_reject once it has run out), but a
// host that never answers the TCP connect is held for the system's own retries (over two
// minutes on Linux) and an embedded attach is not bounded at all.

// Before an attach to a server: throws DatabaseError, naming the host, when it does not answer
// the TCP connect within the connect timeout.
void requireHostAnswers(const ConnectionTarget& target, std::chrono::seconds connectTimeout);

// For an attach that failed: the words a referee can act on where the client library's own
// text says it badly (a silent server, a database file another program holds); empty when its
// own text is the best there is. waited is how long the attach took.
std::string explainFailedAttach(const Firebird::CheckStatusWrapper& status,
                                const ConnectionTarget& target, std::chrono::seconds connectTimeout,
                                std::chrono::steady_clock::duration waited);

// Whether an attach failed because no file of the database's name exists: the operating
// system's "no such file" (or, on Windows, "no such path") under the client's I/O error on open.
bool foundNoDatabaseFile(const Firebird::CheckStatusWrapper& status);

} // namespace zestawak::database
