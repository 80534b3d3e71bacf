/*
 * Turns the text of a Wine registry file into keys with typed values, one line at a time.
 * parseWineRegistry checks the header, then reads each line as a key or passes it to parseEntry,
 * which takes the name and leaves the data to parseData; hex data may pull further lines from the
 * same LineReader. The small parsers take a string_view by reference and cut from its front what
 * they have read. Bad text is thrown as Damage and caught in the main loop, so it costs one value
 * or key and not the whole file.
 */
#include "wine_registry_parser.h"

#include "messages.h"

#include <optional>
#include <string_view>

namespace zestawak::settings {

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";

// Lines end at "\n"; a "\r" before it belongs to the line ending.
class LineReader {
public:
    explicit LineReader(std::span<const std::uint8_t> bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    std::optional<std::string_view> next() {
        // A final "\n" does not produce an extra empty line: after "a\n" the position equals the
        // size and the reading is over.
        if (position_ >= text_.size()) {
            return std::nullopt;
        }
        const std::size_t end = text_.find('\n', position_);
        std::string_view line =
            text_.substr(position_, end == std::string_view::npos ? text_.npos : end - position_);
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

    // Number of the line returned last, counted from 1; 0 before the first next().
    std::size_t lineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t lineNumber_ = 0;
};

// A line that makes its value or key unreadable.
struct Damage {
    std::string reason;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view skipSpaces(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A character past U+FFFF becomes a surrogate pair. For U+1F600, subtracting 0x10000 leaves
// 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Wine writes every character above 127 as an escape; raw bytes above 127 come from a hand
// edit, and are accepted as UTF-8 only.
std::optional<char32_t> decodeUtf8(std::string_view& s) {
    // Needs a non-empty s. The bytes are removed from s only on success.
    const auto lead = static_cast<unsigned char>(s.front());
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only begin overlong forms and leads from 0xF5 up would pass U+10FFFF, so
    // they fall to the last branch together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07u, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (s.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0u) != 0x80u) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: for C5 BC the lead gives 5, and 5 * 64 + 0x3C is
        // 0x17C.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // minimum catches overlong forms: E0 80 80 decodes to 0, which is below 0x800. Surrogates are
    // not valid in UTF-8 even though they fit in three bytes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    s.remove_prefix(length);
    return cp;
}

// Returns 0 for a character that is no control escape; none of the listed escapes stands for 0, so
// the caller can use it as the test.
char16_t controlEscape(char c) {
    switch (c) {
    case 'a':
        return u'\a';
    case 'b':
        return u'\b';
    case 'e':
        return u'\x1b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'v':
        return u'\v';
    default:
        return 0;
    }
}

// Reads Wine's escaped text up to the closing delimiter, which is consumed. The escapes are
// \x with 1 to 4 hex digits (one UTF-16 code unit), \ with 1 to 3 octal digits, the C letters
// \a \b \e \f \n \r \t \v, and \ before any other character for that character itself.
std::u16string parseEscaped(std::string_view& s, char close) {
    std::u16string out;
    while (true) {
        // s holds a single line, so text whose delimiter is missing ends here and cannot run on
        // into the next line.
        if (s.empty()) {
            throw Damage{registryUnclosedMessage(close)};
        }
        const char c = s.front();
        // Only a bare delimiter ends the text; an escaped one is taken together with its backslash
        // further down.
        if (c == close) {
            s.remove_prefix(1);
            return out;
        }
        // Compared as unsigned, because char may be signed and bytes above 127 would then be
        // negative.
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::optional<char32_t> cp = decodeUtf8(s);
            if (!cp) {
                throw Damage{kRegistryNotTextMessage};
            }
            appendCodePoint(out, *cp);
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            throw Damage{kRegistryControlCharacterMessage};
        }
        s.remove_prefix(1);
        if (c != '\\') {
            out.push_back(static_cast<char16_t>(c));
            continue;
        }
        if (s.empty()) {
            throw Damage{kRegistryTrailingBackslashMessage};
        }
        const char escaped = s.front();
        if (escaped == 'x') {
            s.remove_prefix(1);
            unsigned unit = 0;
            int digits = 0;
            // Takes as many digits as it can, up to four: \x17c is U+017C, and in \x017cab the
            // "ab" is ordinary text again. Without the limit those letters would be drawn into the
            // number.
            while (digits < 4 && !s.empty() && hexDigit(s.front()) >= 0) {
                unit = unit * 16 + static_cast<unsigned>(hexDigit(s.front()));
                s.remove_prefix(1);
                ++digits;
            }
            if (digits == 0) {
                throw Damage{kRegistryHexEscapeWithoutDigitsMessage};
            }
            // A character past U+FFFF takes two such escapes, one for each surrogate; pairing is
            // not checked here.
            out.push_back(static_cast<char16_t>(unit));
        } else if (escaped >= '0' && escaped <= '7') {
            unsigned unit = 0;
            // \101 gives 65, the letter A. Three digits reach at most 511, which fits one UTF-16
            // unit.
            for (int digits = 0; digits < 3 && !s.empty() && s.front() >= '0' && s.front() <= '7';
                 ++digits) {
                unit = unit * 8 + static_cast<unsigned>(s.front() - '0');
                s.remove_prefix(1);
            }
            out.push_back(static_cast<char16_t>(unit));
        } else if (const char16_t control = controlEscape(escaped); control != 0) {
            s.remove_prefix(1);
            out.push_back(control);
        } else if (static_cast<unsigned char>(escaped) >= 0x20 &&
                   static_cast<unsigned char>(escaped) < 0x7F) {
            // The escaped quote, bracket and backslash come through here and lose their special
            // meaning.
            s.remove_prefix(1);
            out.push_back(static_cast<char16_t>(escaped));
        } else {
            throw Damage{kRegistryBadEscapeMessage};
        }
    }
}

void expectLineEnd(std::string_view rest) {
    if (!skipSpaces(rest).empty()) {
        throw Damage{kRegistryTextAfterValueMessage};
    }
}

// Strings are stored as Windows stores them: UTF-16LE with a closing zero character.
std::vector<std::uint8_t> stringData(const std::u16string& text) {
    std::vector<std::uint8_t> data;
    data.reserve((text.size() + 1) * 2);
    for (const char16_t unit : text) {
        data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        // Low byte first whatever the machine's own order: U+017C is stored as 7C 01.
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

// Comma-separated bytes of 1 or 2 hex digits; a line ending in "\" goes on in the next line.
std::vector<std::uint8_t> parseHexBytes(std::string_view rest, LineReader& lines) {
    std::vector<std::uint8_t> data;
    while (true) {
        rest = skipSpaces(rest);
        // The end of the line is accepted both right after the colon, which gives a value of size
        // 0, and after a trailing comma.
        if (rest.empty()) {
            return data;
        }
        // A backslash continues the data only when nothing but spaces follows it; otherwise it is
        // reported below as not being hex.
        if (rest.front() == '\\' && skipSpaces(rest.substr(1)).empty()) {
            const std::optional<std::string_view> next = lines.next();
            if (!next) {
                throw Damage{kRegistryDataPastEndMessage};
            }
            // The reader is shared with the main loop, which therefore goes on after the last
            // continued line.
            rest = *next;
            continue;
        }
        const int high = hexDigit(rest.front());
        if (high < 0) {
            throw Damage{kRegistryNotHexMessage};
        }
        rest.remove_prefix(1);
        unsigned byte = static_cast<unsigned>(high);
        // One digit is enough for a byte: "a" is 0x0A and "1f" is 0x1F. A third digit, as in
        // "123", ends in the missing comma error below.
        if (!rest.empty() && hexDigit(rest.front()) >= 0) {
            byte = byte * 16 + static_cast<unsigned>(hexDigit(rest.front()));
            rest.remove_prefix(1);
        }
        data.push_back(static_cast<std::uint8_t>(byte));
        rest = skipSpaces(rest);
        if (!rest.empty() && rest.front() == ',') {
            rest.remove_prefix(1);
        } else if (!rest.empty() && rest.front() != '\\') {
            throw Damage{kRegistryBytesWithoutCommasMessage};
        }
    }
}

std::uint32_t parseHexNumber(std::string_view& s, int maxDigits) {
    std::uint32_t number = 0;
    int digits = 0;
    while (!s.empty() && hexDigit(s.front()) >= 0) {
        // Digits are counted, leading zeros included. The callers allow 8, which keeps the number
        // within 32 bits.
        if (++digits > maxDigits) {
            throw Damage{kRegistryNumberTooLargeMessage};
        }
        number = number * 16 + static_cast<std::uint32_t>(hexDigit(s.front()));
        s.remove_prefix(1);
    }
    if (digits == 0) {
        throw Damage{kRegistryNumberWithoutDigitsMessage};
    }
    return number;
}

// Leaves s untouched when the prefix does not match, so that parseData can try one form after
// another on the same text.
bool consumePrefix(std::string_view& s, std::string_view prefix) {
    if (!s.starts_with(prefix)) {
        return false;
    }
    s.remove_prefix(prefix.size());
    return true;
}

RegistryValue parseData(std::string_view rest, LineReader& lines) {
    // Works on rest as the prefix test left it, just past the opening quote, which is why it is
    // captured by reference.
    const auto text = [&](RegistryType type) {
        const std::u16string value = parseEscaped(rest, '"');
        expectLineEnd(rest);
        return RegistryValue{static_cast<std::uint32_t>(type), stringData(value)};
    };
    if (consumePrefix(rest, "\"") || consumePrefix(rest, "str:\"")) {
        return text(RegistryType::String);
    }
    if (consumePrefix(rest, "str(2):\"")) {
        return text(RegistryType::ExpandableString);
    }
    if (consumePrefix(rest, "str(7):\"")) {
        // Zero characters between the strings, written as escapes, stay in the data; stringData
        // adds one more after the last.
        return text(RegistryType::MultiString);
    }
    if (consumePrefix(rest, "dword:")) {
        const std::uint32_t number = parseHexNumber(rest, 8);
        expectLineEnd(rest);
        std::vector<std::uint8_t> data(4);
        for (std::size_t i = 0; i < 4; ++i) {
            // Least significant byte first: 0x12c becomes 2C 01 00 00.
            data[i] = static_cast<std::uint8_t>(number >> (8 * i));
        }
        return RegistryValue{static_cast<std::uint32_t>(RegistryType::Dword), std::move(data)};
    }
    if (consumePrefix(rest, "hex:")) {
        return RegistryValue{static_cast<std::uint32_t>(RegistryType::Binary),
                             parseHexBytes(rest, lines)};
    }
    if (consumePrefix(rest, "hex(")) {
        const std::uint32_t type = parseHexNumber(rest, 8);
        if (!consumePrefix(rest, "):")) {
            throw Damage{kRegistryTypeWithoutEndMessage};
        }
        // Types outside RegistryType are kept by their number: "hex(b):" gives type 11.
        return RegistryValue{type, parseHexBytes(rest, lines)};
    }
    throw Damage{kRegistryUnknownValueMessage};
}

WineRegistryEntry parseEntry(std::string_view line, LineReader& lines) {
    WineRegistryEntry entry;
    if (consumePrefix(line, "@")) {
        // the key's default value keeps the empty name
    } else if (consumePrefix(line, "\"")) {
        entry.name = parseEscaped(line, '"');
    } else {
        throw Damage{kRegistryNeitherKeyNorValueMessage};
    }
    line = skipSpaces(line);
    if (!consumePrefix(line, "=")) {
        throw Damage{kRegistryNameWithoutEqualsMessage};
    }
    entry.value = parseData(skipSpaces(line), lines);
    return entry;
}

} // namespace

std::variant<WineRegistryContent, WineRegistryFailure>
parseWineRegistry(std::span<const std::uint8_t> bytes) {
    LineReader lines(bytes);
    const std::optional<std::string_view> header = lines.next();
    // The whole line must match; even a trailing space makes the file a failure and not a problem
    // of one line.
    if (!header || *header != kHeader) {
        return WineRegistryFailure{registryHeaderMessage(std::string(kHeader))};
    }
    WineRegistryContent content;
    // The values after a damaged key line belong to that key and are skipped with it.
    enum class Place { BeforeFirstKey, InKey, InDamagedKey } place = Place::BeforeFirstKey;
    const auto problem = [&](std::size_t lineNumber, std::string reason) {
        content.problems.push_back({lineNumber, std::move(reason)});
    };
    while (const std::optional<std::string_view> next = lines.next()) {
        // Taken before parseEntry runs, since continued hex data moves the reader on; a problem is
        // thus reported at the line where the value begins.
        const std::size_t lineNumber = lines.lineNumber();
        const std::string_view line = skipSpaces(*next);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        try {
            if (line.front() == '[') {
                // Assumed damaged until the path has been read: if parseEscaped throws, place
                // stays so and the following values do not slip into the previous key.
                place = Place::InDamagedKey;
                std::string_view rest = line.substr(1);
                // Anything after the closing bracket, such as the number in the header's example,
                // is ignored.
                content.keys.push_back(WineRegistryKey{parseEscaped(rest, ']'), {}});
                place = Place::InKey;
            } else if (place == Place::InKey) {
                // InKey is set only after a key has been added, so back() exists. When parseEntry
                // throws, nothing is appended and the key keeps its earlier entries.
                content.keys.back().entries.push_back(parseEntry(line, lines));
            } else if (place == Place::BeforeFirstKey) {
                problem(lineNumber, kRegistryValueBeforeKeyMessage);
            }
        } catch (const Damage& damage) {
            // Values under a damaged key match no branch above, so only the key's own line is
            // reported.
            problem(lineNumber, damage.reason);
        }
    }
    return content;
}

} // namespace zestawak::settings
