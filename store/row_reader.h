#pragma once

#include "database/connection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zestawak::store {

// Reads the columns of the current row of a table. Every error names the place in Polish: the
// table, the row by its key and the column ("Tabela GAME, wiersz LGAMEREF=15: ...").
class RowReader {
public:
    RowReader(const database::ResultSet& row, std::string_view table, std::string_view keyColumn);

    std::int32_t integer(std::string_view column) const;
    double real(std::string_view column) const;
    std::string text(std::string_view column) const;
    // An empty value for a null; an error for a value that is no integer.
    std::optional<std::int32_t> optionalInteger(std::string_view column) const;
    std::optional<double> optionalReal(std::string_view column) const;

    // "Tabela GAME, wiersz LGAMEREF=15"
    std::string place() const;

private:
    template <class Read> auto named(std::string_view column, Read read) const;

    const database::ResultSet& row_;
    std::string table_;
    std::string keyColumn_;
};

} // namespace zestawak::store
