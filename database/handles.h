#pragma once

#include "column_decoding.h"

#include <chrono>
#include <firebird/Interface.h>
#include <string>
#include <vector>

// The owners of the client library's handles behind Connection, Transaction and ResultSet: each
// gives its handle back (detach, rollback, close and free) when it goes, and releases it
// instead when the server can no longer be asked.
namespace zestawak::database::detail {

struct AttachmentState {
    Firebird::IProvider* provider = nullptr;
    Firebird::IAttachment* attachment = nullptr;

    AttachmentState() = default;
    AttachmentState(const AttachmentState&) = delete;
    AttachmentState& operator=(const AttachmentState&) = delete;
    ~AttachmentState();

    // False once the server has gone away (stopped, restarted, the network cut).
    bool alive() const;
};

struct TransactionState {
    Firebird::ITransaction* transaction = nullptr;

    TransactionState() = default;
    TransactionState(const TransactionState&) = delete;
    TransactionState& operator=(const TransactionState&) = delete;
    ~TransactionState(); // rolls back what is still active
};

struct CursorState {
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* metadata = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    std::vector<Column> columns;
    std::vector<unsigned char> row;
    std::string sql;                             // to name its first table when a column is missing
    std::chrono::seconds lockTimeout{0};         // how long a fetch may wait for a row to lock
    Firebird::IAttachment* attachment = nullptr; // the connection's, asked after a conflict

    CursorState() = default;
    CursorState(const CursorState&) = delete;
    CursorState& operator=(const CursorState&) = delete;
    ~CursorState() { close(); }

    void close();
};

} // namespace zestawak::database::detail
