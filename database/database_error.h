#pragma once

#include "connection_target.h"
#include "on_disk_structure.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zestawak::database {

// Anything that ends a unit of work: a statement the server rejected (with the server's full
// status text), a lost connection, a column the result lacks, a value that cannot be converted.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another transaction (the manager program, as a rule) held a row this one had to change for
// longer than the lock timeout, or changed it meanwhile. The text tells the user what to do.
class RowsInUseError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Another transaction committed a change to a row that this snapshot transaction then had to
// change or lock: the row is no longer as this transaction sees it.
class RowChangedError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The server went away or the network failed; the attachment cannot be used any more and the
// next opening of the connection makes a new one.
class ConnectionLostError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Opening found no database file of the name it was given (on this machine, or on the server):
// the text is the attach's own. Whoever chose the name can say more about where it came from.
class NoDatabaseFileError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The connection was lost during the commit: whether the work was written is not known.
class CommitOutcomeUnknownError : public ConnectionLostError {
public:
    using ConnectionLostError::ConnectionLostError;
};

// Why a server (or the engine) would not let the connection in, where the client's own text
// does not say what to change.
enum class AttachRefusal {
    WrongLogin,                 // the user name or the password
    LoginMethodRefused,         // no login method both sides take (Legacy_Auth against Srp)
    WireEncryptionRequired,     // the server requires encryption that the login cannot give
    WireEncryptionIncompatible, // one side Required, the other Disabled
    NoLocalServer,              // no host named and no server running on this computer
    OtherOnDiskStructure,       // a file of another on-disk structure than the engine's
};

// What the words of a refusal are made from.
struct RefusalFacts {
    AttachRefusal refusal = AttachRefusal::WrongLogin;
    ConnectionTarget target;
    std::string user;                     // who logged in
    std::optional<OnDiskStructure> found; // OtherOnDiskStructure: the file's, when it was read
};

// An attach refused for one of those reasons. The text says it in Polish, with what to do, and
// the server's own text after kServerSaidMessage (none when the file was refused before any
// attach).
class AttachRefusedError : public DatabaseError {
public:
    AttachRefusedError(RefusalFacts facts, const std::string& message)
        : DatabaseError(message), facts_(std::move(facts)) {}
    const RefusalFacts& facts() const { return facts_; }

private:
    RefusalFacts facts_;
};

// A statement named a table or a column the database does not have (a schema of another
// version). table is empty when it cannot be told; column empty for a missing table.
class SchemaMismatchError : public DatabaseError {
public:
    SchemaMismatchError(std::string table, std::string column, const std::string& message)
        : DatabaseError(message), table_(std::move(table)), column_(std::move(column)) {}
    const std::string& table() const { return table_; }
    const std::string& column() const { return column_; }

private:
    std::string table_;
    std::string column_;
};

} // namespace zestawak::database
