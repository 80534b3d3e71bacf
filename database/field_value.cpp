#include "field_value.h"

#include "database_error.h"
#include "messages.h"
#include "statement_text.h"
#include "windows1250.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zestawak::database {

namespace {

// Joins several lambdas into one visitor for std::visit. A lambda naming the stored type exactly
// is preferred to the generic const auto& one, which therefore catches just the remaining
// alternatives.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// value * 10^scale as an exact integer, when it is one.
std::optional<std::int64_t> exactInteger(const FieldValue::Integer& number) {
    std::int64_t value = number.value;
    // A negative scale drops decimals while they are zero: 1200 with scale -2 gives 12, whereas
    // 1250 stops at 125, whose last digit is 5, and gives nothing.
    for (int s = number.scale; s < 0; ++s) {
        if (value % 10 != 0) {
            return std::nullopt;
        }
        value /= 10;
    }
    for (int s = number.scale; s > 0; --s) {
        // Tested before multiplying, because overflow of a signed integer is undefined and could
        // not be detected afterwards.
        if (value > std::numeric_limits<std::int64_t>::max() / 10 ||
            value < std::numeric_limits<std::int64_t>::min() / 10) {
            return std::nullopt;
        }
        value *= 10;
    }
    return value;
}

// Dividing by the exact power of ten rounds once, to the real nearest the stored decimal;
// multiplying by an inexact 0.1 or 0.01 would not (3 * 0.1 is not 0.3).
double toDouble(const FieldValue::Integer& number) {
    // A double holds integers exactly up to 2^53; a larger value may already be rounded here,
    // before the scale is applied.
    const auto value = static_cast<double>(number.value);
    return number.scale < 0 ? value / std::pow(10.0, -number.scale)
                            : value * std::pow(10.0, number.scale);
}

// Strips blanks alone; a tab or line break stays and makes the numeric conversions refuse the
// text.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

FieldValue::FieldValue(std::string column, Value value)
    : column_(std::move(column)), value_(std::move(value)) {}

bool FieldValue::isNull() const {
    return std::holds_alternative<Null>(value_);
}

// Both branches throw, so callers can use their value after the test without another one, and
// rawBytes() needs no return after its call.
void FieldValue::conversionError(std::string_view wanted) const {
    if (isNull()) {
        throw DatabaseError(nullValueMessage(column_, wanted));
    }
    throw DatabaseError(unreadableValueMessage(column_, wanted));
}

std::int32_t FieldValue::asInteger() const {
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    const auto fits = [](auto v) { return v >= min && v <= max; };
    const std::optional<std::int64_t> value = std::visit(
        Overloaded{
            [](const Integer& number) { return exactInteger(number); },
            [](double real) -> std::optional<std::int64_t> {
                // NaN, infinities and fractions are refused. The bound of 1e18 lies below the
                // largest 64-bit integer, about 9.2e18, so the cast is always defined.
                if (std::isfinite(real) && std::trunc(real) == real && std::fabs(real) < 1e18) {
                    return static_cast<std::int64_t>(real);
                }
                return std::nullopt;
            },
            [](const Text& text) -> std::optional<std::int64_t> {
                const std::string digits = trimmed(text.bytes);
                std::int64_t parsed = 0;
                const auto [end, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
                // The whole text has to be used up: "12a" parses as 12 but stops at the a and is
                // refused. So are an empty text and "+5", as from_chars takes no plus sign.
                if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
                    return std::nullopt;
                }
                return parsed;
            },
            [](const auto&) -> std::optional<std::int64_t> { return std::nullopt; },
        },
        value_);
    // A value can be whole and still too large: 3000000000 gets through the visitor but exceeds
    // the 32-bit maximum of 2147483647. It is refused, not cut off.
    if (!value || !fits(*value)) {
        conversionError(kWantedInteger);
    }
    return static_cast<std::int32_t>(*value);
}

double FieldValue::asReal() const {
    const std::optional<double> value = std::visit(
        Overloaded{
            [](const Integer& number) -> std::optional<double> { return toDouble(number); },
            [](double real) -> std::optional<double> { return real; },
            [](const Text& text) -> std::optional<double> {
                const std::string digits = trimmed(text.bytes);
                double parsed = 0;
                // from_chars ignores the locale and expects a decimal point, so "1,5" stops at the
                // comma and is refused.
                const auto [end, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
                if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
                    return std::nullopt;
                }
                return parsed;
            },
            [](const auto&) -> std::optional<double> { return std::nullopt; },
        },
        value_);
    if (!value) {
        conversionError(kWantedNumber);
    }
    return *value;
}

std::string FieldValue::asText() const {
    const std::optional<std::string> value =
        std::visit(Overloaded{
                       [](const Integer& number) -> std::optional<std::string> {
                           // Whole values are written as integers without their declared decimals:
                           // 1200 with scale -2 gives "12". 1250 is not whole and goes on as the
                           // real 12.5.
                           if (const auto exact = exactInteger(number)) {
                               return std::to_string(*exact);
                           }
                           return sql::formatNumber(sql::Real{toDouble(number)});
                       },
                       [](double real) -> std::optional<std::string> {
                           if (!std::isfinite(real)) {
                               return std::nullopt;
                           }
                           return sql::formatNumber(sql::Real{real});
                       },
                       [](const Text& text) -> std::optional<std::string> {
                           // The result is UTF-8 either way; rawBytes() is the way to the bytes as
                           // they were stored.
                           return text.encoding == TextEncoding::Utf8
                                      ? text.bytes
                                      : windows1250ToUtf8(text.bytes);
                       },
                       [](const Date& date) -> std::optional<std::string> {
                           char buffer[32];
                           // Padded with zeros, so month 3 and day 5 give "03-05" and the texts of
                           // four-digit years sort by date.
                           std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year,
                                         date.month, date.day);
                           return std::string(buffer);
                       },
                       [](const auto&) -> std::optional<std::string> { return std::nullopt; },
                   },
                   value_);
    if (!value) {
        conversionError("tekst");
    }
    return *value;
}

// Returns a reference into this object, so the FieldValue must outlive its use. With field(),
// which returns by value, keep the result in a variable first.
const std::string& FieldValue::rawBytes() const {
    if (const auto* text = std::get_if<Text>(&value_)) {
        return text->bytes;
    }
    conversionError("tekst");
}

// Does not throw: a null, a date and even the text "5" are equal to no integer.
bool FieldValue::equalsInteger(std::int64_t n) const {
    return std::visit(Overloaded{
                          [n](const Integer& number) {
                              const auto exact = exactInteger(number);
                              // A value with a fraction has no exact integer, so 1250 with scale
                              // -2 equals neither 12 nor 13.
                              return exact && *exact == n;
                          },
                          [n](double real) { return real == static_cast<double>(n); },
                          [](const auto&) { return false; },
                      },
                      value_);
}

} // namespace zestawak::database
