/*
 * Renumbers the tables of a finished pairing so that players sit where their entries want them.
 * Each entry that can be met swaps two table numbers; the others are returned with a reason. Games
 * keep their positions in the vector until the final sort, so the loop finds them by player or
 * table number.
 */
#include "fixed_tables.h"

#include <algorithm>

namespace zestawak::engine {

namespace {

std::vector<FixedTable> inTableOrder(std::vector<FixedTable> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const FixedTable& a, const FixedTable& b) {
        return a.tableNr < b.tableNr;
    });
    return entries;
}

Pairing::iterator gameOf(Pairing& pairing, std::int32_t playerRef) {
    return std::find_if(pairing.begin(), pairing.end(), [&](const Game& game) {
        return game.player1Ref == playerRef || game.player2Ref == playerRef;
    });
}

} // namespace

std::vector<FixedTableNote> ApplyFixedTables(const RoundState& state, Pairing& pairing) {
    std::vector<FixedTableNote> leftOut;
    if (state.fixedTables.empty() || pairing.empty()) {
        return leftOut;
    }
    const auto pairTables = static_cast<std::int32_t>(
        std::count_if(pairing.begin(), pairing.end(), [](const Game& g) { return !g.isBye(); }));
    // Tables count from 1, so the highest number must be a valid index too: 3 pairs and a bye give
    // 6 slots for tables 1 to 4.
    std::vector<bool> moved(pairing.size() + 2, false); // by table number
    for (const FixedTable& entry : inTableOrder(state.fixedTables)) {
        const auto game = gameOf(pairing, entry.playerRef);
        if (game == pairing.end()) {
            leftOut.push_back({entry, FixedTableProblem::NotInRound});
            continue;
        }
        if (game->isBye()) {
            leftOut.push_back({entry, FixedTableProblem::ByePlayer});
            continue;
        }
        if (entry.tableNr < 1 || entry.tableNr > pairTables) {
            leftOut.push_back({entry, FixedTableProblem::BeyondTables});
            continue;
        }
        const std::int32_t from = game->tableNr;
        // A swap touches two games, so both tables must be unmoved. Once a game has gone from
        // table 5 to 2, a later entry for table 5 is refused as well.
        if (moved[static_cast<std::size_t>(from)] ||
            moved[static_cast<std::size_t>(entry.tableNr)]) {
            leftOut.push_back({entry, FixedTableProblem::AlreadyMoved});
            continue;
        }
        // Relies on the pair tables being numbered 1 to k without gaps, so that a number in range
        // finds a game.
        const auto there = std::find_if(pairing.begin(), pairing.end(),
                                        [&](const Game& g) { return g.tableNr == entry.tableNr; });
        // If the player already sits at the wanted table, both names mean the same game and its
        // number stays, but the table is still marked and thereby held against later entries.
        there->tableNr = from;
        game->tableNr = entry.tableNr;
        moved[static_cast<std::size_t>(from)] = moved[static_cast<std::size_t>(entry.tableNr)] =
            true;
    }
    std::stable_sort(pairing.begin(), pairing.end(),
                     [](const Game& a, const Game& b) { return a.tableNr < b.tableNr; });
    return leftOut;
}

} // namespace zestawak::engine
