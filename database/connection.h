#pragma once

#include "connection_target.h"
#include "database_error.h"
#include "field_value.h"
#include "on_disk_structure.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zestawak::database {

// The two query channels of a unit of work: every statement runs on q2, except the one that
// must run while q2 still holds an open result, which runs on q3. Both share the connection's
// one transaction.
enum class QueryChannel { q2, q3 };
std::string_view channelName(QueryChannel channel);

// One statement, reported to the observer once the server has accepted it (for a SELECT, once
// its cursor is open). number counts the statements of the current transaction from 1.
struct StatementEvent {
    int number = 0;
    QueryChannel channel = QueryChannel::q2;
    std::string_view text;
};
// May throw: the exception then ends the unit of work like a database error (tests use this to
// fail, or stop the server, after the n-th statement).
using StatementObserver = std::function<void(const StatementEvent&)>;

// An observer that runs `action` once the n-th statement of a transaction has been sent.
StatementObserver runAfterStatement(int n, std::function<void()> action);

class Transaction;
class ResultSet;

// The words of a refused attach (AttachRefusedError) before the server's own text; by default
// refusalMessage and refusalTodoMessage. Whoever knows where the target came from (the alias
// file) says more.
using RefusalWords = std::function<std::string(const RefusalFacts&)>;
std::string defaultRefusalWords(const RefusalFacts& facts);

// What an open connection's server says of itself and of the database.
struct ServerFacts {
    std::string serverVersion;                // isc_info_firebird_version; empty: not said
    std::optional<OnDiskStructure> structure; // the database's, as the server reads it
};

// How a transaction sees the others' commits.
enum class Isolation {
    // Each statement sees what was committed before it started; a locked row is waited for.
    ReadCommitted,
    // Every statement sees the database as it stood when the transaction started. Changing or
    // locking a row that another transaction committed a change to since then fails with
    // RowChangedError; rows committed since are never seen, so never changed.
    Snapshot,
    // Snapshot, for reading only.
    SnapshotReadOnly,
};

namespace detail {
struct AttachmentState;
struct TransactionState;
struct CursorState;
} // namespace detail

// One connection to the tournament database through Firebird's client library: embedded (a
// file path, no host) or to a server (host/port:database), with the target's connection
// character set (WIN1250 when none is given). Opening asks the login handler for the user name
// and password every time a closed connection opens.
class Connection {
public:
    Connection(ConnectionTarget target, LoginHandler login, ConnectionOptions options = {});
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Does nothing when already open and the server still answers; an attachment the server
    // has dropped (stopped, restarted) is let go and a new one opened, with a new login.
    // A refusal the referee can act on is an AttachRefusedError; an embedded file of another
    // on-disk structure than the engine's is refused so before any attach, untouched.
    void open();
    bool isOpen() const;
    // Does nothing when already closed. A transaction must not be open.
    void close();

    // Waits at most the lock timeout for a row another transaction holds. Read committed (with
    // record versions) unless told.
    Transaction startTransaction(Isolation isolation = Isolation::ReadCommitted);

    // Must be open.
    ServerFacts serverFacts() const;

    void setStatementObserver(StatementObserver observer);
    void setRefusalWords(RefusalWords words);
    const ConnectionTarget& target() const { return target_; }
    // The name passed to the client library ("host/port:database" or the path).
    std::string databaseName() const;

private:
    friend class Transaction;
    ConnectionTarget target_;
    LoginHandler login_;
    ConnectionOptions options_;
    StatementObserver observer_;
    RefusalWords refusalWords_;
    std::unique_ptr<detail::AttachmentState> attachment_;
};

// The connection's one transaction. Rolls back on destruction unless committed or rolled back.
// Move-only; must not outlive its connection; every ResultSet must be gone before commit.
class Transaction {
public:
    ~Transaction();
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // A statement whose result is not used (UPDATE, DDL). No error when it changes no row.
    void execute(std::string_view sql, QueryChannel channel = QueryChannel::q2);
    // A row-returning statement; the result is positioned on its first row (or at its end).
    ResultSet open(std::string_view sql, QueryChannel channel = QueryChannel::q2);

    void commit();
    void rollback();
    bool isActive() const;

private:
    friend class Connection;
    Transaction(Connection& connection, Isolation isolation);
    void reportStatement(QueryChannel channel, std::string_view sql);

    Connection* connection_ = nullptr;
    std::unique_ptr<detail::TransactionState> state_;
    int statementCount_ = 0;
};

// An open result, walked forward from its first row. Every fetch is checked: a failing fetch
// throws instead of looking like the end of the rows. Closed on destruction.
class ResultSet {
public:
    ~ResultSet();
    ResultSet(ResultSet&&) noexcept;
    ResultSet& operator=(ResultSet&&) noexcept;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    // True when there is no current row: the result was empty or next() moved past the last.
    bool eof() const { return eof_; }
    void next();
    // The column of the current row; throws DatabaseError naming the column when the result
    // has none of that name (compared without regard to ASCII case) or there is no current row.
    FieldValue field(std::string_view name) const;
    std::vector<std::string> columnNames() const;
    void close();

private:
    friend class Transaction;
    explicit ResultSet(std::unique_ptr<detail::CursorState> state);
    void fetch();

    std::unique_ptr<detail::CursorState> state_;
    bool eof_ = true;
};

} // namespace zestawak::database
