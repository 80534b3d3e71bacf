#pragma once

#include "field_value.h"

#include <string>
#include <string_view>

namespace zestawak::database {

// Where one column of a result sits in the fetch buffer, and of which kind it is, as the
// statement's output metadata describes it.
struct Column {
    std::string name;
    unsigned type = 0; // SQL_* without the nullable bit
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
};

// The column's value in the fetched row.
FieldValue::Value decode(const Column& column, const unsigned char* row);

// Column names compared as the database compares unquoted names: without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b);

} // namespace zestawak::database
