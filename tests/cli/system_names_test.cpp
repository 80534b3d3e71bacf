/*
 * Checks how a pairing system's name typed on the command line becomes an engine value, and which
 * Polish names the reports print for two of the systems. One table pairs accepted spellings with
 * their system, and a second list holds near misses that must give no system at all.
 */
#include "cli/system_names.h"
#include "report/system_names.h"

#include <gtest/gtest.h>

namespace zestawak::cli {
namespace {

TEST(SystemNames, PolishWithAndWithoutPolishLettersAndEnglishInAnyCase) {
    const std::pair<const char*, engine::PairingSystem> accepted[] = {
        {"szwajcar", engine::PairingSystem::Swiss},   {"Szwajcar", engine::PairingSystem::Swiss},
        {"swiss", engine::PairingSystem::Swiss},      {"połówkowy", engine::PairingSystem::Halves},
        {"POŁÓWKOWY", engine::PairingSystem::Halves}, {"polowkowy", engine::PairingSystem::Halves},
        {"halves", engine::PairingSystem::Halves},    {"dubov", engine::PairingSystem::Dubov},
        {"Dubov", engine::PairingSystem::Dubov},      {"duńczyk", engine::PairingSystem::Danish},
        {"Duńczyk", engine::PairingSystem::Danish},   {"dunczyk", engine::PairingSystem::Danish},
        {"danish", engine::PairingSystem::Danish},
    };
    for (const auto& [name, system] : accepted) {
        EXPECT_EQ(systemFromCommandLine(QString::fromUtf8(name)), system) << name;
    }
    // Half the letters Polish is a typing slip, not a name.
    for (const char* rejected : {"połowkowy", "polówkowy", "szwajcarski", "dunczyk ", "", "0"}) {
        // The trailing space and the empty text are refused as well, so the input is neither
        // trimmed nor given a default system, and a number does not select one either.
        EXPECT_EQ(systemFromCommandLine(QString::fromUtf8(rejected)), std::nullopt) << rejected;
    }
    EXPECT_EQ(report::polishSystemName(engine::PairingSystem::Halves),
              QString::fromUtf8("Połówkowy"));
    EXPECT_EQ(report::polishSystemName(engine::PairingSystem::Danish),
              QString::fromUtf8("Duńczyk"));
}

} // namespace
} // namespace zestawak::cli
