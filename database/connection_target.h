#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace zestawak::database {

// Where a connection goes, as resolved from a database alias.
struct ConnectionTarget {
    std::string database;                 // a file path, or a server-side alias
    std::string host;                     // empty: embedded, the file is opened in-process
    std::string port;                     // empty: the server's default
    std::string characterSet = "WIN1250"; // connection character set
};

// How a connection behaves, as the alias file may set it per alias.
struct ConnectionOptions {
    // How long a statement waits for a row another transaction holds before it fails.
    std::chrono::seconds lockTimeout{5};
    // How long opening the connection waits for the host, the server or the engine to answer.
    std::chrono::seconds connectTimeout{15};
};

struct Credentials {
    std::string user;
    std::string password; // never printed or logged
};

// Asked for the login each time a closed connection opens.
using LoginHandler = std::function<Credentials()>;

} // namespace zestawak::database
