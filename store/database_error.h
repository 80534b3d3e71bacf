#pragma once

#include <stdexcept>
#include <string>

namespace zestawak::store {

// Anything that ends a unit of work: a statement the server rejected (with the server's full
// status text), a lost connection, a column the result lacks, a value that cannot be converted.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zestawak::store
