/*
 * Plays a made-up tournament from a seed and leaves the state as it stands before the next round.
 * Each earlier round puts the players in some order, sets one aside if their number is odd, plays
 * neighbours in that order against each other and sorts the standings again, so the next round
 * starts from the new points. Extra meetings are added only after the last sort, because they are
 * chosen by final position. One random generator serves every draw in sequence, so adding,
 * removing or moving a draw changes what an existing seed produces.
 */
#include "round_generator.h"

#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "engine/standings_order.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <unordered_map>

namespace zestawak::testing {

namespace {

struct Result {
    double first;
    std::int32_t firstSmall;
};

// Gives the first player's big points and small-point margin; the caller derives the second
// player's from them.
Result playGame(std::mt19937& random, const engine::TourPlayer& a, const engine::TourPlayer& b,
                bool manyTies) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Logistic curve on the rank difference: equal ranks give 0.5, and a lead of 40 gives about
    // 0.73.
    const double chanceA = 1.0 / (1.0 + std::exp((b.rank - a.rank) / 40.0));
    const double roll = unit(random);
    // With manyTies a roll below 0.25 is a win, below 0.5 a loss and otherwise a draw, all with
    // margin 0, so small points never separate players.
    if (manyTies || roll < 0.04) {
        if (manyTies && roll < 0.5) {
            return {roll < 0.25 ? 1.0 : 0.0, 0};
        }
        if (manyTies || roll < 0.02) {
            return {0.5, 0};
        }
    }
    std::uniform_int_distribution<std::int32_t> margin(1, 150);
    // The margin is at least 1, so a decisive game here always moves the small points.
    return roll < chanceA ? Result{1.0, margin(random)} : Result{0.0, -margin(random)};
}

// The players in the order of the tables of a pairing by the system (Danish when it finds
// none), the one who sits out at position sitsOutAt, last.
std::vector<std::size_t> pairedOrder(const engine::RoundState& state, engine::PairingSystem system,
                                     std::optional<std::size_t>& sitsOutAt) {
    // Pairing works on a copy because it may reorder the standings and set bye marks, while the
    // caller's positions must stay valid.
    engine::RoundState copy = state;
    for (engine::TourPlayer& p : copy.standings) {
        p.hasBye = false;
    }
    engine::Pairing pairing = engine::pairRound(copy, system);
    if (pairing.empty()) {
        // Starts from a fresh copy, since the failed attempt may have changed the first one.
        copy = state;
        for (engine::TourPlayer& p : copy.standings) {
            p.hasBye = false;
        }
        pairing = engine::pairRound(copy, engine::PairingSystem::Danish);
    }
    // Maps references to positions in the caller's standings, not in the copy, whose order may
    // differ by now.
    std::unordered_map<std::int32_t, std::size_t> byRef;
    for (std::size_t i = 0; i < state.standings.size(); ++i) {
        byRef[state.standings[i].tourPlayerRef] = i;
    }
    std::vector<std::size_t> order;
    for (const engine::Game& game : pairing) {
        if (game.player2Ref != 0) {
            order.push_back(byRef.at(game.player1Ref));
            order.push_back(byRef.at(game.player2Ref));
        }
    }
    // A second pass puts the bye after all pairs, so that the pairs stay adjacent from position 0;
    // with five players sitsOutAt becomes 4.
    for (const engine::Game& game : pairing) {
        if (game.player2Ref == 0) {
            sitsOutAt = order.size();
            order.push_back(byRef.at(game.player1Ref));
        }
    }
    return order;
}

} // namespace

engine::RoundState generateRound(const TournamentShape& shape) {
    std::mt19937 random(shape.seed);
    engine::RoundState state;
    state.tournamentRef = 3;
    std::uniform_real_distribution<double> rankSpread(90.0, 180.0);
    std::uniform_int_distribution<int> tiedRank(0, 2);
    for (int i = 0; i < shape.players; ++i) {
        engine::TourPlayer p;
        // References run 1000, 1007, 1014, so they never coincide with start numbers or positions.
        p.tourPlayerRef = 1000 + 7 * i;
        p.startNr = i + 1;
        p.rank = shape.manyTies ? 120.0 + 10.0 * tiedRank(random)
                                : std::round(rankSpread(random) * 100.0) / 100.0;
        state.standings.push_back(p);
    }
    engine::sortIntoStandingsOrder(state.standings);

    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::int32_t> byes(state.standings.size());
    for (int round = 1; round <= shape.earlierRounds; ++round) {
        // The order starts straight down the standings and stays so unless one of the branches
        // below changes it.
        std::vector<std::size_t> order(state.standings.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::optional<std::size_t> sitsOutAt;
        if (shape.earlierRoundsBy) {
            order = pairedOrder(state, *shape.earlierRoundsBy, sitsOutAt);
        } else if (unit(random) >= shape.straightDown) {
            // Near neighbours: shuffle within windows of the standings.
            const std::size_t window = 2 + static_cast<std::size_t>(unit(random) * 8.0);
            for (std::size_t from = 0; from < order.size(); from += window) {
                const auto end = std::min(order.size(), from + window);
                std::shuffle(order.begin() + static_cast<std::ptrdiff_t>(from),
                             order.begin() + static_cast<std::ptrdiff_t>(end), random);
            }
        }
        std::int32_t tableNr = 1;
        if (order.size() % 2 == 1) {
            // A drawn bye counts back from the foot: with five players, a draw of 0 picks position
            // 4 and 0.5 picks position 2.
            const std::size_t sitsOut =
                sitsOutAt ? *sitsOutAt
                          : order.size() - 1 -
                                static_cast<std::size_t>(unit(random) *
                                                         static_cast<double>(order.size()));
            engine::Game bye;
            bye.roundRef = round;
            bye.tableNr = static_cast<std::int32_t>(order.size() / 2 + 1);
            bye.player1Ref = state.standings[order[sitsOut]].tourPlayerRef;
            state.earlierGames.push_back(bye);
            engine::TourPlayer& p = state.standings[order[sitsOut]];
            // A bye earns a point and 100 small points but adds nothing to gamesPlayed or scalps.
            p.bigPoints += 1.0;
            p.smallPoints += 100;
            // Taking the player out leaves an even number, so the loop below seats everyone else.
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(sitsOut));
        }
        for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
            engine::TourPlayer& a = state.standings[order[i]];
            engine::TourPlayer& b = state.standings[order[i + 1]];
            const Result result = playGame(random, a, b, shape.manyTies);
            engine::Game game;
            game.roundRef = round;
            game.tableNr = tableNr++;
            // Swaps only who is written first in the game; the points below still go to a and b as
            // played.
            const bool swap = unit(random) < 0.5;
            game.player1Ref = swap ? b.tourPlayerRef : a.tourPlayerRef;
            game.player2Ref = swap ? a.tourPlayerRef : b.tourPlayerRef;
            state.earlierGames.push_back(game);
            a.bigPoints += result.first;
            b.bigPoints += 1.0 - result.first;
            a.smallPoints += result.firstSmall;
            b.smallPoints -= result.firstSmall;
            a.gamesPlayed += 1;
            b.gamesPlayed += 1;
            // Scalps add up the opponents' ranks, each with its fraction dropped.
            a.scalps += static_cast<std::int32_t>(b.rank);
            b.scalps += static_cast<std::int32_t>(a.rank);
        }
        // Sorting waits until the whole round is played, because order holds positions in the
        // standings.
        engine::sortIntoStandingsOrder(state.standings);
    }
    // Adds only to the history of games; points and games played stay as they are.
    auto addMeeting = [&](std::size_t a, std::size_t b) {
        engine::Game game;
        game.roundRef = 0; // an event before the tournament proper: sorts first
        game.tableNr = static_cast<std::int32_t>(state.earlierGames.size()) + 1;
        game.player1Ref = state.standings[a].tourPlayerRef;
        game.player2Ref = state.standings[b].tourPlayerRef;
        state.earlierGames.push_back(game);
    };
    const std::size_t count = state.standings.size();
    // With ten players and a circle of 4, positions 6 to 9 all meet, which adds six games.
    const std::size_t circle = std::min(count, static_cast<std::size_t>(shape.closedCircleAtFoot));
    for (std::size_t a = count - circle; a < count; ++a) {
        for (std::size_t b = a + 1; b < count; ++b) {
            addMeeting(a, b);
        }
    }
    if (shape.leaderUnmetAtFoot > 0 && count > 1) {
        // With ten players and 2 unmet, the leader meets positions 1 to 7; the cap at count - 1
        // means no meetings are added.
        const std::size_t unmet =
            std::min(count - 1, static_cast<std::size_t>(shape.leaderUnmetAtFoot));
        for (std::size_t b = 1; b < count - unmet; ++b) {
            addMeeting(0, b);
        }
    }
    // The added meetings belong to round 0 but were appended last, so the games need sorting
    // again.
    engine::sortByRoundThenTable(state.earlierGames);
    engine::UpdateStartStats(state);
    return state;
}

} // namespace zestawak::testing
