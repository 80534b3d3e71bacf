/*
 * Measures one finished pairing by its repeats, runs, start balance and big-point gaps, and marks
 * which of several pairings do best. The tables are read first and leave each player's +1 or -1 in
 * a shared balance map; the pass over the standings then adds that to the earlier games. The
 * comparison judges each figure separately, so different pairings can win different ones.
 */
#include "pairing_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

namespace zestawak::engine {

namespace {

// A player's run after one more game: as UpdateStartStats would count it with that game last.
std::int32_t streakAfter(std::int32_t streak, bool starts) {
    // Positive counts starts in a row, negative counts games going second. A change of side begins
    // a new run: 2 becomes 3 after a start, but -1 after going second.
    if (starts) {
        return streak > 0 ? streak + 1 : 1;
    }
    return streak < 0 ? streak - 1 : -1;
}

// A reference that is not in the standings counts as 0 points.
double bigPointsOf(const RoundState& state, std::int32_t ref) {
    const auto found = std::find_if(state.standings.begin(), state.standings.end(),
                                    [&](const TourPlayer& p) { return p.tourPlayerRef == ref; });
    return found == state.standings.end() ? 0.0 : found->bigPoints;
}

void addTable(const Game& table, const RoundState& state, const GameHistory& history,
              std::map<std::int32_t, std::int32_t>& balance, PairingFigures& figures) {
    if (const auto& rounds = history.roundsMet(table.player1Ref, table.player2Ref);
        !rounds.empty()) {
        figures.repeats.push_back({table.tableNr, rounds});
    }
    for (const std::int32_t ref : {table.player1Ref, table.player2Ref}) {
        // Player 1 is taken as the one who starts, so starts must be decided before the figures
        // are counted.
        const bool starts = ref == table.player1Ref;
        const std::int32_t streak = streakAfter(history.of(ref).startStreak, starts);
        if (std::abs(streak) >= PairingFigures::kLongRun) {
            figures.runs.push_back({table.tableNr, ref, starts, std::abs(streak)});
        }
        balance[ref] += starts ? 1 : -1;
    }
    const double difference =
        std::abs(bigPointsOf(state, table.player1Ref) - bigPointsOf(state, table.player2Ref));
    figures.bigPointsDifferenceSum += difference;
    figures.largestBigPointsDifference = std::max(figures.largestBigPointsDifference, difference);
}

} // namespace

PairingFigures figuresOf(const RoundState& state, const Pairing& pairing,
                         const GameHistory& history) {
    PairingFigures figures;
    std::map<std::int32_t, std::int32_t> balance; // this round's start (+1) or second (-1)
    for (const Game& table : pairing) {
        if (table.isBye()) {
            figures.byePlayerRef = table.player1Ref;
        } else {
            addTable(table, state, history, balance, figures);
        }
    }
    for (const TourPlayer& player : state.standings) {
        const PlayerHistory& earlier = history.of(player.tourPlayerRef);
        // With 4 starts, 2 seconds and now going second, the imbalance is |4 - 2 - 1| = 1. A
        // player without a pair game gets 0 from the map.
        const std::int32_t imbalance =
            std::abs(earlier.starts - earlier.seconds + balance[player.tourPlayerRef]);
        figures.largestStartImbalance = std::max(figures.largestStartImbalance, imbalance);
    }
    return figures;
}

namespace {

template <typename Value>
std::vector<bool> smallest(const std::vector<std::optional<PairingFigures>>& figures,
                           const std::function<Value(const PairingFigures&)>& value) {
    std::optional<Value> best;
    for (const auto& f : figures) {
        // Missing pairings are skipped, so best stays unset only when none is present.
        if (f && (!best || value(*f) < *best)) {
            best = value(*f);
        }
    }
    std::vector<bool> marked;
    for (const auto& f : figures) {
        // Results keep the positions of the input, with false for a missing pairing; ties are all
        // marked.
        marked.push_back(f && value(*f) == *best);
    }
    return marked;
}

} // namespace

BestFigures bestOf(const std::vector<std::optional<PairingFigures>>& figures) {
    return {
        .repeats = smallest<std::size_t>(figures, [](const auto& f) { return f.repeats.size(); }),
        .runs = smallest<std::size_t>(figures, [](const auto& f) { return f.runs.size(); }),
        .startImbalance =
            smallest<std::int32_t>(figures, [](const auto& f) { return f.largestStartImbalance; }),
        .bigPointsSum =
            smallest<double>(figures, [](const auto& f) { return f.bigPointsDifferenceSum; }),
        .bigPointsLargest =
            smallest<double>(figures, [](const auto& f) { return f.largestBigPointsDifference; }),
    };
}

} // namespace zestawak::engine
