#include "firebird_status.h"

#include "client_library.h"
#include "database_error.h"
#include "messages.h"
#include "statement_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace zestawak::database {

namespace {

// Another transaction holds or has just changed a row that a statement had to change.
constexpr ISC_STATUS kRowsInUseCodes[] = {isc_lock_conflict, isc_deadlock, isc_update_conflict,
                                          isc_lock_timeout};
// A row changed by a transaction that committed, unless the wait for it ran out.
constexpr ISC_STATUS kChangedCodes[] = {isc_update_conflict};
// Of those, the ones that say the other transaction still held the row.
constexpr ISC_STATUS kStillHeldCodes[] = {isc_lock_conflict, isc_lock_timeout};
// The server process or the network went away under an open attachment.
constexpr ISC_STATUS kConnectionLostCodes[] = {
    isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
    isc_conn_lost,     isc_att_shutdown, isc_shutdown};

// How often, and how far apart, an update conflict's other transaction is looked for again
// among the active ones before it counts as still holding the row.
constexpr int kActiveRechecks = 5;
constexpr std::chrono::milliseconds kActiveRecheckPause{20};

// Whether any error code of the status vector is one of codes.
bool hasAnyError(const Firebird::CheckStatusWrapper& status, std::span<const ISC_STATUS> codes) {
    const intptr_t* item = status.getErrors();
    while (item && *item != isc_arg_end) {
        const intptr_t tag = *item++;
        if (tag == isc_arg_gds && std::find(codes.begin(), codes.end(), *item) != codes.end()) {
            return true;
        }
        item += tag == isc_arg_cstring ? 2 : 1; // a counted string has its length and its text
    }
    return false;
}

// The number of the other transaction an update conflict names, if it names one.
std::optional<std::uint64_t> concurrentTransaction(const Firebird::CheckStatusWrapper& status) {
    const intptr_t* item = status.getErrors();
    while (item && *item != isc_arg_end) {
        const intptr_t tag = *item++;
        if (tag == isc_arg_gds && *item == isc_concurrent_transaction) {
            const intptr_t argumentTag = item[1];
            if (argumentTag == isc_arg_number) {
                return static_cast<std::uint64_t>(item[2]);
            }
            if (argumentTag == isc_arg_string) {
                const char* text = reinterpret_cast<const char*>(item[2]);
                std::uint64_t number = 0;
                const char* end = text + std::strlen(text);
                if (const auto [at, error] = std::from_chars(text, end, number);
                    error == std::errc() && at == end) {
                    return number;
                }
            }
            return std::nullopt;
        }
        item += tag == isc_arg_cstring ? 2 : 1;
    }
    return std::nullopt;
}

// The database's active transactions, or nothing when the server does not list them whole.
std::optional<std::vector<std::uint64_t>> activeTransactions(Firebird::IAttachment* attachment) {
    Firebird::IStatus* status = master()->getStatus();
    Firebird::CheckStatusWrapper wrapper(status);
    const unsigned char item[] = {isc_info_active_transactions};
    std::vector<unsigned char> answer(32000); // the wire protocol counts an answer in 16 bits
    attachment->getInfo(&wrapper, sizeof item, item, static_cast<unsigned>(answer.size()),
                        answer.data());
    const bool failed = (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
    status->dispose();
    if (failed) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> active;
    for (std::size_t at = 0; at + 3 <= answer.size();) {
        const unsigned char tag = answer[at];
        if (tag == isc_info_end) {
            return active;
        }
        const std::size_t length = answer[at + 1] | (std::size_t{answer[at + 2]} << 8);
        at += 3;
        if (tag != isc_info_active_transactions || length > 8 || at + length > answer.size()) {
            return std::nullopt; // truncated, or an answer not understood
        }
        std::uint64_t number = 0;
        for (std::size_t i = 0; i < length; ++i) {
            number |= std::uint64_t{answer[at + i]} << (8 * i);
        }
        active.push_back(number);
        at += length;
    }
    return std::nullopt;
}

} // namespace

bool hasStatusCode(const Firebird::CheckStatusWrapper& status, ISC_STATUS code) {
    const ISC_STATUS codes[] = {code};
    return hasAnyError(status, codes);
}

std::string textAfterStatusCode(const Firebird::CheckStatusWrapper& status, ISC_STATUS code) {
    const intptr_t* item = status.getErrors();
    bool seen = false;
    while (item && *item != isc_arg_end) {
        const intptr_t tag = *item++;
        if (tag == isc_arg_gds && *item == code) {
            seen = true;
        } else if (seen && tag == isc_arg_string) {
            return reinterpret_cast<const char*>(*item);
        } else if (seen && tag == isc_arg_cstring) {
            return std::string(reinterpret_cast<const char*>(item[1]),
                               static_cast<std::size_t>(item[0]));
        }
        item += tag == isc_arg_cstring ? 2 : 1;
    }
    return {};
}

Status::Status(std::chrono::seconds lockTimeout, Firebird::IAttachment* attachment)
    : lockTimeout_(lockTimeout), attachment_(attachment), status_(master()->getStatus()),
      wrapper_(status_) {}

bool Status::otherTransactionStillActive() const {
    const std::optional<std::uint64_t> other = concurrentTransaction(wrapper_);
    if (!attachment_ || !other) {
        return waitedTheLockTimeout();
    }
    // A wait the server cannot have timed out yet ended because the holder ended; it may still
    // be listed as active for a moment after its commit released the row.
    if (!couldHaveTimedOut()) {
        return false;
    }
    // Past that, a holder just committing is told from one still editing by asking again.
    for (int asked = 0;; ++asked) {
        const auto active = activeTransactions(attachment_);
        if (!active) {
            return waitedTheLockTimeout();
        }
        if (std::find(active->begin(), active->end(), *other) == active->end()) {
            return false;
        }
        if (asked == kActiveRechecks) {
            return true;
        }
        std::this_thread::sleep_for(kActiveRecheckPause);
    }
}

bool Status::couldHaveTimedOut() const {
    const auto waited = std::chrono::steady_clock::now() - started_;
    // The server counts the wait in whole seconds of its clock: it may end up to 1 s early.
    return lockTimeout_.count() > 0 && waited >= lockTimeout_ - std::chrono::seconds(1);
}

bool Status::waitedTheLockTimeout() const {
    const auto waited = std::chrono::steady_clock::now() - started_;
    // Compared in the clock's own units: a whole-second 9/10 of a 1 s timeout would be 0 s.
    return lockTimeout_.count() > 0 && waited * 10 >= lockTimeout_ * 9;
}

Status::~Status() {
    status_->dispose();
}

bool Status::failed() const {
    return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

std::string Status::text() {
    std::string buffer(4096, '\0');
    const unsigned length = master()->getUtilInterface()->formatStatus(
        buffer.data(), static_cast<unsigned>(buffer.size()), &wrapper_);
    buffer.resize(std::min<std::size_t>(length, std::strlen(buffer.c_str())));
    while (!buffer.empty() && (buffer.back() == '\n' || buffer.back() == ' ')) {
        buffer.pop_back();
    }
    return buffer.empty() ? std::string(kUnknownDatabaseErrorMessage) : buffer;
}

void Status::checkStatement(std::string_view sql) {
    if (!failed()) {
        return;
    }
    const bool noColumn = hasStatusCode(wrapper_, isc_dsql_field_err);
    if (noColumn || hasStatusCode(wrapper_, isc_dsql_relation_err)) {
        const std::string name =
            textAfterStatusCode(wrapper_, noColumn ? isc_dsql_field_err : isc_dsql_relation_err);
        const std::string serverText = text();
        wrapper_.init();
        if (noColumn) {
            const auto [table, column] = sql::columnOfStatement(sql, name);
            throw SchemaMismatchError(table, column,
                                      missingColumnMessage(table, column) + kServerSaidMessage +
                                          serverText);
        }
        throw SchemaMismatchError(name, {},
                                  missingTableMessage(name) + kServerSaidMessage + serverText);
    }
    check();
}

void Status::check(std::string_view context, Stage stage) {
    if (!failed()) {
        return;
    }
    const std::string serverText = text();
    const bool rowsInUse = hasAnyError(wrapper_, kRowsInUseCodes);
    const bool changed = hasAnyError(wrapper_, kChangedCodes);
    const bool stillHeld =
        hasAnyError(wrapper_, kStillHeldCodes) || (changed && otherTransactionStillActive());
    const bool connectionLost = hasAnyError(wrapper_, kConnectionLostCodes);
    wrapper_.init();
    if (!context.empty()) {
        throw DatabaseError(std::string(context) + serverText);
    }
    if (connectionLost && stage == Stage::Commit) {
        throw CommitOutcomeUnknownError(kCommitOutcomeUnknownMessage +
                                        (kServerSaidMessage + serverText));
    }
    if (connectionLost) {
        throw ConnectionLostError(kConnectionLostMessage + (kServerSaidMessage + serverText));
    }
    if (changed && !stillHeld) {
        throw RowChangedError(std::string(kRowChangedMessage) + kServerSaidMessage + serverText);
    }
    if (rowsInUse) {
        throw RowsInUseError(std::string(kRowsInUseMessage) + kServerSaidMessage + serverText);
    }
    throw DatabaseError(serverText);
}

} // namespace zestawak::database
