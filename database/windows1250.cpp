/*
 * Converts text between Windows-1250 and UTF-8 with one table for both directions: decoding
 * indexes it by byte, encoding searches it for the code point. Decoding handles every byte and
 * cannot fail, while encoding gives up at the first sequence or character it cannot convert and
 * returns no partial text. Bytes below 0x80 bypass the table either way.
 */
#include "windows1250.h"

#include <array>
#include <cstdint>

namespace zestawak::database {

namespace {

// Code points of the bytes 0x80 to 0xFF; below 0x80 the code page is ASCII.
// clang-format off
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};
// clang-format on

void appendUtf8(std::string& out, char32_t cp) {
    // Three bytes are enough because the caller passes only ASCII or 16-bit table entries. 0x0141
    // becomes C5 81, and 0x20AC becomes E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; none when malformed.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
    // The caller must make sure that i is inside the text.
    const auto lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110 four.
    // A continuation byte (10xxxxxx) in lead position matches none of them and gets 0.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Also stops a sequence cut off by the end of the text, before the loop below would read past
    // it.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        return std::nullopt;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((c >> 6) != 0x2) {
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Moves on only after a complete sequence; on failure i still points at the lead byte.
    i += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

std::string windows1250ToUtf8(std::string_view bytes) {
    std::string out;
    // Only an estimate, since some characters need three bytes; the string grows if it must.
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative, and the table index would be
        // wrong without this cast.
        const auto b = static_cast<unsigned char>(c);
        appendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kUpperHalf[b - 0x80]});
    }
    return out;
}

std::optional<std::string> utf8ToWindows1250(std::string_view text) {
    std::string out;
    // No increment here, because nextCodePoint advances i itself.
    for (std::size_t i = 0; i < text.size();) {
        const auto cp = nextCodePoint(text, i);
        if (!cp) {
            return std::nullopt;
        }
        if (*cp < 0x80) {
            out += static_cast<char>(*cp);
            continue;
        }
        bool found = false;
        for (std::size_t k = 0; k < kUpperHalf.size(); ++k) {
            // 0xFFFD marks undefined bytes in the table. Without the first test, a U+FFFD in the
            // text would match the first such entry and be written as byte 0x81; instead it makes
            // the conversion fail.
            if (kUpperHalf[k] != 0xFFFD && kUpperHalf[k] == *cp) {
                // The position gives the byte: 0x0141 stands at index 0x23, hence 0xA3.
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found) {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace zestawak::database
