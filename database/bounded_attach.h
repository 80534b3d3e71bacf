#pragma once

#include "connection_target.h"
#include "database_error.h"
#include "firebird_status.h"

#include <atomic>
#include <chrono>
#include <firebird/Interface.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::database {

// The bounds of opening a connection, kept apart from the attach itself. Firebird's client
// bounds a server that accepts the connection and never answers by isc_dpb_connect_timeout
// (measured with 3.0.11: the attach fails with isc_connect_reject once it has run out), but a
// host that never answers the TCP connect is held for the system's own retries (over two
// minutes on Linux) and an embedded attach waits for as long as another process holds the
// engine's lock folder (one stopped or hung while it maps the engine's shared files holds its
// init lock, and every embedded attach through that folder waits for it).

// Before an attach to a server: throws DatabaseError, naming the host, when it does not answer
// the TCP connect within the connect timeout.
void requireHostAnswers(const ConnectionTarget& target, std::chrono::seconds connectTimeout);

// One attach, run on a thread of its own so that the caller's wait can be bounded. What the
// thread uses is owned here and shared with it: an attach given up on may still end much later
// (when the other process lets the folder go), and then detaches what it got.
struct AttachCall {
    Firebird::IProvider* provider = nullptr; // a reference of the call's own
    std::string name;
    std::vector<unsigned char> parameters; // the DPB
    Status status;                         // the attach's, read once it has ended
    Firebird::IAttachment* attachment = nullptr;

    AttachCall(Firebird::IProvider* provider, std::string name,
               std::vector<unsigned char> parameters);
    ~AttachCall();
    AttachCall(const AttachCall&) = delete;
    AttachCall& operator=(const AttachCall&) = delete;

    // The attach itself, on the calling thread; wipes the parameters (they may hold a password).
    Firebird::IAttachment* run();
};

// Runs the attach and waits for it at most `bound`. Returns the ended call (its attachment, or
// its status holding the failure); past the bound throws DatabaseError naming the engine's lock
// folder and leaves the attach to end, and be let go of, on its own thread.
std::shared_ptr<AttachCall> attachWithin(std::shared_ptr<AttachCall> call,
                                         const ConnectionTarget& target,
                                         std::chrono::seconds bound);

// How many attaches given up on still run on their threads: the process's own count, as the
// engine they are stuck in is the process's own.
std::atomic<int>& attachesGivenUp();

// The folder embedded Firebird keeps its lock files in, as the referee can find it: the value
// of FIREBIRD_LOCK, or the platform's default.
std::string engineLockFolder();

// For an attach that failed: the words a referee can act on where the client library's own
// text says it badly (a silent server, a database file another program holds); empty when its
// own text is the best there is. waited is how long the attach took.
std::string explainFailedAttach(const Firebird::CheckStatusWrapper& status,
                                const ConnectionTarget& target, std::chrono::seconds connectTimeout,
                                std::chrono::steady_clock::duration waited);

// For an attach that failed: the refusal a referee can act on by changing a setting, if it is
// one (a wrong login, a login method or a wire encryption the two sides disagree on, no local
// server, a file of another on-disk structure).
std::optional<AttachRefusal> refusalOf(const Firebird::CheckStatusWrapper& status,
                                       const ConnectionTarget& target);

// Whether an attach failed because no file of the database's name exists: the operating
// system's "no such file" (or, on Windows, "no such path") under the client's I/O error on open.
bool foundNoDatabaseFile(const Firebird::CheckStatusWrapper& status);

} // namespace zestawak::database
