/*
 * Builds round states by hand for tests and turns pairings into short text to compare. The
 * constructor fills the public state with standings in reference order, and the chained calls then
 * append earlier games or overwrite points in it. Names are translated to references on the way in
 * and back to names when a pairing is described.
 */
#include "round_builder.h"

#include <stdexcept>

namespace zestawak::testing {

RoundBuilder::RoundBuilder(int playerCount) {
    state.tournamentRef = 7;
    for (int i = 1; i <= playerCount; ++i) {
        engine::TourPlayer p;
        p.tourPlayerRef = i;
        p.startNr = i;
        // Ranks fall by one down the list (199 for A, 198 for B), so no two players tie on rank.
        p.rank = 200.0 - i;
        p.bigPoints = 0.0;
        state.standings.push_back(p);
    }
}

std::string playerName(std::int32_t ref) {
    if (ref >= 1 && ref <= 26) {
        return std::string(1, static_cast<char>('A' + ref - 1));
    }
    return "P" + std::to_string(ref);
}

std::int32_t playerRef(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return name[0] - 'A' + 1;
    }
    if (name.size() > 1 && name[0] == 'P') {
        return std::stoi(std::string(name.substr(1)));
    }
    throw std::invalid_argument("no such player name: " + std::string(name));
}

RoundBuilder& RoundBuilder::met(std::int32_t refA, std::int32_t refB) {
    engine::Game g;
    // Each game gets a round of its own, so the order of the calls is the order of play.
    g.roundRef = static_cast<std::int32_t>(state.earlierGames.size()) + 1;
    g.tableNr = 1;
    g.player1Ref = refA;
    g.player2Ref = refB;
    state.earlierGames.push_back(g);
    return *this;
}

RoundBuilder& RoundBuilder::met(std::string_view a, std::string_view b) {
    return met(playerRef(a), playerRef(b));
}

RoundBuilder& RoundBuilder::metAll(std::string_view pairs) {
    // A space moves on by one and a pair by two; a lone last letter is ignored.
    for (std::size_t i = 0; i + 1 < pairs.size();) {
        if (pairs[i] == ' ') {
            ++i;
            continue;
        }
        met(pairs.substr(i, 1), pairs.substr(i + 1, 1));
        i += 2;
    }
    return *this;
}

RoundBuilder& RoundBuilder::bye(std::string_view player, int times) {
    for (int i = 0; i < times; ++i) {
        // Reference 0 as second player marks a bye, which describe also relies on.
        met(playerRef(player), 0);
    }
    return *this;
}

RoundBuilder& RoundBuilder::bigPoints(std::vector<double> points) {
    for (std::size_t i = 0; i < points.size() && i < state.standings.size(); ++i) {
        state.standings[i].bigPoints = points[i];
    }
    return *this;
}

// Finds the player by position, so it holds only while the standings keep the constructor's order.
engine::TourPlayer& RoundBuilder::player(std::string_view name) {
    return state.standings.at(static_cast<std::size_t>(playerRef(name) - 1));
}

std::string describe(const engine::Pairing& pairing) {
    if (pairing.empty()) {
        return "none";
    }
    std::string text;
    for (const engine::Game& g : pairing) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(g.tableNr) + " ";
        text += g.player2Ref == 0 ? "bye " + playerName(g.player1Ref)
                                  : playerName(g.player1Ref) + "-" + playerName(g.player2Ref);
    }
    return text;
}

} // namespace zestawak::testing
