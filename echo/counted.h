#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zestawak::echo {

// The nouns a message counts.
enum class CountedNoun { Table, Rematch, Page, Player, Round, Bye };

// The noun's form after a count, as Polish says it in the nominative: the singular for exactly
// one, the plural for counts ending in 2-4 but not 12-14, the genitive plural for the rest
// ("1 stół", "2 stoły", "5 stołów", "12 stołów", "22 stoły", "101 stołów"). UTF-8.
std::string_view nounAfter(std::int64_t count, CountedNoun noun);

// The count and its noun: "3 stoły".
std::string counted(std::int64_t count, CountedNoun noun);

} // namespace zestawak::echo
