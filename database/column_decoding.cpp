/*
 * Turns the raw bytes of a fetched row into a FieldValue::Value, guided by the type, offsets,
 * length, scale and character set in a Column. The null indicator is looked at first; then the SQL
 * type decides how the bytes are read and which alternative carries them. The result owns its
 * data, so the row buffer can be reused for the next row.
 */
#include "column_decoding.h"

#include "client_library.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <firebird/Interface.h>

namespace zestawak::database {

namespace {

// Copied with memcpy because a plain cast would read through a pointer of the wrong type, perhaps
// misaligned.
template <typename T> T readAs(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;

} // namespace

bool sameName(std::string_view a, std::string_view b) {
    // The four-iterator form of std::equal also compares the lengths, so a name is not equal to
    // its own prefix.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

FieldValue::Value decode(const Column& column, const unsigned char* row) {
    if (readAs<short>(row + column.nullOffset) != 0) {
        return FieldValue::Null{};
    }
    const unsigned char* at = row + column.offset;
    const TextEncoding encoding =
        column.charset == kCharsetUtf8 || column.charset == kCharsetUnicodeFss
            ? TextEncoding::Utf8
            : TextEncoding::Windows1250;
    switch (column.type) {
    case SQL_VARYING: {
        // The text is preceded by a two-byte length, hence at + 2.
        const auto length = readAs<unsigned short>(at);
        return FieldValue::Text{std::string(reinterpret_cast<const char*>(at + 2), length),
                                encoding};
    }
    case SQL_TEXT: {
        std::string bytes(reinterpret_cast<const char*>(at), column.length);
        // For a text of blanks alone find_last_not_of gives npos, npos + 1 wraps to 0 and the
        // whole text is erased.
        bytes.erase(bytes.find_last_not_of(' ') + 1);
        return FieldValue::Text{std::move(bytes), encoding};
    }
    case SQL_SHORT:
        // The scale is passed on, not applied: 1250 with scale -2 stands for 12.50.
        return FieldValue::Integer{readAs<std::int16_t>(at), column.scale};
    case SQL_LONG:
        return FieldValue::Integer{readAs<std::int32_t>(at), column.scale};
    case SQL_INT64:
        return FieldValue::Integer{readAs<std::int64_t>(at), column.scale};
    case SQL_BOOLEAN:
        return FieldValue::Integer{*at != 0 ? 1 : 0, 0};
    case SQL_FLOAT:
        return static_cast<double>(readAs<float>(at));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAs<double>(at);
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP: {
        unsigned year = 0, month = 0, day = 0;
        // A timestamp begins with its date, so both types share this read and the time of day is
        // dropped.
        master()->getUtilInterface()->decodeDate(readAs<ISC_DATE>(at), &year, &month, &day);
        return Date{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
    }
    case SQL_NULL:
        return FieldValue::Null{};
    default:
        return FieldValue::Unsupported{};
    }
}

} // namespace zestawak::database
