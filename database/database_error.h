#pragma once

#include <stdexcept>
#include <string>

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

} // namespace zestawak::database
