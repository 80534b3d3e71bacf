/*
 * Compares players key by key, the first difference deciding, and sorts players and games into the
 * orders that RoundState asks of its standings and earlierGames.
 */
#include "standings_order.h"

#include <algorithm>

namespace zestawak::engine {

bool ranksAbove(const TourPlayer& a, const TourPlayer& b) {
    if (a.bigPoints != b.bigPoints) {
        return a.bigPoints > b.bigPoints;
    }
    if (a.smallPoints != b.smallPoints) {
        return a.smallPoints > b.smallPoints;
    }
    if (a.rank != b.rank) {
        return a.rank > b.rank;
    }
    // Strict, so players equal on all four keys rank above neither, as std::stable_sort requires
    // of a comparator.
    return a.startNr < b.startNr;
}

void sortIntoStandingsOrder(std::vector<TourPlayer>& players) {
    std::stable_sort(players.begin(), players.end(), ranksAbove);
}

void sortByRoundThenTable(std::vector<Game>& games) {
    std::stable_sort(games.begin(), games.end(), [](const Game& a, const Game& b) {
        if (a.roundRef != b.roundRef) {
            return a.roundRef < b.roundRef;
        }
        return a.tableNr < b.tableNr;
    });
}

} // namespace zestawak::engine
