#pragma once

#include "round_state.h"

#include <vector>

namespace zestawak::engine {

// Why an entry of RoundState::fixedTables was left out of this round.
enum class FixedTableProblem {
    NotInRound,   // the player sits at no table of the pairing
    ByePlayer,    // the bye keeps its own table, after the pairs
    BeyondTables, // the table is not one of the round's pair tables 1..k
    AlreadyMoved, // its game, or the game at the table, was moved by an earlier entry
};

struct FixedTableNote {
    FixedTable entry;
    FixedTableProblem problem;
    friend bool operator==(const FixedTableNote&, const FixedTableNote&) = default;
};

// Moves each fixed player's game to its table, in ascending order of the tables (entries for one
// table in their given order): the game found there takes the player's old table. A game moves
// at most once. Who plays whom and who starts stay as they are; the pairing stays in table order,
// the bye game last. Returns the entries left out, in the order they were met.
std::vector<FixedTableNote> ApplyFixedTables(const RoundState& state, Pairing& pairing);

} // namespace zestawak::engine
