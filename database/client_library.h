#pragma once

namespace Firebird {
class IMaster;
}

namespace zestawak::database {

// Firebird's master interface, from which every other interface of the client library comes.
// The one place that reaches the client library itself.
Firebird::IMaster* master();

// Windows: from now on the whole process loads DLLs only from the program's folder and the
// system folders, never from the current folder or PATH, the client library and whatever it
// loads later included. Called first thing in main, before any library is loaded. Elsewhere it
// does nothing.
void limitLibrarySearch();

} // namespace zestawak::database
