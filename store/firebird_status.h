#pragma once

#include <firebird/Interface.h>
#include <string>
#include <string_view>

namespace zestawak::store {

// Where a failed call was: a commit that fails on a lost connection may have been carried out.
enum class Stage { Statement, Commit };

// One status vector for one call of the client library; every call is followed by check().
class Status {
public:
    Status();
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
    // server's text after them; anything else is the server's text (DatabaseError).
    void check(std::string_view context = {}, Stage stage = Stage::Statement);

private:
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

} // namespace zestawak::store
