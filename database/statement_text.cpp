/*
 * Turns numbers into text that does not depend on the locale and splices them into the "{}" places
 * of a statement. fillSlots walks the text once from left to right and has each number written by
 * the formatNumber for its type. It throws DatabaseError when places and numbers differ in count,
 * so a half-filled statement is never returned.
 */
#include "statement_text.h"

#include "database_error.h"
#include "messages.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zestawak::database::sql {

std::string formatNumber(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    std::array<char, 16> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::string formatNumber(Real value) {
    if (!std::isfinite(value.value)) {
        throw DatabaseError(kByeBigPointsNotANumberMessage);
    }
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.value,
                                         std::chars_format::general, 15);
    return std::string(buffer.data(), end);
}

std::string fillSlots(std::string_view text, std::span<const Number> numbers) {
    std::string filled;
    std::size_t next = 0;
    for (const Number& number : numbers) {
        const std::size_t slot = text.find("{}", next);
        if (slot == std::string_view::npos) {
            throw DatabaseError(tooManyNumbersMessage(text));
        }
        // For "X={},Y={}" the first pass copies "X=" and sets next to 4, the second copies ",Y="
        // and sets it to 9.
        filled += text.substr(next, slot - next);
        next = slot + 2;
        const std::string digits = std::holds_alternative<std::int32_t>(number)
                                       ? formatNumber(std::get<std::int32_t>(number))
                                       : formatNumber(std::get<Real>(number));
        const bool afterOperator =
            !filled.empty() && (filled.back() == '-' || filled.back() == '+');
        if (afterOperator && digits.front() == '-') {
            filled += '(' + digits + ')';
        } else {
            filled += digits;
        }
    }
    if (text.find("{}", next) != std::string_view::npos) {
        throw DatabaseError(tooFewNumbersMessage(text));
    }
    filled += text.substr(next);
    return filled;
}

} // namespace zestawak::database::sql
