/*
 * Compares the columns the database has with a fixed list of those the tool needs, and separately
 * reads what the server reports about the current login. checkSchema first copies the column
 * descriptions into memory, ends its transaction, and only then walks the list, sorting each
 * failure into missing table, missing column or unsuitable type. The kind of failure is carried by
 * which strings of a SchemaProblem are empty, and schemaProblemText picks its message from that.
 * Both database functions open the connection and leave it open on return.
 */
#include "schema_check.h"

#include "messages.h"
#include "statements.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

namespace zestawak::store {

namespace {

using enum ColumnKind;

// The order here is the order in which problems are reported. The array takes its size from the
// list, so a new column needs only a new entry.
constexpr std::array kRequired = {
    RequiredColumn{"TOURNAMENT", "LTOURNAMENTREF", Reference},
    RequiredColumn{"TOURNAMENT", "SOPIS", Text},
    RequiredColumn{"TOURNAMENT", "DATA", Date},
    RequiredColumn{"ROUND", "LROUNDREF", Reference},
    RequiredColumn{"ROUND", "LTOURNAMENTREF", Reference},
    RequiredColumn{"ROUND", "NLP", Integer},
    RequiredColumn{"ROUND", "BSYSTEM", Flag},
    RequiredColumn{"TOUR_PLAYER", "LTOURPLAYERREF", Reference},
    RequiredColumn{"TOUR_PLAYER", "LTOURNAMENTREF", Reference},
    RequiredColumn{"TOUR_PLAYER", "BAKTYWNY", Flag},
    RequiredColumn{"TOUR_PLAYER", "NSTARTNR", Integer},
    RequiredColumn{"TOUR_PLAYER", "DAKTRANK", Real},
    RequiredColumn{"TOUR_PLAYER", "DDP", Real},
    RequiredColumn{"TOUR_PLAYER", "NMP", Integer},
    RequiredColumn{"TOUR_PLAYER", "NROZNICAMP", Integer},
    RequiredColumn{"TOUR_PLAYER", "NGRY", Integer},
    RequiredColumn{"TOUR_PLAYER", "NSKALPY", Integer},
    RequiredColumn{"GAME", "LGAMEREF", Reference},
    RequiredColumn{"GAME", "LTOURNAMENTREF", Reference},
    RequiredColumn{"GAME", "LROUNDREF", Reference},
    RequiredColumn{"GAME", "NTABLENR", Integer},
    RequiredColumn{"GAME", "LTOURPLAYERREF1", Reference},
    RequiredColumn{"GAME", "LTOURPLAYERREF2", Reference},
    RequiredColumn{"GAME", "NSCOREPLAYER1", Integer},
    RequiredColumn{"GAME", "NSCOREPLAYER2", Integer},
};

// The scale matters beside the type: Firebird stores NUMERIC and DECIMAL in integer types with a
// negative scale, so NUMERIC(9,2) appears as INTEGER with scale -2.
struct FoundColumn {
    int type = 0;
    int scale = 0;
};

// RDB$FIELDS.RDB$FIELD_TYPE.
constexpr int kSmallint = 7;
constexpr int kInteger = 8;
constexpr int kBigint = 16;
constexpr int kFloat = 10;
constexpr int kDouble = 27;
constexpr int kDFloat = 11;
constexpr int kChar = 14;
constexpr int kVarchar = 37;
constexpr int kDate = 12;
constexpr int kTimestamp = 35;

// Gives the found type as shown to the user. INTEGER with scale -2 becomes "INTEGER (skala -2)",
// and a code outside the map, say 99, becomes "typ 99". The result is never empty, which
// schemaProblemText needs to tell an unsuitable column from a missing one.
std::string typeName(const FoundColumn& found) {
    static const std::map<int, std::string> kNames = {{kSmallint, "SMALLINT"},
                                                      {kInteger, "INTEGER"},
                                                      {kBigint, "BIGINT"},
                                                      {kFloat, "FLOAT"},
                                                      {kDouble, "DOUBLE PRECISION"},
                                                      {kDFloat, "D_FLOAT"},
                                                      {kChar, "CHAR"},
                                                      {kVarchar, "VARCHAR"},
                                                      {kDate, "DATE"},
                                                      {kTimestamp, "TIMESTAMP"},
                                                      {13, "TIME"},
                                                      {23, "BOOLEAN"},
                                                      {261, "BLOB"},
                                                      {40, "CSTRING"}};
    const auto name = kNames.find(found.type);
    std::string text = name == kNames.end() ? "typ " + std::to_string(found.type) : name->second;
    if (found.scale != 0) {
        text += " (skala " + std::to_string(found.scale) + ")";
    }
    return text;
}

// A scaled integer type holds fractions, so it does not count as whole: INTEGER with scale 0
// passes, with scale -2 it fails.
bool isWhole(const FoundColumn& found) {
    return (found.type == kSmallint || found.type == kInteger || found.type == kBigint) &&
           found.scale == 0;
}

bool fits(ColumnKind kind, const FoundColumn& found) {
    switch (kind) {
    case Reference:
    case Integer:
    case Flag:
        // The three kinds share one test, so a BOOLEAN column does not pass as a Flag: it must be
        // an integer type.
        return isWhole(found);
    case Real:
        // The scale is not looked at here, so a NUMERIC column kept in an integer type is accepted
        // as a number.
        return found.type == kSmallint || found.type == kInteger || found.type == kBigint ||
               found.type == kFloat || found.type == kDouble || found.type == kDFloat;
    case Text:
        return found.type == kChar || found.type == kVarchar || isWhole(found);
    case Date:
        return found.type == kDate || found.type == kTimestamp;
    }
    // Reached only by a value outside the enumerators. With no default label, the compiler can
    // warn when a new ColumnKind has no case.
    return false;
}

} // namespace

std::span<const RequiredColumn> requiredColumns() {
    // The span points into a constant of static storage, so it stays valid for the whole run.
    return kRequired;
}

std::vector<SchemaProblem> checkSchema(database::Connection& connection) {
    connection.open();
    // Keyed by table and column together, since LTOURNAMENTREF occurs in all four tables.
    std::map<std::pair<std::string, std::string>, FoundColumn> found;
    std::set<std::string> tables;
    {
        database::Transaction transaction =
            connection.startTransaction(database::Isolation::SnapshotReadOnly);
        // The result set lives in the loop's own scope, so it is gone before the commit below.
        for (database::ResultSet rows = transaction.open(sql::kColumnsOfTables.text()); !rows.eof();
             rows.next()) {
            const std::string table = rows.field("TABLE_NAME").asText();
            // A table counts as present once one of its columns has been read.
            tables.insert(table);
            found[{table, rows.field("COLUMN_NAME").asText()}] = FoundColumn{
                rows.field("FIELD_TYPE").asInteger(), rows.field("FIELD_SCALE").asInteger()};
        }
        transaction.commit();
    }
    std::vector<SchemaProblem> problems;
    std::set<std::string> missingTables;
    for (const RequiredColumn& required : kRequired) {
        if (!tables.contains(required.table)) {
            // The insert succeeds only the first time, so a missing table is named once: without
            // GAME, its eight entries give one problem instead of eight.
            if (missingTables.insert(required.table).second) {
                problems.push_back({required.table, {}, {}});
            }
            continue;
        }
        const auto column = found.find({required.table, required.column});
        if (column == found.end()) {
            problems.push_back({required.table, required.column, {}});
        } else if (!fits(required.kind, column->second)) {
            problems.push_back({required.table, required.column, typeName(column->second)});
        }
    }
    return problems;
}

LoginFacts ReadLoginFacts(database::Connection& connection) {
    connection.open();
    database::Transaction transaction =
        connection.startTransaction(database::Isolation::SnapshotReadOnly);
    LoginFacts facts;
    {
        database::ResultSet row = transaction.open(sql::kLoginFacts.text());
        // Turns a null into an empty string, the sign for a fact the server does not give. It
        // reads the current row, so it is called only after the end-of-rows test; with no row all
        // three facts stay empty.
        const auto text = [&row](const char* column) {
            const database::FieldValue value = row.field(column);
            return value.isNull() ? std::string() : value.asText();
        };
        if (!row.eof()) {
            facts.user = text("LOGIN_USER");
            facts.method = text("AUTH_METHOD");
            facts.wireEncrypted = text("WIRE_ENCRYPTED");
        }
    }
    transaction.commit();
    return facts;
}

std::string schemaProblemText(const SchemaProblem& problem) {
    // The column must be tested first: a missing table leaves foundKind empty too, and would
    // otherwise be reported as a missing column without a name.
    if (problem.column.empty()) {
        return missingSchemaTableMessage(problem.table);
    }
    if (problem.foundKind.empty()) {
        return missingColumnMessage(problem.table, problem.column);
    }
    return otherColumnKindMessage(problem.table, problem.column, problem.foundKind);
}

} // namespace zestawak::store
