#include "statements.h"

#include "database_error.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zestawak::store::sql {

std::string formatNumber(std::int32_t value) {
    std::array<char, 16> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::string formatNumber(Real value) {
    if (!std::isfinite(value.value)) {
        throw DatabaseError("Liczba dużych punktów za pauzę w ustawieniach nie jest liczbą; "
                            "proszę ją poprawić w ustawieniach programu turniejowego.");
    }
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.value,
                                         std::chars_format::general, 15);
    return std::string(buffer.data(), end);
}

std::string statement(std::initializer_list<Part> parts) {
    std::string text;
    for (const Part& part : parts) {
        std::string number;
        if (const auto* literal = std::get_if<std::string_view>(&part)) {
            text += *literal;
            continue;
        }
        number = std::visit(
            [](const auto& value) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
                    return std::string(value);
                } else {
                    return formatNumber(value);
                }
            },
            part);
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
