/*
 * Builds the value texts that put a seeding's old values back, and places them in the statements'
 * slots. A value is first made into text, with NULL for an empty one, and splicedValues then
 * inserts the texts in order. Doubles take a longer way through exactReal, because the value the
 * database ends up with must equal the recorded one bit for bit.
 */
#include "undo_statements.h"

#include "database/database_error.h"
#include "messages.h"

#include <cmath>
#include <cstdlib>

namespace zestawak::store::sql {

namespace {

// Splits a mantissa below 2^53 into a high part below 2^22 and a low part below 2^31, both of
// which fit a signed 32-bit number.
constexpr std::int64_t kLowHalf = std::int64_t{1} << 31;
constexpr int kPowerStep = 30; // 2^30 still fits a signed 32-bit number

} // namespace

// The search goes on behind each filled slot of the original text, so braces inside a value are
// not taken for a slot. The text must hold a slot for each value: "A={}, B={}" with 1 and NULL
// gives "A=1, B=NULL".
std::string splicedValues(std::string_view text, std::span<const std::string> values) {
    std::string result;
    std::size_t next = 0;
    for (const std::string& value : values) {
        const std::size_t slot = text.find("{}", next);
        result += text.substr(next, slot - next);
        result += value;
        next = slot + 2;
    }
    return result + std::string(text.substr(next));
}

std::string formatNullable(std::optional<std::int32_t> value) {
    return value ? database::sql::formatNumber(*value) : std::string("NULL");
}

std::string exactReal(std::optional<double> value) {
    if (!value) {
        return "NULL";
    }
    if (!std::isfinite(*value)) {
        throw database::DatabaseError(kJournalBigPointsNotANumberMessage);
    }
    // Zero is handled apart because the halving loop below would never end on a zero mantissa.
    if (*value == 0) {
        return "0";
    }
    int exponent = 0;
    // The fraction lies in [0.5, 1), so scaling it by 2^53 gives a whole number. For 4.5 it is
    // 0.5625 with exponent 3, which becomes 9 * 2^49 with exponent -50; 49 halvings leave 9 and
    // -1, hence "/2".
    const double fraction = std::frexp(std::fabs(*value), &exponent);
    auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53)); // exact: 53 bits
    exponent -= 53;
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }
    std::string text = *value < 0 ? "-" : "";
    if (mantissa < kLowHalf) {
        text += "CAST(" + database::sql::formatNumber(static_cast<std::int32_t>(mantissa)) +
                " AS DOUBLE PRECISION)";
    } else {
        // The outer brackets make a leading minus cover both halves. A mantissa of 2147483649 is
        // written as 1 * 2147483648 + 1.
        text += "(CAST(" +
                database::sql::formatNumber(static_cast<std::int32_t>(mantissa / kLowHalf)) +
                " AS DOUBLE PRECISION)*2147483648+" +
                database::sql::formatNumber(static_cast<std::int32_t>(mantissa % kLowHalf)) + ")";
    }
    const char step = exponent < 0 ? '/' : '*';
    // Large exponents are split into several factors: -50 gives "/1073741824/1048576", that is
    // 2^30 and then 2^20.
    for (int left = std::abs(exponent); left > 0; left -= kPowerStep) {
        const int bits = left < kPowerStep ? left : kPowerStep;
        text += step + database::sql::formatNumber(std::int32_t{1} << bits);
    }
    return text;
}

} // namespace zestawak::store::sql
