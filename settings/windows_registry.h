#pragma once

#ifdef _WIN32

#include "registry.h"

namespace zestawak::app {

// HKEY_CURRENT_USER of the Windows registry.
class WindowsRegistry : public Registry {
public:
    std::unique_ptr<RegistryKey> openKey(const std::u16string& path) const override;
};

} // namespace zestawak::app

#endif
