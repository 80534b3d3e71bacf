#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zestawak::settings {

// The registry's value types that the settings care about; others are kept by number.
enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,           // REG_SZ
    ExpandableString = 2, // REG_EXPAND_SZ
    Binary = 3,           // REG_BINARY
    Dword = 4,            // REG_DWORD, little-endian
    MultiString = 7,      // REG_MULTI_SZ
};

// A value as the registry stores it: its type and its bytes. Strings are UTF-16LE and
// normally end with a zero character, but nothing guarantees that.
struct RegistryValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

// A read of a value that does not exist or whose type or size is not the one asked for.
class RegistryReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One open key under the current user's hive; closed when destroyed. Value names are
// matched without regard to case, as Windows does.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;

    bool valueExists(const std::u16string& name) const { return value(name).has_value(); }

    // REG_SZ, or REG_EXPAND_SZ taken literally; up to the first zero character, and empty for
    // a value of size 0.
    std::u16string readString(const std::u16string& name) const;
    // REG_BINARY of exactly 8 bytes: an IEEE 754 double, least significant byte first.
    double readDouble(const std::u16string& name) const;
    // REG_DWORD of exactly 4 bytes, taken as signed.
    std::int32_t readInteger(const std::u16string& name) const;

protected:
    virtual std::optional<RegistryValue> value(const std::u16string& name) const = 0;
};

// UTF-8 of a registry name or string; a lone surrogate becomes U+FFFD.
std::string toUtf8(const std::u16string& text);

// The current user's hive.
class Registry {
public:
    virtual ~Registry() = default;
    // Opens an existing key by its path ("Software\\Maker\\Key"), never creating it; null
    // when it does not exist or cannot be opened for reading and writing. The key does not
    // outlive the registry.
    virtual std::unique_ptr<RegistryKey> openKey(const std::u16string& path) const = 0;
};

} // namespace zestawak::settings
