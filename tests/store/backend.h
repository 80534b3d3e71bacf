#pragma once

#include "private_server.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zestawak::test {

// Where a store test's database lives: a file opened in-process, or a private server.
enum class Backend { Embedded, Server };

inline std::string backendName(Backend backend) {
    return backend == Backend::Server ? "Server" : "Embedded";
}
// For tables of cases with a `name` member.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}
inline std::string backendTestName(const ::testing::TestParamInfo<Backend>& param) {
    return backendName(param.param);
}

// A test database on the chosen backend; the server, when there is one, outlives the database.
struct BackendDatabase {
    explicit BackendDatabase(Backend backend, DatabaseCharset charset = DatabaseCharset::Win1250)
        : server(backend == Backend::Server ? std::make_unique<PrivateServer>() : nullptr),
          database(server ? TestDatabase(*server, charset) : TestDatabase(charset)) {}

    std::unique_ptr<PrivateServer> server;
    TestDatabase database;
};

} // namespace zestawak::test
