/*
 * Checks that indices 0 to 3 convert to systems and their names convert back, with values outside
 * that range rejected.
 */
#include "engine/pairing_system.h"

#include <gtest/gtest.h>

namespace zestawak::engine {
namespace {

TEST(PairingSystemTest, NamesAndIndicesRoundTrip) {
    for (int i = 0; i < 4; ++i) {
        auto system = systemFromIndex(i);
        ASSERT_TRUE(system.has_value());
        EXPECT_EQ(systemFromName(systemName(*system)), system);
    }
    EXPECT_FALSE(systemFromIndex(-1).has_value());
    EXPECT_FALSE(systemFromIndex(4).has_value());
    // The enumerator's spelling is not accepted as a system name.
    EXPECT_FALSE(systemFromName("Swiss").has_value());
}

} // namespace
} // namespace zestawak::engine
