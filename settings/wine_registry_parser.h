#pragma once

#include "registry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zestawak::settings {

// The text form in which Wine keeps a hive (user.reg, system.reg):
//   WINE REGISTRY Version 2
//   [Software\\Maker\\Key] 1700000000
//   #time=1d9a0b3c4d5e6f7
//   "Name"="text with \x17c escapes"
//   "Other"=dword:0000012c
//   @=hex:00,00,00,00,00,00,e0,3f

struct WineRegistryEntry {
    std::u16string name; // empty for the key's default value, written "@"
    RegistryValue value;
};

struct WineRegistryKey {
    std::u16string path; // relative to the hive, single backslashes: "Software\\Maker\\Key"
    std::vector<WineRegistryEntry> entries;
};

// A line that could not be understood; the value it held, or the whole key when the key's
// own line was damaged, is left out.
struct WineRegistryProblem {
    std::size_t line = 0; // from 1
    std::string reason;
};

struct WineRegistryContent {
    std::vector<WineRegistryKey> keys; // in file order; a path may repeat
    std::vector<WineRegistryProblem> problems;
};

// The file is not a Wine registry at all (its first line is not the header).
struct WineRegistryFailure {
    std::string reason;
};

// Pure and total: any bytes give one of the two, in time linear in the input.
std::variant<WineRegistryContent, WineRegistryFailure>
parseWineRegistry(std::span<const std::uint8_t> bytes);

} // namespace zestawak::settings
