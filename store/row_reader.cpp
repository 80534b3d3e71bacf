/*
 * Reads typed values from the row a result set stands on, and turns a failed read into an error
 * that says where the value sits. Each typed method hands a small conversion to named, which
 * fetches the field, converts it and puts place() in front of the text of any DatabaseError. The
 * result set is held by reference: it must outlive the reader, and the reader follows it from row
 * to row.
 */
#include "row_reader.h"

#include "database/database_error.h"
#include "messages.h"

namespace zestawak::store {

RowReader::RowReader(const database::ResultSet& row, std::string_view table,
                     std::string_view keyColumn)
    : row_(row), table_(table), keyColumn_(keyColumn) {}

// Runs while another error is being built, so a key that cannot be read becomes a placeholder text
// instead of a second error that would hide the first.
std::string RowReader::place() const {
    std::string key;
    try {
        const database::FieldValue value = row_.field(keyColumn_);
        key = value.isNull() ? kNullKeyMessage : value.asText();
    } catch (const database::DatabaseError&) {
        key = kUnreadableKeyMessage;
    }
    return rowPlaceMessage(table_, keyColumn_, key);
}

template <class Read> auto RowReader::named(std::string_view column, Read read) const {
    try {
        // The lookup and the conversion both run inside the try, so an error from either gets the
        // row's place.
        return read(row_.field(column));
    } catch (const database::DatabaseError& error) {
        throw database::DatabaseError(place() + ": " + error.what() + kFixTheRowMessage);
    }
}

std::int32_t RowReader::integer(std::string_view column) const {
    return named(column, [](const database::FieldValue& value) { return value.asInteger(); });
}

double RowReader::real(std::string_view column) const {
    return named(column, [](const database::FieldValue& value) { return value.asReal(); });
}

std::string RowReader::text(std::string_view column) const {
    return named(column, [](const database::FieldValue& value) { return value.asText(); });
}

std::optional<std::int32_t> RowReader::optionalInteger(std::string_view column) const {
    // The return type is spelled out because the two returns, nullopt and an integer, have
    // different types and could not be deduced.
    return named(column, [](const database::FieldValue& value) -> std::optional<std::int32_t> {
        if (value.isNull()) {
            return std::nullopt;
        }
        return value.asInteger();
    });
}

std::optional<double> RowReader::optionalReal(std::string_view column) const {
    return named(column, [](const database::FieldValue& value) -> std::optional<double> {
        if (value.isNull()) {
            return std::nullopt;
        }
        return value.asReal();
    });
}

} // namespace zestawak::store
