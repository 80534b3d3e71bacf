#pragma once

#include "store_session.h"

#include <cstdint>
#include <map>
#include <string>

namespace zestawak::cli {

// The players' names where the alias file says they are, by tourPlayerRef; empty without the
// PlayerName key. A key that does not fit the database throws std::runtime_error naming the
// alias file, in Polish.
std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session);
// The same inside the caller's unit of work.
std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session,
                                                    database::Transaction& reading);

} // namespace zestawak::cli
