#pragma once

#include <cstdint>
#include <string>

namespace zestawak::app {

// The values shared with the manager program; each keeps its default when it cannot be read.
struct Settings {
    std::string databaseAlias = "SCRABBLE";
    double byeBigPoints = 0.5;
    std::int32_t byeSmallPoints = 300;
};

} // namespace zestawak::app
