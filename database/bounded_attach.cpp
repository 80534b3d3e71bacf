/*
 * Bounds the wait for opening a Firebird connection and sorts a failed attach by the codes in its
 * status. An attach given to attachWithin runs on a detached thread; thread and waiter share the
 * call and an end record, whose mutex settles which of them disposes of the result. For a server,
 * a TCP probe is meant to come before the attach. The functions that read a status afterwards only
 * look codes up and change nothing.
 */
#include "bounded_attach.h"

#include "database_error.h"
#include "echo/echoed.h"
#include "engine_folders.h"
#include "messages.h"
#include "server_reachability.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace zestawak::database {

namespace {

// Whether the vector holds the operating system's error `code` under `tag` (isc_arg_unix,
// isc_arg_win32): the server's system, not necessarily this one.
bool hasSystemError(const Firebird::CheckStatusWrapper& status, intptr_t tag, intptr_t code) {
    // The vector is a run of tags with their values, ended by isc_arg_end. A tag has one value,
    // except isc_arg_cstring, which has a length and a pointer; skipping only one there would take
    // the pointer for the next tag.
    const intptr_t* item = status.getErrors();
    while (item && *item != isc_arg_end) {
        const intptr_t itemTag = *item++;
        if (itemTag == tag && *item == code) {
            return true;
        }
        item += itemTag == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

// ENOENT on Linux; ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND on Windows.
constexpr intptr_t kUnixNoSuchFile = 2;
constexpr intptr_t kWindowsFileNotFound = 2;
constexpr intptr_t kWindowsPathNotFound = 3;

// The end of one attach, between its thread and the caller that waits for it.
struct AttachEnd {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool givenUp = false;
};

// A detach that succeeds releases the interface itself, so release is left for the failed one;
// doing both would drop a reference too many.
void letGo(Firebird::IAttachment* attachment) {
    Status status;
    attachment->detach(&status);
    if (status.failed()) {
        attachment->release();
    }
}

} // namespace

AttachCall::AttachCall(Firebird::IProvider* dispatcher, std::string databaseName,
                       std::vector<unsigned char> block)
    : provider(dispatcher), name(std::move(databaseName)), parameters(std::move(block)) {
    // The thread may still be inside attachDatabase after the caller has dropped its own
    // reference.
    provider->addRef();
}

Firebird::IAttachment* AttachCall::run() {
    Firebird::IAttachment* attached = provider->attachDatabase(
        &status, name.c_str(), static_cast<unsigned>(parameters.size()), parameters.data());
    // Wiped after a failure too, so a call can be run only once.
    std::fill(parameters.begin(), parameters.end(), 0);
    return attached;
}

// Detaches only what nobody took over: Connection::open empties the field when it takes the
// attachment.
AttachCall::~AttachCall() {
    if (attachment) {
        letGo(attachment);
    }
    provider->release();
}

std::atomic<int>& attachesGivenUp() {
    static std::atomic<int> count{0};
    return count;
}

std::shared_ptr<AttachCall> attachWithin(std::shared_ptr<AttachCall> call,
                                         const ConnectionTarget& target,
                                         std::chrono::seconds bound) {
    auto end = std::make_shared<AttachEnd>();
    // The lambda copies both pointers, so the call and the end record live until the later of
    // thread and waiter is done with them.
    std::thread([call, end] {
        Firebird::IAttachment* attachment = call->run();
        // Locked only once the attach has returned; held during it, the lock would keep the waiter
        // from giving up.
        const std::lock_guard lock(end->mutex);
        if (end->givenUp) {
            if (attachment) {
                letGo(attachment); // nobody waits for it any more
            }
            --attachesGivenUp();
            return;
        }
        call->attachment = attachment;
        end->done = true;
        end->ended.notify_all();
    }).detach();

    std::unique_lock lock(end->mutex);
    // The predicate also covers an attach that ended before the wait began, whose notification
    // nobody heard.
    if (!end->ended.wait_for(lock, bound, [&end] { return end->done; })) {
        end->givenUp = true;
        ++attachesGivenUp();
        throw DatabaseError(
            lockFolderHeldMessage(target, bound, engineLockFolder(), engineLockFolderPath()));
    }
    return call;
}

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
    if (!target.host.empty() && hasStatusCode(status, isc_connect_reject) &&
        waited >= connectTimeout * 9 / 10) {
        return serverNoAnswerMessage(target, connectTimeout);
    }
    if (target.host.empty() && hasStatusCode(status, isc_already_opened)) {
        return fileOpenedElsewhereMessage(target);
    }
    return {};
}

std::string engineLockFolder() {
    if (const char* chosen = std::getenv("FIREBIRD_LOCK"); chosen && *chosen) {
        return chosenLockFolderMessage(chosen);
    }
    return defaultLockFolderMessage(engineLockFolderPath());
}

// The first match wins, so the order matters when a status holds several of these codes.
std::optional<AttachRefusal> refusalOf(const Firebird::CheckStatusWrapper& status,
                                       const ConnectionTarget& target) {
    if (hasStatusCode(status, isc_login)) {
        return AttachRefusal::WrongLogin;
    }
    if (hasStatusCode(status, isc_login_error)) {
        return AttachRefusal::LoginMethodRefused;
    }
    if (hasStatusCode(status, isc_miss_wirecrypt)) {
        return AttachRefusal::WireEncryptionRequired;
    }
    if (hasStatusCode(status, isc_wirecrypt_incompatible)) {
        return AttachRefusal::WireEncryptionIncompatible;
    }
    if (hasStatusCode(status, isc_wrong_ods)) {
        return AttachRefusal::OtherOnDiskStructure;
    }
    // No host: the client tried this computer's own server (XNET, then TCP to localhost on
    // Windows; TCP to localhost where no engine is bundled) and nothing answered.
    if (target.host.empty() && hasStatusCode(status, isc_network_error)) {
        return AttachRefusal::NoLocalServer;
    }
    return std::nullopt;
}

bool foundNoDatabaseFile(const Firebird::CheckStatusWrapper& status) {
    return hasStatusCode(status, isc_io_error) && hasStatusCode(status, isc_io_open_err) &&
           (hasSystemError(status, isc_arg_unix, kUnixNoSuchFile) ||
            hasSystemError(status, isc_arg_win32, kWindowsFileNotFound) ||
            hasSystemError(status, isc_arg_win32, kWindowsPathNotFound));
}

} // namespace zestawak::database
