/*
 * Ends attachments, transactions and cursors by one pattern: the closing call gets its own Status,
 * read with failed() and not check(), so a server error cannot throw out of a destructor.
 * release() follows only a failed call, because a successful one has already given up the
 * reference.
 */
#include "handles.h"

#include "firebird_status.h"

namespace zestawak::database::detail {

AttachmentState::~AttachmentState() {
    if (attachment) {
        Status status;
        attachment->detach(&status);
        if (status.failed()) {
            attachment->release();
        }
    }
    if (provider) {
        provider->release();
    }
}

bool AttachmentState::alive() const {
    Status status;
    attachment->ping(&status);
    return !status.failed();
}

TransactionState::~TransactionState() {
    if (transaction) {
        Status status;
        transaction->rollback(&status);
        if (status.failed()) {
            transaction->release();
        }
    }
}

void CursorState::close() {
    if (cursor) {
        Status status;
        cursor->close(&status);
        if (status.failed()) {
            cursor->release();
        }
        // Nulled so that the destructor's close() after an explicit one finds nothing left to end.
        cursor = nullptr;
    }
    if (metadata) {
        metadata->release();
        metadata = nullptr;
    }
    if (statement) {
        Status status;
        statement->free(&status);
        if (status.failed()) {
            statement->release();
        }
        statement = nullptr;
    }
}

} // namespace zestawak::database::detail
