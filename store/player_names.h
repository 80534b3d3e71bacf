#pragma once

#include "database/connection.h"
#include "program_state.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zestawak::store {

// Where the manager's database keeps the players' names, which its tournament tables do not
// fix: a column of TOUR_PLAYER, or a column of another table that a column of TOUR_PLAYER
// references by a key of the same name there. Each part is a plain identifier.
struct PlayerNameSource {
    std::vector<std::string> columns; // the columns that hold the name, joined with a space
    std::string table;                // empty: TOUR_PLAYER itself
    std::string referenceColumn;      // with a table: TOUR_PLAYER's column and the table's key
    friend bool operator==(const PlayerNameSource&, const PlayerNameSource&) = default;
};

// "SNAZWISKO" (a column of TOUR_PLAYER), "SIMIE,SNAZWISKO" (two of them, the name is both
// joined with a space) or "LPLAYERREF:PLAYER.SIMIE,SNAZWISKO" (TOUR_PLAYER's LPLAYERREF is
// PLAYER's LPLAYERREF; the name is in PLAYER's columns). At most four columns. Identifiers are
// a letter followed by letters, digits, '_' or '$', at most 63 characters; nothing else is
// accepted, so the text can only ever name columns. Empty when the text has another form.
std::optional<PlayerNameSource> parsePlayerNameSource(std::string_view text);

// The source names a table or column the database does not have. The text says which, in
// Polish, for the user to correct the alias file.
class PlayerNameSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The names of the tournament's players by LTOURPLAYERREF, read in one read-only unit of work.
// The tables and columns of the source are first looked up in the database's own catalogue
// (RDB$RELATION_FIELDS) and the statement is built from the catalogue's spelling of them, each
// quoted as an identifier: the source can change which column is read, never what the
// statement does. A player whose name is null or empty is left out. Throws
// PlayerNameSourceError when the catalogue lacks a part of the source.
std::map<std::int32_t, std::string> ReadPlayerNames(database::Connection& connection,
                                                    const ProgramState& programState,
                                                    const PlayerNameSource& source);
// The same statements inside the caller's unit of work.
std::map<std::int32_t, std::string> ReadPlayerNames(database::Transaction& transaction,
                                                    const ProgramState& programState,
                                                    const PlayerNameSource& source);

} // namespace zestawak::store
