#include "matching_structure.h"

#include "not_met_graph.h"

#include <algorithm>
#include <boost/graph/max_cardinality_matching.hpp>
#include <boost/property_map/property_map.hpp>
#include <numeric>

namespace zestawak {

namespace {

using Vertex = NotMetGraph::vertex_descriptor;
using Finder =
    boost::edmonds_augmenting_path_finder<NotMetGraph, Vertex*, boost::identity_property_map>;

// Pairs each free player with the first free player after it whom it has not met.
std::vector<Vertex> greedyMatching(const NotMetGraph& graph) {
    const Vertex none = NotMetGraph::null_vertex();
    std::vector<Vertex> mate(graph.vertexCount(), none);
    for (Vertex a = 0; a < mate.size(); ++a) {
        for (Vertex b = a + 1; mate[a] == none && b < mate.size(); ++b) {
            if (mate[b] == none && graph.adjacent(a, b)) {
                mate[a] = b;
                mate[b] = a;
            }
        }
    }
    return mate;
}

} // namespace

MatchingStructure DecomposeByMatching(const Meetings& meetings,
                                      const std::vector<PlayerIndex>& players) {
    std::vector<Vertex> all(players.size());
    std::iota(all.begin(), all.end(), Vertex{0});
    const NotMetGraph graph(meetings, players, std::move(all));
    std::vector<Vertex> mate = greedyMatching(graph);
    Finder finder(graph, mate.data(), boost::identity_property_map());
    while (finder.augment_matching()) {
    }
    // The last search found no augmenting path: its forest grew from every unpaired player, and
    // its even vertices are those some maximum pairing leaves out, its odd ones their neighbours.
    std::vector<int> state(players.size(), boost::graph::detail::V_UNREACHED);
    finder.get_vertex_state_map(state.data());
    finder.get_current_matching(mate.data());

    MatchingStructure structure;
    for (Vertex v = 0; v < players.size(); ++v) {
        if (state[v] == boost::graph::detail::V_EVEN) {
            structure.leftOut.push_back(players[v]);
        } else if (state[v] == boost::graph::detail::V_ODD) {
            structure.blocking.push_back(players[v]);
        }
        if (mate[v] == NotMetGraph::null_vertex()) {
            ++structure.unpaired;
        }
    }
    return structure;
}

std::vector<std::vector<PlayerIndex>> NotMetComponents(const Meetings& meetings,
                                                       const std::vector<PlayerIndex>& players) {
    // A search in the complement of the meetings: a player not yet reached stays behind only
    // because it has met the player being looked at, so every step costs one meeting or moves a
    // player into its piece.
    std::vector<std::size_t> notReached(players.size());
    std::iota(notReached.begin(), notReached.end(), std::size_t{0});
    std::reverse(notReached.begin(), notReached.end()); // the first player at the back
    std::vector<std::vector<PlayerIndex>> components;
    std::vector<std::size_t> stillNotReached;
    while (!notReached.empty()) {
        std::vector<std::size_t> piece{notReached.back()};
        notReached.pop_back();
        for (std::size_t next = 0; next < piece.size(); ++next) {
            const PlayerIndex from = players[piece[next]];
            stillNotReached.clear();
            for (std::size_t other : notReached) {
                if (meetings.havePlayed(from, players[other])) {
                    stillNotReached.push_back(other);
                } else {
                    piece.push_back(other);
                }
            }
            std::swap(notReached, stillNotReached);
        }
        std::sort(piece.begin(), piece.end());
        std::vector<PlayerIndex>& component = components.emplace_back();
        component.reserve(piece.size());
        for (std::size_t position : piece) {
            component.push_back(players[position]);
        }
    }
    return components;
}

} // namespace zestawak
