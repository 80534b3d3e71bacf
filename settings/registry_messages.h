#pragma once

#include <string>

namespace zestawak::settings {

// The registry reader's texts. Plain C++: the reader and the settings read through it are built
// without Qt too, for the Windows leg that tests them alone.

// A value of the manager's settings that cannot be read as what it holds (RegistryReadError):
// missing, or of another type or size than the setting's (`kind`).
enum class RegistryValueKind { Text, Double, Integer };
std::string registryValueMissingMessage(const std::string& name);
std::string registryValueKindMessage(const std::string& name, RegistryValueKind kind);

} // namespace zestawak::settings
