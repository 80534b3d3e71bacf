#pragma once

#include <chrono>
#include <firebird/Interface.h>
#include <string>
#include <string_view>

namespace zestawak::database {

// Whether the status vector holds the error code (isc_login, isc_dsql_field_err, …).
bool hasStatusCode(const Firebird::CheckStatusWrapper& status, ISC_STATUS code);
// The first text argument after the error code: the name in "Column unknown" / "-NAME".
std::string textAfterStatusCode(const Firebird::CheckStatusWrapper& status, ISC_STATUS code);

// Where a failed call was: a commit that fails on a lost connection may have been carried out.
enum class Stage { Statement, Commit };

// One status vector for one call of the client library; every call is followed by check().
class Status {
public:
    // lockTimeout: how long the call may wait for a row another transaction holds. attachment:
    // where to ask, after an update conflict, whether the other transaction is still active (a
    // row still held) or not (a row changed); without it, or when the server does not say, a
    // conflict after a wait that long is a row still held, a shorter one a row changed.
    explicit Status(std::chrono::seconds lockTimeout = std::chrono::seconds(0),
                    Firebird::IAttachment* attachment = nullptr);
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
    bool failed() const;

    // The server's whole message, every line of the status vector.
    std::string text();

    // Throws when the call failed. With a context (the opening of a connection) the error is
    // that context's (DatabaseError); otherwise a lost connection (ConnectionLostError) or a row
    // held by another transaction (RowsInUseError) is said in words a user can act on, with the
    // server's text after them; a row changed by a transaction that committed is a
    // RowChangedError; anything else is the server's text (DatabaseError).
    void check(std::string_view context = {}, Stage stage = Stage::Statement);
    // check() for a statement: a table or a column the database lacks is a SchemaMismatchError
    // naming both (the table found in the statement when the server names only the column).
    void checkStatement(std::string_view sql);

private:
    // Firebird 3 reports a lock wait that timed out with the very codes of a row changed by a
    // committed transaction (isc_update_conflict, isc_concurrent_transaction; measured with
    // 3.0.11, embedded and on a server, for an UPDATE and a locking read alike: never
    // isc_lock_timeout or isc_lock_conflict). Whether the transaction the conflict names is
    // still active tells them apart, asked again for a moment, as a holder that has just
    // committed may still be listed; the time waited only roughly (the server counts the wait
    // in whole seconds of its clock, so a 1 s wait may run out at once).
    bool otherTransactionStillActive() const;
    bool couldHaveTimedOut() const;
    bool waitedTheLockTimeout() const;

    std::chrono::seconds lockTimeout_;
    Firebird::IAttachment* attachment_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

} // namespace zestawak::database
