#pragma once

#include "engine/round_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zestawak::testing {

// Players are named by letters in standings order: A has reference 1, B 2, and so on; past Z
// they are P27, P28, ... The standings are taken as given (the builder does not sort).
class RoundBuilder {
public:
    explicit RoundBuilder(int playerCount);

    RoundBuilder& met(std::string_view a, std::string_view b);
    RoundBuilder& met(std::int32_t refA, std::int32_t refB);
    RoundBuilder& metAll(std::string_view pairs); // "AB CD EF"
    RoundBuilder& bye(std::string_view player, int times = 1);
    RoundBuilder& bigPoints(std::vector<double> points);
    engine::TourPlayer& player(std::string_view name);

    engine::RoundState state;
};

std::string playerName(std::int32_t ref);
std::int32_t playerRef(std::string_view name);

// "1 A-B, 2 C-D, 3 bye E"; empty pairing as "none".
std::string describe(const engine::Pairing& pairing);

} // namespace zestawak::testing
