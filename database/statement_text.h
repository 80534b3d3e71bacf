#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Statements are fixed texts with numbers spliced in, no parameters: each is written whole, as
// the database receives it, with "{}" where a number goes.
namespace zestawak::database::sql {

// A statement's text with `Slots` places for numbers, counted when the catalogue is compiled.
template <std::size_t Slots> class Template {
public:
    consteval Template(const char* text) : text_(text) {
        if (countSlots(text_) != Slots) {
            throw "the text has another number of {} than its template says";
        }
    }
    constexpr std::string_view text() const { return text_; }

private:
    static constexpr std::size_t countSlots(std::string_view text) {
        std::size_t count = 0;
        for (std::size_t at = text.find("{}"); at != std::string_view::npos;
             at = text.find("{}", at + 2)) {
            ++count;
        }
        return count;
    }
    std::string_view text_;
};

// The one real number spliced in (the bye's big points).
struct Real {
    double value = 0;
};

using Number = std::variant<std::int32_t, Real>;

// Integers in plain decimal ("%ld" and "%i" alike: no padding, no grouping, "-" when negative).
std::string formatNumber(std::int32_t value);
// General format, at most 15 significant digits, shortest form, always "." as the separator,
// whatever the locale. Throws DatabaseError for a value that is not a finite number.
std::string formatNumber(Real value);

// The text with each "{}" replaced by the next number. A negative number right after "-" or
// "+" is put in parentheses, so that "NMP=NMP-{}" and -1 give "NMP=NMP-(-1)", not the comment
// "--1".
std::string fillSlots(std::string_view text, std::span<const Number> numbers);

// The statement with its numbers, as many as it has places, in order.
template <std::size_t Slots, class... Numbers>
requires(sizeof...(Numbers) == Slots) std::string
    fill(const Template<Slots>& statement, Numbers... numbers) {
    const std::array<Number, Slots> values{Number(numbers)...};
    return fillSlots(statement.text(), values);
}

// A column as a statement names it, with the table it belongs to.
struct TableColumn {
    std::string table; // upper case; empty when the statement names no table
    std::string column;
};
// The server names an unknown column as the statement wrote it ("NROZNICAMP", "G.LGAMEREF"):
// the table is the one of that alias or name, else the statement's first.
TableColumn columnOfStatement(std::string_view statement, std::string_view name);
// The first table a statement reads or changes (after FROM, UPDATE or INTO), upper case.
std::string firstTableOfStatement(std::string_view statement);

} // namespace zestawak::database::sql
