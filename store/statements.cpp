/*
 * Turns numbers into SQL text and joins them with literal pieces into a statement. Literals are
 * copied as they are, while a number goes through the formatNumber overload of its type. The
 * digits come from std::to_chars, so the decimal separator is a point whatever the locale.
 */
#include "statements.h"

#include "database_error.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zestawak::store::sql {

std::string formatNumber(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    std::array<char, 16> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::string formatNumber(Real value) {
    // An infinity or NaN would be written as a word, which is no SQL number.
    if (!std::isfinite(value.value)) {
        throw DatabaseError("Liczba dużych punktów za pauzę w ustawieniach nie jest liczbą; "
                            "proszę ją poprawić w ustawieniach programu turniejowego.");
    }
    std::array<char, 64> buffer{};
    // Up to 15 significant digits hide binary rounding noise: 0.1 + 0.2 comes out as 0.3.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.value,
                                         std::chars_format::general, 15);
    return std::string(buffer.data(), end);
}

std::string statement(std::initializer_list<Part> parts) {
    std::string text;
    for (const Part& part : parts) {
        if (const auto* literal = std::get_if<std::string_view>(&part)) {
            text += *literal;
            continue;
        }
        const std::string number = std::holds_alternative<std::int32_t>(part)
                                       ? formatNumber(std::get<std::int32_t>(part))
                                       : formatNumber(std::get<Real>(part));
        // A negative number after an operator is bracketed: "DDP-" and -0.5 give "DDP-(-0.5)",
        // since "--" would start an SQL comment.
        const bool afterOperator = !text.empty() && (text.back() == '-' || text.back() == '+');
        if (afterOperator && number.front() == '-') {
            text += '(' + number + ')';
        } else {
            text += number;
        }
    }
    return text;
}

} // namespace zestawak::store::sql
