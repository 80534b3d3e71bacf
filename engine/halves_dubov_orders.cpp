/*
 * Turns one group into two orders, the players who choose and the players they may choose from,
 * and hands both to MatchGroup. The halves orders depend only on position in the group; the Dubov
 * orders sort keys taken from the standings and from the bye counts in Meetings. One PlayerIndex
 * is used in both, so the Meetings must be built from the same RoundState.
 */
#include "halves_dubov_orders.h"

#include "group_matcher.h"

#include <algorithm>

namespace zestawak::engine {

namespace {

// Far above ordinary ranks, so a player without games chooses last in Dubov and is preferred among
// candidates of equal rank. Two such players compare equal and fall through to the next key.
constexpr double kNoGamesYet = 1'000'000'000.0;

struct DubovKeys {
    PlayerIndex player;
    double averageOpponentRank;
    double rank;
    std::int32_t startNr;
};

std::vector<DubovKeys> dubovKeys(const RoundState& state, const Meetings& meetings,
                                 PlayerGroup group) {
    std::vector<DubovKeys> keys;
    keys.reserve(group.size());
    for (PlayerIndex p : group) {
        const TourPlayer& player = state.standings[p];
        keys.push_back(DubovKeys{p, AverageOpponentRank(player, meetings.byesOf(p)), player.rank,
                                 player.startNr});
    }
    return keys;
}

// The keys are computed once per player, not in every comparison. A plain sort could reorder
// players equal on all three keys.
template <typename Before> PlayerOrder stableOrder(std::vector<DubovKeys> keys, Before before) {
    std::stable_sort(keys.begin(), keys.end(), before);
    PlayerOrder order;
    order.reserve(keys.size());
    for (const DubovKeys& k : keys) {
        order.push_back(k.player);
    }
    return order;
}

} // namespace

// With 5 games, 3 big points, no byes and 5050 scalps, the balance is 3 - 2 = 1 and the result
// (5050 - 50) / 5 = 1000. One bye lowers the balance to 0 and gives 1010.
double AverageOpponentRank(const TourPlayer& player, std::int32_t byes) {
    if (player.gamesPlayed < 1) {
        return kNoGamesYet;
    }
    const double games = static_cast<double>(player.gamesPlayed);
    const double won = player.bigPoints;
    return (static_cast<double>(player.scalps) -
            50.0 * (won - (games - won) - static_cast<double>(byes))) /
           games;
}

double AverageOpponentRank(const RoundState& state, const TourPlayer& player) {
    return AverageOpponentRank(player, CountByes(state, player));
}

PlayerOrder OrderHalvesSeekers(PlayerGroup group) {
    return {group.begin(), group.end()};
}

PlayerOrder OrderHalvesCandidates(PlayerGroup group) {
    // Rounds down: players 1 to 5 give 4, 5, 1, 2, 3, and a lone player stays the only entry.
    const std::size_t lowerHalf = group.size() / 2;
    PlayerOrder order(group.end() - static_cast<std::ptrdiff_t>(lowerHalf), group.end());
    order.insert(order.end(), group.begin(), group.end() - static_cast<std::ptrdiff_t>(lowerHalf));
    return order;
}

PlayerOrder OrderDubovSeekers(const RoundState& state, const Meetings& meetings,
                              PlayerGroup group) {
    return stableOrder(dubovKeys(state, meetings, group),
                       [](const DubovKeys& a, const DubovKeys& b) {
                           // Compared exactly: with a tolerance, a could tie with b and b with c
                           // while a and c differ, which the sort does not allow.
                           if (a.averageOpponentRank != b.averageOpponentRank) {
                               return a.averageOpponentRank < b.averageOpponentRank;
                           }
                           if (a.rank != b.rank) {
                               return a.rank < b.rank;
                           }
                           return a.startNr > b.startNr;
                       });
}

PlayerOrder OrderDubovCandidates(const RoundState& state, const Meetings& meetings,
                                 PlayerGroup group) {
    return stableOrder(dubovKeys(state, meetings, group),
                       [](const DubovKeys& a, const DubovKeys& b) {
                           if (a.rank != b.rank) {
                               return a.rank > b.rank;
                           }
                           if (a.averageOpponentRank != b.averageOpponentRank) {
                               return a.averageOpponentRank > b.averageOpponentRank;
                           }
                           return a.startNr < b.startNr;
                       });
}

Pairing PairHalves(const RoundState& state, const Meetings& meetings, PlayerGroup group,
                   std::int32_t firstTableNr, std::vector<TableDecision>* why) {
    return MatchGroup(state, meetings, firstTableNr, OrderHalvesSeekers(group),
                      OrderHalvesCandidates(group), why);
}

Pairing PairDubov(const RoundState& state, const Meetings& meetings, PlayerGroup group,
                  std::int32_t firstTableNr, std::vector<TableDecision>* why) {
    return MatchGroup(state, meetings, firstTableNr, OrderDubovSeekers(state, meetings, group),
                      OrderDubovCandidates(state, meetings, group), why);
}

} // namespace zestawak::engine
