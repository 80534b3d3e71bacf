#pragma once

#include "database/connection.h"

#include <type_traits>
#include <utility>

namespace zestawak::store {

// Runs `work` (given the transaction) as one unit of work that only reads, on one attachment:
// open the connection, start a read-only snapshot, work, commit, close. Whatever the work
// reads sees the database as it stood at one moment, and a command that needs several reads
// (the tournament list, the names, the round as stored, the load) attaches once for them all
// instead of once each. An error rolls the transaction back, leaves the connection open, as
// every failed unit of work does, and passes on.
template <class Work> auto ReadInOneUnit(database::Connection& connection, Work&& work) {
    connection.open();
    database::Transaction transaction =
        connection.startTransaction(database::Isolation::SnapshotReadOnly);
    if constexpr (std::is_void_v<decltype(std::forward<Work>(work)(transaction))>) {
        std::forward<Work>(work)(transaction);
        transaction.commit();
        connection.close();
    } else {
        auto result = std::forward<Work>(work)(transaction);
        transaction.commit();
        connection.close();
        return result;
    }
}

} // namespace zestawak::store
