#pragma once

#include "database/connection.h"

#include <span>
#include <string>
#include <vector>

namespace zestawak::store {

// What the tool's reads and writes need of a column.
enum class ColumnKind {
    Reference, // an integer key
    Integer,
    Flag, // an integer 0/1, compared and set as one
    Real, // any number
    Text, // CHAR or VARCHAR (an integer reads as its digits too)
    Date, // DATE or TIMESTAMP, to order by
};

struct RequiredColumn {
    const char* table;
    const char* column;
    ColumnKind kind;
};

// Every column of the four tables that the round loader, the writers, the round view and the
// tournament picker read or write, as the manager's schema has them.
std::span<const RequiredColumn> requiredColumns();

// A column the database lacks, or holds as a kind our reads cannot convert.
struct SchemaProblem {
    std::string table;
    std::string column;    // empty: the whole table is missing
    std::string foundKind; // empty: missing; else the SQL type found ("BLOB", "TIME")
};

// Reads the four tables' columns from the system tables in one read-only unit of work, which
// writes nothing, and names every problem, in the order of requiredColumns().
std::vector<SchemaProblem> checkSchema(database::Connection& connection);

// What the server says of this attachment's login; each empty where it cannot say.
struct LoginFacts {
    std::string user;
    std::string method;        // MON$AUTH_METHOD: "Srp", "Legacy_Auth", …
    std::string wireEncrypted; // "TRUE" or "FALSE"
};
// In one read-only unit of work.
LoginFacts ReadLoginFacts(database::Connection& connection);

// One problem in Polish: "tabela TOUR_PLAYER nie ma kolumny NROZNICAMP".
std::string schemaProblemText(const SchemaProblem& problem);

} // namespace zestawak::store
