#pragma once

#include "store/program_state.h"

#include <string>

namespace zestawak::settings {

// The values shared with the manager program; each keeps its default when it cannot be read.
struct Settings {
    std::string databaseAlias = "SCRABBLE";
    store::ByeCredit byeCredit{.bigPoints = 0.5, .smallPoints = 300};
};

} // namespace zestawak::settings
