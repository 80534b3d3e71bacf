#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zestawak::database {

// How the bytes of a text value are to be read.
enum class TextEncoding {
    Windows1250, // WIN1250 columns, and NONE columns, which hold the manager's Windows-1250 bytes
    Utf8,
};

// A date as stored, without a time of day.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// The value of one column of the current row, copied out of the fetch buffer.
// Reading a null value as a number or text is a conversion error (DatabaseError naming the
// column); equalsInteger never fails.
class FieldValue {
public:
    struct Null {};
    struct Text {
        std::string bytes; // as the client library delivered them
        TextEncoding encoding = TextEncoding::Windows1250;
    };
    // Integers of every width and scaled numerics keep their exact value as value * 10^scale.
    struct Integer {
        std::int64_t value = 0;
        int scale = 0;
    };
    // A kind the tool never reads (blob, time): reading it is a conversion error.
    struct Unsupported {};
    using Value = std::variant<Null, Integer, double, Text, Date, Unsupported>;

    FieldValue(std::string column, Value value);

    const std::string& column() const { return column_; }
    bool isNull() const;
    std::int32_t asInteger() const;
    double asReal() const;
    // UTF-8; an integer gives its decimal digits.
    std::string asText() const;
    // A text value's bytes exactly as the database delivered them.
    const std::string& rawBytes() const;
    bool equalsInteger(std::int64_t n) const;

private:
    [[noreturn]] void conversionError(std::string_view wanted) const;

    std::string column_;
    Value value_;
};

} // namespace zestawak::database
