#include "registry.h"

#include <QString>
#include <bit>

namespace zestawak::app {

namespace {

[[noreturn]] void failRead(const std::u16string& name, const char* expected) {
    throw RegistryReadError("registry value \"" + QString::fromStdU16String(name).toStdString() +
                            "\" is not " + expected);
}

RegistryValue valueOrFail(std::optional<RegistryValue> value, const std::u16string& name,
                          const char* expected) {
    if (!value) {
        failRead(name, expected);
    }
    return std::move(*value);
}

std::uint64_t littleEndian(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t result = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        result = (result << 8) | bytes[i];
    }
    return result;
}

} // namespace

std::u16string RegistryKey::readString(const std::u16string& name) const {
    const RegistryValue raw = valueOrFail(value(name), name, "a string");
    if (raw.type != static_cast<std::uint32_t>(RegistryType::String) &&
        raw.type != static_cast<std::uint32_t>(RegistryType::ExpandableString)) {
        failRead(name, "a string");
    }
    std::u16string text;
    for (std::size_t i = 0; i + 1 < raw.data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(raw.data[i] | (raw.data[i + 1] << 8));
        if (unit == u'\0') {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

double RegistryKey::readDouble(const std::u16string& name) const {
    const RegistryValue raw = valueOrFail(value(name), name, "8 bytes of binary data");
    if (raw.type != static_cast<std::uint32_t>(RegistryType::Binary) || raw.data.size() != 8) {
        failRead(name, "8 bytes of binary data");
    }
    return std::bit_cast<double>(littleEndian(raw.data));
}

std::int32_t RegistryKey::readInteger(const std::u16string& name) const {
    const RegistryValue raw = valueOrFail(value(name), name, "a 32-bit number");
    if (raw.type != static_cast<std::uint32_t>(RegistryType::Dword) || raw.data.size() != 4) {
        failRead(name, "a 32-bit number");
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(littleEndian(raw.data)));
}

} // namespace zestawak::app
