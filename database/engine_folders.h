#pragma once

#include "connection_target.h"

#include <optional>
#include <string>
#include <vector>

namespace zestawak::database {

// The folder embedded Firebird keeps its lock files in: FIREBIRD_LOCK, or the platform's
// default, as the referee can find it (on Windows with %ProgramData% unexpanded).
std::string engineLockFolderPath();

// The folders the embedded engine works in and nothing of ours may write into: its lock folder
// and, when FIREBIRD_TMP names one, its temporary folder (by default the system's own, which
// the engine shares with every program and opens only with names of its own).
std::vector<std::string> engineWorkFolders();

// The database file the target opens in this process, for an embedded target (no host); none
// for a server's.
std::optional<std::string> localDatabaseFile(const ConnectionTarget& target);

} // namespace zestawak::database
