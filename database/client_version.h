#pragma once

#include <string>

namespace zestawak::database {

// The Firebird client library's version as it reports it ("3.0"), loading the library when it
// is not loaded yet. Throws DatabaseError, saying why, when it cannot be loaded.
std::string clientLibraryVersion();
// The file of the client library in use, loading it as clientLibraryVersion does.
std::string clientLibraryPath();

} // namespace zestawak::database
