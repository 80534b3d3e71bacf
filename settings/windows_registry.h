#pragma once

#ifdef _WIN32

#include "registry.h"

#include <utility>

namespace zestawak::settings {

// HKEY_CURRENT_USER of the Windows registry.
class WindowsRegistry : public Registry {
public:
    WindowsRegistry() = default;
    // Keys under HKEY_CURRENT_USER\<under> instead, so that tests keep their cases apart.
    explicit WindowsRegistry(std::u16string under) : under_(std::move(under)) {}

    std::unique_ptr<RegistryKey> openKey(const std::u16string& path) const override;

private:
    std::u16string under_;
};

} // namespace zestawak::settings

#endif
