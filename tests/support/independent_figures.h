#pragma once

// The comparison's figures counted again, from the JSON the command line prints (export's round
// and a dry run's pairing), by plain walks over the games: what the comparison must agree with.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace zestawak::test {

struct CountedFigures {
    struct Repeat {
        int tableNr = 0;
        std::vector<int> rounds; // numbered 1, 2, ... in the order of the earlier rounds' refs
    };
    struct Run {
        int tableNr = 0;
        int playerRef = 0;
        bool starts = false;
        int length = 0;
    };
    int byePlayerRef = 0;
    std::vector<Repeat> repeats;
    std::vector<Run> runs;
    int largestStartImbalance = 0;
    double bigPointsSum = 0;
    double largestBigPoints = 0;
};

inline int field(const QJsonValue& row, const char* name) {
    return row.toObject().value(QLatin1String(name)).toInt();
}

inline CountedFigures countIndependently(const QJsonObject& exported, const QJsonArray& pairing) {
    const QJsonArray games = exported.value(QLatin1String("earlierGames")).toArray();
    std::set<int> roundRefs;
    for (const auto& game : games) {
        roundRefs.insert(field(game, "roundRef"));
    }
    std::map<int, double> bigPoints;
    std::map<int, int> balance; // starts minus seconds, over every game with an opponent
    std::map<int, int> run;     // +n started the last n, -n went second in the last n
    for (const auto& player : exported.value(QLatin1String("players")).toArray()) {
        bigPoints[field(player, "tourPlayerRef")] =
            player.toObject().value(QLatin1String("bigPoints")).toDouble();
        balance[field(player, "tourPlayerRef")] = 0;
    }
    const auto play = [&](int first, int second) {
        if (second == 0) {
            return; // a bye neither counts nor breaks a run
        }
        ++balance[first];
        --balance[second];
        run[first] = run[first] > 0 ? run[first] + 1 : 1;
        run[second] = run[second] < 0 ? run[second] - 1 : -1;
    };
    for (const auto& game : games) {
        play(field(game, "player1Ref"), field(game, "player2Ref"));
    }
    CountedFigures counted;
    for (const auto& table : pairing) {
        const int first = field(table, "player1Ref");
        const int second = field(table, "player2Ref");
        const int tableNr = field(table, "tableNr");
        if (second == 0) {
            counted.byePlayerRef = first;
            continue;
        }
        CountedFigures::Repeat repeat{tableNr, {}};
        for (const auto& game : games) {
            const int a = field(game, "player1Ref");
            const int b = field(game, "player2Ref");
            if ((a == first && b == second) || (a == second && b == first)) {
                const auto at = roundRefs.find(field(game, "roundRef"));
                repeat.rounds.push_back(static_cast<int>(std::distance(roundRefs.begin(), at)) + 1);
            }
        }
        if (!repeat.rounds.empty()) {
            counted.repeats.push_back(repeat);
        }
        play(first, second);
        for (const int ref : {first, second}) {
            if (std::abs(run[ref]) >= 3) {
                counted.runs.push_back({tableNr, ref, ref == first, std::abs(run[ref])});
            }
        }
        const double difference = std::abs(bigPoints[first] - bigPoints[second]);
        counted.bigPointsSum += difference;
        counted.largestBigPoints = std::max(counted.largestBigPoints, difference);
    }
    for (const auto& [ref, points] : bigPoints) { // the active players only
        counted.largestStartImbalance =
            std::max(counted.largestStartImbalance, std::abs(balance[ref]));
    }
    return counted;
}

} // namespace zestawak::test
