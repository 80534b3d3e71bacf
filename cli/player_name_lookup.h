#pragma once

#include "store_session.h"

#include <cstdint>
#include <map>
#include <string>

namespace zestawak::cli {

// The players' names where the alias file says they are, by tourPlayerRef; empty without the
// PlayerName key, and when the key does not fit the database: that is then said on standard
// error, in Polish, naming the alias file, and the command goes on by start numbers.
std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session);
// The same inside the caller's unit of work.
std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session,
                                                    database::Transaction& reading);

} // namespace zestawak::cli
