/*
 * Turns the raw type and bytes that a registry backend returns from value() into text, a double or
 * an integer, and UTF-16 into UTF-8. The three readers share one path: fetch the value, throw
 * RegistryReadError if it is missing, throw again if its type or size does not match, and only
 * then decode. Bytes are assembled by shifts, so the result does not depend on the host's byte
 * order.
 */
#include "registry.h"

#include "registry_messages.h"

#include <bit>

namespace zestawak::settings {

namespace {

[[noreturn]] void failRead(const std::u16string& name, RegistryValueKind kind) {
    throw RegistryReadError(registryValueKindMessage(toUtf8(name), kind));
}

// An absent value becomes an exception here, so the readers can go straight to checking type and
// size.
RegistryValue valueOrFail(std::optional<RegistryValue> value, const std::u16string& name) {
    if (!value) {
        throw RegistryReadError(registryValueMissingMessage(toUtf8(name)));
    }
    return std::move(*value);
}

// Walks from the last byte down, so the first byte ends up lowest: 2C 01 00 00 gives 0x12C, 300.
// More than 8 bytes would push the highest-placed ones out of the result; the callers check for 4
// or 8 first.
std::uint64_t littleEndian(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t result = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        result = (result << 8) | bytes[i];
    }
    return result;
}

void appendUtf8(std::string& out, char32_t code) {
    const auto byte = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        // U+0142 takes this branch: 0x142 >> 6 is 5, giving C5, and the low six bits are 2, giving
        // 82.
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string toUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The extra ++i skips the low half, which would otherwise be seen as
            // a lone surrogate.
            appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string RegistryKey::readString(const std::u16string& name) const {
    const RegistryValue raw = valueOrFail(value(name), name);
    if (raw.type != static_cast<std::uint32_t>(RegistryType::String) &&
        raw.type != static_cast<std::uint32_t>(RegistryType::ExpandableString)) {
        failRead(name, RegistryValueKind::Text);
    }
    std::u16string text;
    // Testing i + 1 keeps the second byte of each pair in bounds: an odd trailing byte is dropped,
    // and empty data gives an empty text.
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
    const RegistryValue raw = valueOrFail(value(name), name);
    if (raw.type != static_cast<std::uint32_t>(RegistryType::Binary) || raw.data.size() != 8) {
        failRead(name, RegistryValueKind::Double);
    }
    return std::bit_cast<double>(littleEndian(raw.data));
}

std::int32_t RegistryKey::readInteger(const std::u16string& name) const {
    const RegistryValue raw = valueOrFail(value(name), name);
    if (raw.type != static_cast<std::uint32_t>(RegistryType::Dword) || raw.data.size() != 4) {
        failRead(name, RegistryValueKind::Integer);
    }
    // Going through the unsigned 32-bit type keeps the bit pattern, so FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(littleEndian(raw.data)));
}

} // namespace zestawak::settings
