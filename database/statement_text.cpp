/*
 * Splices numbers into SQL texts and recovers table and column names from such texts. Filling runs
 * left to right: each number goes through the formatNumber overload for its type and lands in the
 * next "{}". The lookups share one coarse scan, with no SQL grammar behind it: the statement is
 * cut into upper-case words, and the words after certain keywords are taken as tables and aliases.
 * Nothing is kept between calls apart from two constant keyword sets.
 */
#include "statement_text.h"

#include "database_error.h"
#include "messages.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace zestawak::database::sql {

std::string formatNumber(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room and ec needs no check.
    std::array<char, 16> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::string formatNumber(Real value) {
    if (!std::isfinite(value.value)) {
        throw DatabaseError(kByeBigPointsNotANumberMessage);
    }
    std::array<char, 64> buffer{};
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3". From 1e15 upwards
    // this format switches to an exponent, "1e+15".
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.value,
                                         std::chars_format::general, 15);
    return std::string(buffer.data(), end);
}

std::string fillSlots(std::string_view text, std::span<const Number> numbers) {
    std::string filled;
    // Start of the part of the text not yet copied. The search runs over the text and not over the
    // result, so inserted digits are never scanned for slots.
    std::size_t next = 0;
    for (const Number& number : numbers) {
        const std::size_t slot = text.find("{}", next);
        if (slot == std::string_view::npos) {
            throw DatabaseError(tooManyNumbersMessage(text));
        }
        filled += text.substr(next, slot - next);
        next = slot + 2;
        const std::string digits = std::holds_alternative<std::int32_t>(number)
                                       ? formatNumber(std::get<std::int32_t>(number))
                                       : formatNumber(std::get<Real>(number));
        // Looks at the last character already written, so only an operator directly before the
        // slot counts; after "- " with a space, -1 goes in bare as "- -1", which starts no
        // comment.
        const bool afterOperator =
            !filled.empty() && (filled.back() == '-' || filled.back() == '+');
        if (afterOperator && digits.front() == '-') {
            filled += '(' + digits + ')';
        } else {
            filled += digits;
        }
    }
    // A slot left over means the numbers ran out first. Calls through fill() have matching counts
    // already, so both count errors concern direct callers.
    if (text.find("{}", next) != std::string_view::npos) {
        throw DatabaseError(tooFewNumbersMessage(text));
    }
    filled += text.substr(next);
    return filled;
}

} // namespace zestawak::database::sql

namespace zestawak::database::sql {

namespace {

// The dot counts as part of a name so that "G.LGAMEREF" stays one word. The cast matters because
// isalnum is undefined for negative char values.
bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '.';
}

std::vector<std::string> upperCaseWords(std::string_view statement) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : statement) {
        if (isNameCharacter(c)) {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    // A word that runs to the end of the statement has no separator after it to store it.
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

struct TableName {
    std::string table;
    std::string alias; // empty: none given
};

// Each table after FROM, JOIN, UPDATE or INTO, with the alias written right after it.
std::vector<TableName> tablesOf(std::string_view statement) {
    static const std::set<std::string> kLeadIns = {"FROM", "JOIN", "UPDATE", "INTO"};
    static const std::set<std::string> kNotAliases = {
        "WHERE", "JOIN", "ON",    "SET", "ORDER", "GROUP", "LEFT",   "RIGHT",
        "INNER", "FULL", "OUTER", "AS",  "FOR",   "ROWS",  "VALUES", "PLAN"};
    const std::vector<std::string> words = upperCaseWords(statement);
    std::vector<TableName> tables;
    // Writing i + 1 on the left keeps an empty word list from wrapping below zero, and skips a
    // keyword that ends the statement with no table after it. "FROM GAME AS G JOIN ROUND R ON"
    // yields GAME with alias G, then ROUND with alias R.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (!kLeadIns.contains(words[i])) {
            continue;
        }
        TableName found{words[i + 1], {}};
        std::size_t next = i + 2;
        if (next < words.size() && words[next] == "AS") {
            ++next;
        }
        // In "UPDATE TOUR_PLAYER SET" the word after the table is a keyword, so the alias stays
        // empty.
        if (next < words.size() && !kNotAliases.contains(words[next])) {
            found.alias = words[next];
        }
        tables.push_back(std::move(found));
    }
    return tables;
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

} // namespace

std::string firstTableOfStatement(std::string_view statement) {
    const std::vector<TableName> tables = tablesOf(statement);
    return tables.empty() ? std::string() : tables.front().table;
}

TableColumn columnOfStatement(std::string_view statement, std::string_view name) {
    const std::string written = upper(name);
    // Splits at the last dot, so whatever precedes it, further dots included, is the qualifier.
    const std::size_t dot = written.rfind('.');
    if (dot == std::string::npos) {
        return {firstTableOfStatement(statement), written};
    }
    const std::string qualifier = written.substr(0, dot);
    for (const TableName& table : tablesOf(statement)) {
        if (table.alias == qualifier || table.table == qualifier) {
            return {table.table, written.substr(dot + 1)};
        }
    }
    // A qualifier that matches no alias or table is returned as the table name itself.
    return {qualifier, written.substr(dot + 1)};
}

} // namespace zestawak::database::sql
