/*
 * Pairs a round for the halves and Dubov systems by working down the standings one score group at
 * a time. The bye player is set aside first, then each group is cut by big points, widened while
 * it cannot be paired, and merged with everyone below when the rest fails. An empty pairing is the
 * signal of failure throughout, and decisions recorded by a rejected attempt are taken back.
 * Tables are numbered anew at the end, before the bye player is moved in the standings.
 */
#include "score_groups.h"

#include "bye_and_starts.h"
#include "group_matcher.h"
#include "halves_dubov_orders.h"

#include <algorithm>
#include <unordered_map>

namespace zestawak::engine {

namespace {

// The players of the order who stand in the run of the list; the list is in standings order,
// so they are those with indices from the run's first to its last.
std::vector<PlayerIndex> restrictedTo(const std::vector<PlayerIndex>& order, PlayerGroup group) {
    std::vector<PlayerIndex> players;
    players.reserve(group.size());
    for (PlayerIndex p : order) {
        // Compares indices with the ends of the group, which therefore must not be empty.
        if (p >= group.front() && p <= group.back()) {
            players.push_back(p);
        }
    }
    return players;
}

Pairing pairGroup(const RoundState& state, const Meetings& meetings, const ListToPair& list,
                  PlayerGroup group, std::int32_t firstTableNr, PairingSystem system,
                  PairingDecisions* why) {
    std::vector<TableDecision>* tables = why != nullptr ? &why->tables : nullptr;
    if (system == PairingSystem::Halves) {
        return PairHalves(state, meetings, group, firstTableNr, tables);
    }
    // Dubov orders are prepared once for the whole list and cut down to the group here; the
    // empty-group test also protects the front() and back() calls in restrictedTo.
    if (list.dubovSeekers.empty() || group.empty()) {
        return PairDubov(state, meetings, group, firstTableNr, tables);
    }
    return MatchGroup(state, meetings, firstTableNr, restrictedTo(list.dubovSeekers, group),
                      restrictedTo(list.dubovCandidates, group), tables);
}

// How much was recorded before a group was tried, to take back what the group recorded.
struct RecordMark {
    std::size_t tables = 0;
    std::size_t groups = 0;
};

RecordMark markOf(const PairingDecisions* why) {
    return why != nullptr ? RecordMark{why->tables.size(), why->groups.size()} : RecordMark{};
}

// Entries before the mark belong to groups higher up and stay.
void takeBack(PairingDecisions* why, RecordMark mark) {
    if (why != nullptr) {
        why->tables.erase(why->tables.begin() + static_cast<std::ptrdiff_t>(mark.tables),
                          why->tables.end());
        why->groups.erase(why->groups.begin() + static_cast<std::ptrdiff_t>(mark.groups),
                          why->groups.end());
    }
}

// The pairs recorded since the mark came from this group.
void nameGroup(PairingDecisions* why, RecordMark mark, const RoundState& state, PlayerGroup group,
               std::int32_t scoreGroupSize, GroupMatch match) {
    if (why == nullptr || group.empty()) {
        return;
    }
    why->groups.push_back(GroupDecision{.firstRef = state.standings[group.front()].tourPlayerRef,
                                        .lastRef = state.standings[group.back()].tourPlayerRef,
                                        .size = static_cast<std::int32_t>(group.size()),
                                        .scoreGroupSize = scoreGroupSize,
                                        .match = match});
    // Tables from the mark on were recorded by the successful attempt, since failed ones were
    // taken back first.
    for (std::size_t t = mark.tables; t < why->tables.size(); ++t) {
        why->tables[t].group = why->groups.size() - 1;
    }
}

} // namespace

// A negative n counts as 0. Nothing is returned once the end is reached: from position 4 with n =
// 6 in a list of 10.
std::optional<std::size_t> NthPlayer(const ListToPair& list, std::size_t position, std::int32_t n) {
    const std::size_t target = position + static_cast<std::size_t>(std::max(n, 0));
    if (target >= list.players.size()) {
        return std::nullopt;
    }
    return target;
}

// Needs first to be inside the list. Points 5, 4, 4, 3 from the top give a threshold of 4 and a
// cut at 3.5, so three players qualify and the size is rounded up to 4. The rounding can pass the
// end of the list, which the caller limits.
std::int32_t ScoreGroupSize(const RoundState& state, const ListToPair& list, std::size_t first) {
    auto bigPointsAt = [&](std::size_t position) {
        return state.standings[list.players[position]].bigPoints;
    };
    double threshold = bigPointsAt(first);
    // The leader joins the group of the second when at most one point ahead.
    if (first == 0 && list.players.size() > 1 && bigPointsAt(0) - bigPointsAt(1) <= 1.0) {
        threshold = bigPointsAt(1);
    }
    std::int32_t size = 0;
    for (std::size_t p = first; p < list.players.size() && bigPointsAt(p) >= threshold - 0.5; ++p) {
        ++size;
    }
    return size % 2 == 1 ? size + 1 : size;
}

// Returns the pairs from position first to the end of the list, numbered from firstTableNr.
Pairing PairGroups(const RoundState& state, const Meetings& meetings, const ListToPair& list,
                   std::size_t first, std::int32_t firstTableNr, PairingSystem system,
                   PairingDecisions* why) {
    if (first >= list.players.size()) {
        return {};
    }
    if (system != PairingSystem::Halves && system != PairingSystem::Dubov) {
        return {};
    }
    const std::span<const PlayerIndex> players(list.players);
    const RecordMark mark = markOf(why);
    // The list to pair is even, so a group never passes its end; the bound only guards a list
    // made odd by more than one marked bye player.
    const auto left = static_cast<std::int32_t>(list.players.size() - first);
    const std::int32_t ownSize = std::min(ScoreGroupSize(state, list, first), left);
    std::int32_t size = ownSize;
    auto after = NthPlayer(list, first, size);
    Pairing group;
    while (true) {
        const PlayerGroup members = players.subspan(first, static_cast<std::size_t>(size));
        group = pairGroup(state, meetings, list, members, firstTableNr, system, why);
        if (!group.empty()) {
            nameGroup(why, mark, state, members, ownSize,
                      size == ownSize ? GroupMatch::Own : GroupMatch::Widened);
            break;
        }
        takeBack(why, mark);
        if (!after) {
            return {};
        }
        // Steps of two keep an even group even. With 10 players left and an own size of 4, sizes
        // 4, 6, 8 and 10 are tried before giving up.
        size = std::min(size + 2, left);
        after = NthPlayer(list, first, size);
    }
    // Tested before going down, because an empty result from the call below must mean failure, not
    // that nobody is left.
    if (!after) {
        return group;
    }
    const std::int32_t nextTableNr = firstTableNr + static_cast<std::int32_t>(group.size());
    Pairing rest = PairGroups(state, meetings, list, *after, nextTableNr, system, why);
    if (!rest.empty()) {
        group.insert(group.end(), rest.begin(), rest.end());
        return group;
    }
    // Nothing below pairs: throw this group away and pair everyone from here as one group.
    takeBack(why, mark);
    // If this fails as well, the empty result makes the level above drop its own group and merge
    // from its first player, so a larger set gets tried.
    Pairing merged =
        pairGroup(state, meetings, list, players.subspan(first), firstTableNr, system, why);
    if (merged.empty()) {
        takeBack(why, mark);
    } else {
        nameGroup(why, mark, state, players.subspan(first), ownSize, GroupMatch::Merged);
    }
    return merged;
}

ListToPair DetachByePlayer(const RoundState& state) {
    ListToPair list;
    list.players.reserve(state.standings.size());
    for (PlayerIndex p = 0; p < state.standings.size(); ++p) {
        // Only the first marked player is detached; the list holds indices into the standings, so
        // their order must not change while it is in use.
        if (!list.byePlayer && state.standings[p].hasBye) {
            list.byePlayer = p;
        } else {
            list.players.push_back(p);
        }
    }
    return list;
}

// Moves the player to the end and the ones behind up a place: index 1 of A, B, C, D gives A, C, D,
// B. Indices from that place on then name other players.
void AppendPlayer(RoundState& state, PlayerIndex player) {
    auto& players = state.standings;
    std::rotate(players.begin() + static_cast<std::ptrdiff_t>(player),
                players.begin() + static_cast<std::ptrdiff_t>(player) + 1, players.end());
}

Pairing OrderTablesByStandings(const RoundState& state, const ListToPair& list,
                               const Pairing& pairing) {
    std::unordered_map<std::int32_t, std::size_t> gameOf; // player reference -> game
    for (std::size_t g = pairing.size(); g-- > 0;) {
        gameOf[pairing[g].player1Ref] = g; // walking backwards leaves the first game found
        gameOf[pairing[g].player2Ref] = g;
    }
    std::vector<bool> moved(pairing.size());
    Pairing ordered;
    ordered.reserve(pairing.size());
    // The best placed player of a game decides its table: with standings A, B, C, D, the games D-B
    // and C-A become C-A at table 1 and D-B at table 2.
    for (PlayerIndex p : list.players) {
        const TourPlayer& player = state.standings[p];
        if (player.hasBye) {
            continue;
        }
        const auto found = gameOf.find(player.tourPlayerRef);
        // A game already moved was reached through its better placed player.
        if (found == gameOf.end() || moved[found->second]) {
            continue;
        }
        moved[found->second] = true;
        ordered.push_back(pairing[found->second]);
        ordered.back().tableNr = static_cast<std::int32_t>(ordered.size());
    }
    return ordered;
}

Pairing PairByScoreGroups(RoundState& state, PairingSystem system, PairingDecisions* why) {
    ChooseByePlayer(state, why);
    ListToPair list = DetachByePlayer(state);
    Pairing pairing;
    {
        // The block ends the life of the meetings before the standings are reordered, as they are
        // asked by player index.
        const Meetings meetings(state);
        if (system == PairingSystem::Dubov && !list.players.empty()) {
            list.dubovSeekers = OrderDubovSeekers(state, meetings, list.players);
            list.dubovCandidates = OrderDubovCandidates(state, meetings, list.players);
        }
        pairing = PairGroups(state, meetings, list, 0, 1, system, why);
    }
    if (!pairing.empty()) {
        pairing = OrderTablesByStandings(state, list, pairing);
    }
    // Done after the tables are ordered, since that step still reads the list's indices. It also
    // happens when no pairing was found, so the standings change on failure too.
    if (list.byePlayer) {
        AppendPlayer(state, *list.byePlayer);
    }
    // A failed pairing must stay empty; a lone bye game would read as success.
    if (!pairing.empty()) {
        AppendByeGame(state, pairing);
    }
    return pairing;
}

} // namespace zestawak::engine
