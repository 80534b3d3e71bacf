/*
 * Turns a short text into a description of where the players' names are, and reads the names from
 * there. The parser lets through only plain identifiers; the reader then looks each of them up in
 * the database's catalogue, builds one statement from the spellings found and joins the name
 * columns of each row. The position of a column in the source ties the steps together: the same
 * index gives its alias in the result and its TABLE.COLUMN label for errors, so the order must
 * stay the same throughout. A part that the catalogue lacks ends the reading with
 * PlayerNameSourceError before the names statement is opened.
 */
#include "player_names.h"

#include "database/database_error.h"
#include "messages.h"
#include "view_statements.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <utility>
#include <vector>

namespace zestawak::store {

namespace {

constexpr std::size_t kLongestIdentifier = 63;
constexpr std::string_view kPlayerTable = "TOUR_PLAYER";

// The empty test must come first, because front() needs at least one character. NAME_1 passes,
// while 1NAME and _NAME do not. The casts to unsigned char matter: the character functions are
// undefined for negative values, which bytes above 127 can be.
bool isPlainIdentifier(std::string_view text) {
    if (text.empty() || text.size() > kLongestIdentifier ||
        std::isalpha(static_cast<unsigned char>(text.front())) == 0) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
    });
}

// Strips only spaces and tabs. A line break stays in the text and makes isPlainIdentifier refuse
// it; a blank text becomes empty.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The sizes must be compared first, since std::equal reads as many characters of b as a has.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The database's tables and views with their columns, as its catalogue spells them.
using Catalogue = std::vector<std::pair<std::string, std::string>>; // table, column

// Gives one pair per column, so a table's name repeats for each of its columns.
Catalogue readCatalogue(database::Transaction& transaction) {
    Catalogue catalogue;
    database::ResultSet columns = transaction.open(sql::fill(sql::kUserColumns));
    for (; !columns.eof(); columns.next()) {
        catalogue.emplace_back(columns.field("RELATION_NAME").asText(),
                               columns.field("FIELD_NAME").asText());
    }
    return catalogue;
}

// The catalogue's spelling of a table: the exact one if there is one, else the one that
// differs only in case.
std::optional<std::string> findTable(const Catalogue& catalogue, std::string_view wanted) {
    // A match that differs in case is only remembered, because the exact one may come later: for
    // Player, a catalogue with PLAYER and then Player gives Player. If several differ only in
    // case, the first one read wins.
    std::optional<std::string> found;
    for (const auto& [table, column] : catalogue) {
        if (table == wanted) {
            return table;
        }
        if (!found && sameIgnoringCase(table, wanted)) {
            found = table;
        }
    }
    return found;
}

// The owner is compared exactly, so the table must be passed in the spelling that findTable
// returned. The column follows the same rule of exact match first.
std::optional<std::string> findColumn(const Catalogue& catalogue, const std::string& table,
                                      std::string_view wanted) {
    std::optional<std::string> found;
    for (const auto& [owner, column] : catalogue) {
        if (owner != table) {
            continue;
        }
        if (column == wanted) {
            return column;
        }
        if (!found && sameIgnoringCase(column, wanted)) {
            found = column;
        }
    }
    return found;
}

// A name as a quoted identifier: it can only ever name a column or table.
std::string quoted(const std::string& identifier) {
    // Case counts inside quotes, which is why the catalogue's spelling is needed here and not the
    // user's. An inner quote is doubled so that it does not end the identifier: A"B becomes
    // "A""B".
    std::string out = "\"";
    for (char c : identifier) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + '"';
}

// The search goes on after the inserted text, so a placeholder inside it is not replaced again and
// the loop ends. The place must not be empty, as an empty one would be found for ever.
std::string replaced(std::string text, std::string_view place, const std::string& with) {
    for (auto at = text.find(place); at != std::string::npos;
         at = text.find(place, at + with.size())) {
        text.replace(at, place.size(), with);
    }
    return text;
}

constexpr std::size_t kMostNameColumns = 4;

// Index 0 gives NAME_PART_1. The statement's aliases and the reading of the fields both use this,
// so a result column is found whatever the real column is called.
std::string namePart(std::size_t index) {
    return "NAME_PART_" + std::to_string(index + 1);
}

// Being noreturn, it lets callers use the looked-up value right after the check and lets partText
// end without a return.
[[noreturn]] void missing(const std::string& what) {
    throw PlayerNameSourceError(what);
}

std::string requireColumn(const Catalogue& catalogue, const std::string& table,
                          const std::string& column) {
    const auto found = findColumn(catalogue, table, column);
    if (!found) {
        missing(missingColumnMessage(table, column));
    }
    return *found;
}

// The statement that reads the names, with the catalogue's spelling of every part; `parts`
// gets each part's TABLE.COLUMN, to name it as the alias file does.
std::string namesStatement(const Catalogue& catalogue, const PlayerNameSource& source,
                           std::int32_t tournamentRef, std::vector<std::string>& parts) {
    // Looked up even when the names are in another table, because the referencing column belongs
    // to this one.
    const auto players = findTable(catalogue, kPlayerTable);
    if (!players) {
        missing(missingTableMessage(std::string(kPlayerTable)));
    }
    std::string table = *players;
    std::string text;
    if (source.table.empty()) {
        text = std::string(sql::kNamesFromPlayerRows);
    } else {
        const auto named = findTable(catalogue, source.table);
        if (!named) {
            missing(missingTableMessage(source.table));
        }
        table = *named;
        text = std::string(sql::kNamesFromReferencedRows);
        text = replaced(text, "{table}", quoted(table));
        text = replaced(text, "{key}",
                        quoted(requireColumn(catalogue, table, source.referenceColumn)));
        // The same wanted name is looked up a second time, now in the players' table, as the two
        // tables may spell it in different case.
        text = replaced(text, "{reference}",
                        quoted(requireColumn(catalogue, *players, source.referenceColumn)));
    }
    std::string columns;
    for (std::size_t i = 0; i < source.columns.size(); ++i) {
        const std::string column = requireColumn(catalogue, table, source.columns[i]);
        // With a referenced table, SIMIE and SNAZWISKO become N."SIMIE" AS NAME_PART_1,
        // N."SNAZWISKO" AS NAME_PART_2; without one the N. prefix is left out.
        columns += (i == 0 ? "" : ", ") + std::string(source.table.empty() ? "" : "N.") +
                   quoted(column) + " AS " + namePart(i);
        parts.push_back(table + "." + column);
    }
    text = replaced(text, "{columns}", columns);
    const std::array<sql::Number, 1> numbers{tournamentRef};
    return sql::fillSlots(text, numbers);
}

// A name part as text; a column that holds none (a BLOB) is the alias file's mistake.
std::string partText(const database::FieldValue& part, const std::string& column) {
    // A failed conversion is turned into the source's own error, which names the column the user
    // has to change.
    try {
        return trimmed(part.asText());
    } catch (const database::DatabaseError&) {
        missing(nameColumnNotTextMessage(column));
    }
}

} // namespace

std::optional<PlayerNameSource> parsePlayerNameSource(std::string_view text) {
    const std::string whole = trimmed(text);
    PlayerNameSource source;
    // A view into whole, which must therefore live as long as rest is used; the parts kept in the
    // source are copies.
    std::string_view rest = whole;
    // For LPLAYERREF:PLAYER.SIMIE,SNAZWISKO the colon at 10 splits off the reference column, the
    // dot at 6 of the remainder splits off the table, and SIMIE,SNAZWISKO is left for the loop
    // below.
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        source.referenceColumn = trimmed(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
        const auto dot = rest.find('.');
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        source.table = trimmed(rest.substr(0, dot));
        rest = rest.substr(dot + 1);
    }
    // Decided by the colon and not by whether the parts are filled, so that :PLAYER.SIMIE is
    // refused instead of being taken for a column of TOUR_PLAYER.
    const bool referenced = whole.find(':') != std::string::npos;
    if (referenced &&
        !(isPlainIdentifier(source.referenceColumn) && isPlainIdentifier(source.table))) {
        return std::nullopt;
    }
    for (std::size_t start = 0;;) {
        const auto comma = rest.find(',', start);
        // For SIMIE,SNAZWISKO the first comma is at 5, so the first piece is 5 characters long and
        // the next starts at 6. When no comma is left, the length is larger than what remains and
        // substr stops at the end.
        source.columns.push_back(trimmed(rest.substr(start, comma - start)));
        // Checked after each piece, so a fifth column ends the loop at once. An empty piece, as in
        // A,,B or after a last comma, is refused, and so is a dot in a text without a colon.
        if (!isPlainIdentifier(source.columns.back()) || source.columns.size() > kMostNameColumns) {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return source;
}

std::map<std::int32_t, std::string> ReadPlayerNames(database::Connection& connection,
                                                    const ProgramState& programState,
                                                    const PlayerNameSource& source) {
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    // The names are copied into the map before the commit and the close, so the result does not
    // depend on the connection.
    std::map<std::int32_t, std::string> names = ReadPlayerNames(transaction, programState, source);
    transaction.commit();
    connection.close();
    return names;
}

std::map<std::int32_t, std::string> ReadPlayerNames(database::Transaction& transaction,
                                                    const ProgramState& programState,
                                                    const PlayerNameSource& source) {
    std::map<std::int32_t, std::string> names;
    const Catalogue catalogue = readCatalogue(transaction);
    {
        // Filled by namesStatement, one label per source column, and read below by the same index
        // when a value cannot be turned into text.
        std::vector<std::string> parts;
        database::ResultSet rows = transaction.open(
            namesStatement(catalogue, source, programState.currentTournamentRef, parts));
        for (; !rows.eof(); rows.next()) {
            std::string name;
            for (std::size_t i = 0; i < source.columns.size(); ++i) {
                const database::FieldValue part = rows.field(namePart(i));
                const std::string text = part.isNull() ? std::string() : partText(part, parts[i]);
                // Null and blank parts are skipped together with their space, so an empty first
                // part and a second part B give "B" without a leading space.
                if (!text.empty()) {
                    name += (name.empty() ? "" : " ") + text;
                }
            }
            if (!name.empty()) {
                // emplace keeps the first name if a player's reference comes up in more than one
                // row.
                names.emplace(rows.field("LTOURPLAYERREF").asInteger(), std::move(name));
            }
        }
    }
    return names;
}

} // namespace zestawak::store
