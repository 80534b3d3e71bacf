#include "settings/settings_loader.h"
#include "settings/wine_registry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

// Any bytes give a registry, and the settings read from it never throw.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zestawak::settings;
    const WineRegistry registry = WineRegistry::fromBytes(std::span(data, size));
    const Settings settings = LoadSettings(registry);
    // A NaN read from eight bytes is a value like any other; only a crash or a throw is a fault.
    (void)std::isnan(settings.byeCredit.bigPoints);
    return 0;
}
