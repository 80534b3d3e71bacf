#include "matching_structure.h"

#include "not_met_graph.h"

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>
#include <boost/property_map/property_map.hpp>
#include <numeric>

namespace zestawak::engine {

namespace {

using Vertex = NotMetGraph::vertex_descriptor;
using Local = std::size_t; // position in the set

// Pairs each free player with the first free player after it whom it has not met.
std::vector<Vertex> greedyMatching(const NotMetGraph& graph) {
    const Vertex none = NotMetGraph::null_vertex();
    std::vector<Vertex> mate(graph.vertexCount(), none);
    for (Vertex a : graph.members()) {
        for (Vertex b : graph.members()) {
            if (mate[a] != none) {
                break;
            }
            if (b > a && mate[b] == none && graph.adjacent(a, b)) {
                mate[a] = b;
                mate[b] = a;
            }
        }
    }
    return mate;
}

// The players of the set, shrinking as the cheap rules take players out, with how many of those
// left each has met.
class ShrinkingSet {
public:
    ShrinkingSet(const Meetings& meetings, const std::vector<PlayerIndex>& players)
        : meetings_(meetings), players_(players), in_(players.size(), true),
          metCount_(players.size(), 0), left_(players.size()) {
        std::vector<Local> localOf(meetings.playerCount(), kNotInSet);
        for (Local v = 0; v < players.size(); ++v) {
            localOf[players[v]] = v;
        }
        metWithin_.resize(players.size());
        for (Local v = 0; v < players.size(); ++v) {
            for (PlayerIndex opponent : meetings.opponentsOf(players[v])) {
                const Local u = localOf[opponent];
                if (u != kNotInSet && u != v) {
                    metWithin_[v].push_back(u);
                }
            }
            metCount_[v] = metWithin_[v].size();
        }
    }

    std::size_t left() const { return left_; }
    bool contains(Local v) const { return in_[v]; }
    bool met(Local a, Local b) const { return meetings_.havePlayed(players_[a], players_[b]); }
    // Players left who have not met this one.
    std::size_t partners(Local v) const { return left_ - 1 - metCount_[v]; }
    std::size_t mostMet() const {
        std::size_t most = 0;
        for (Local v = 0; v < in_.size(); ++v) {
            most = in_[v] ? std::max(most, metCount_[v]) : most;
        }
        return most;
    }
    void remove(Local v) {
        in_[v] = false;
        --left_;
        for (Local u : metWithin_[v]) {
            if (in_[u]) {
                --metCount_[u];
            }
        }
    }
    std::vector<Vertex> members() const {
        std::vector<Vertex> members;
        for (Local v = 0; v < in_.size(); ++v) {
            if (in_[v]) {
                members.push_back(static_cast<Vertex>(v));
            }
        }
        return members;
    }

private:
    static constexpr Local kNotInSet = ~Local{0};
    const Meetings& meetings_;
    const std::vector<PlayerIndex>& players_;
    std::vector<bool> in_;
    std::vector<std::vector<Local>> metWithin_;
    std::vector<std::size_t> metCount_;
    std::size_t left_;
};

// A player taken out by a cheap rule, undone in reverse order.
struct Step {
    Local player;      // met everyone left, or all but `partner`
    Local partner = 0; // its only possible opponent, when it had one
    bool alone = true;
};

// Which players of the set some maximum pairing leaves out, and how many every one leaves out.
struct LeftOut {
    std::vector<bool> in;
    std::size_t unpaired = 0;
};

// Edmonds' search until no augmenting path is left: the last search's forest grew from every
// unpaired player, and its even vertices are those some maximum pairing leaves out.
template <class Graph>
LeftOut searchedLeftOut(const Graph& graph, const std::vector<Vertex>& initialMate,
                        const std::vector<Vertex>& members, std::size_t playerCount) {
    using Descriptor = typename boost::graph_traits<Graph>::vertex_descriptor;
    using GraphFinder =
        boost::edmonds_augmenting_path_finder<Graph, Descriptor*, boost::identity_property_map>;
    const Descriptor none = boost::graph_traits<Graph>::null_vertex();
    std::vector<Descriptor> mate(initialMate.size(), none);
    for (std::size_t v = 0; v < mate.size(); ++v) {
        if (initialMate[v] != NotMetGraph::null_vertex()) {
            mate[v] = static_cast<Descriptor>(initialMate[v]);
        }
    }
    GraphFinder finder(graph, mate.data(), boost::identity_property_map());
    while (finder.augment_matching()) {
    }
    std::vector<int> state(mate.size(), boost::graph::detail::V_UNREACHED);
    finder.get_vertex_state_map(state.data());
    finder.get_current_matching(mate.data());
    LeftOut result{std::vector<bool>(playerCount, false), 0};
    for (Vertex v : members) {
        result.in[v] = state[v] == boost::graph::detail::V_EVEN;
        result.unpaired += mate[v] == none ? 1 : 0;
    }
    return result;
}

using ThinGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;

// A few not-met pairs per player: the next partners of each along the set, taken cyclically (so
// a player with few partners keeps them all), with a greedy pairing of them.
ThinGraph thinned(const NotMetGraph& graph, std::size_t partnersKept, std::vector<Vertex>& mate) {
    const std::vector<Vertex>& members = graph.members();
    ThinGraph thin(graph.vertexCount());
    const Vertex none = NotMetGraph::null_vertex();
    mate.assign(graph.vertexCount(), none);
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::size_t kept = 0;
        for (std::size_t step = 1; step < members.size() && kept < partnersKept; ++step) {
            const Vertex a = members[i];
            const Vertex b = members[(i + step) % members.size()];
            if (graph.adjacent(a, b)) {
                ++kept;
                if (!boost::edge(a, b, thin).second) {
                    boost::add_edge(a, b, thin);
                }
                if (mate[a] == none && mate[b] == none) {
                    mate[a] = b;
                    mate[b] = a;
                }
            }
        }
    }
    return thin;
}

// Whether what some maximum pairing of a thinned graph leaves out is what the whole graph's
// maximum pairings leave out. It is when the blocking players of the thinned graph split the
// whole graph into pieces, the odd ones within leftOut and the even ones outside it, with as many
// odd pieces beyond the blocking players as players left unpaired: then that pairing is maximum
// in the whole graph too, a player outside the odd pieces is paired by every maximum pairing,
// and a player of leftOut is left out by one.
bool holdsInWholeGraph(const Meetings& meetings, const std::vector<PlayerIndex>& players,
                       const std::vector<Vertex>& members, const LeftOut& leftOut,
                       const std::vector<bool>& blocking) {
    std::vector<PlayerIndex> rest;
    std::vector<char> inLeftOut(meetings.playerCount(), 0);
    std::size_t blockingCount = 0;
    for (Vertex v : members) {
        if (blocking[v]) {
            ++blockingCount;
        } else {
            rest.push_back(players[v]);
        }
        inLeftOut[players[v]] = leftOut.in[v] ? 1 : 0;
    }
    std::size_t oddPieces = 0;
    for (const std::vector<PlayerIndex>& piece : notMetComponents(meetings, rest)) {
        const bool odd = piece.size() % 2 == 1;
        oddPieces += odd ? 1 : 0;
        for (PlayerIndex p : piece) {
            if ((inLeftOut[p] != 0) != odd) {
                return false;
            }
        }
    }
    return oddPieces == leftOut.unpaired + blockingCount;
}

LeftOut searchedLeftOut(const Meetings& meetings, const std::vector<PlayerIndex>& players,
                        std::vector<Vertex> members, std::size_t partnersKept) {
    const NotMetGraph graph(meetings, players, std::move(members));
    // Edmonds' last search visits every pair who have not met from a player left out; in a
    // dense field a thinned graph usually has the same answer, which the whole graph confirms
    // cheaply. Otherwise the whole graph is searched.
    std::vector<Vertex> thinMate;
    const ThinGraph thin = thinned(graph, partnersKept, thinMate);
    const LeftOut fromThin = searchedLeftOut(thin, thinMate, graph.members(), players.size());
    std::vector<bool> blocking(players.size(), false);
    for (Vertex v : graph.members()) {
        if (!fromThin.in[v]) {
            for (auto [e, end] = boost::out_edges(v, thin); e != end; ++e) {
                if (fromThin.in[boost::target(*e, thin)]) {
                    blocking[v] = true;
                    break;
                }
            }
        }
    }
    if (holdsInWholeGraph(meetings, players, graph.members(), fromThin, blocking)) {
        return fromThin;
    }
    return searchedLeftOut(graph, greedyMatching(graph), graph.members(), players.size());
}

// One connected piece of the not-met graph.
MatchingStructure decomposeConnected(const Meetings& meetings,
                                     const std::vector<PlayerIndex>& players,
                                     std::size_t partnersKept) {
    // Cheap rules first, each keeping the decomposition exact: a player who has met everyone
    // left is left out of every pairing; a player with a single possible opponent can be paired
    // with it. What is left is decided by Dirac's condition (every player has not met at least
    // half of the others: a Hamiltonian cycle, so an even set pairs and an odd one pairs with
    // any one player out) or else by Edmonds' search.
    ShrinkingSet set(meetings, players);
    std::vector<Step> steps;
    bool shrunk = true;
    while (shrunk && set.left() > 0) {
        shrunk = false;
        for (Local v = 0; v < players.size() && !shrunk; ++v) {
            if (!set.contains(v) || set.partners(v) > 1) {
                continue;
            }
            Step step{v};
            if (set.partners(v) == 1) {
                step.alone = false;
                while (!set.contains(step.partner) || step.partner == v ||
                       set.met(v, step.partner)) {
                    ++step.partner;
                }
                set.remove(step.partner);
            }
            set.remove(v);
            steps.push_back(step);
            shrunk = true;
        }
    }
    LeftOut leftOut;
    const std::size_t n = set.left();
    if (n <= 1 || 2 * set.mostMet() + (n % 2 == 0 ? 1 : 2) <= n) {
        leftOut.in.assign(players.size(), false);
        if (n % 2 == 1) {
            for (Vertex v : set.members()) {
                leftOut.in[v] = true;
            }
            leftOut.unpaired = 1;
        }
    } else {
        leftOut = searchedLeftOut(meetings, players, set.members(), partnersKept);
    }
    // Undo the rules: the members so far are those the later steps left in the set.
    std::vector<Vertex> members = set.members();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->alone) {
            leftOut.in[step->player] = true;
            ++leftOut.unpaired;
        } else {
            // The player can sit out exactly when its partner could take a player some
            // maximum pairing of the rest leaves out.
            leftOut.in[step->player] = std::any_of(members.begin(), members.end(), [&](Vertex u) {
                return leftOut.in[u] && !set.met(step->partner, u);
            });
            members.push_back(static_cast<Vertex>(step->partner));
        }
        members.push_back(static_cast<Vertex>(step->player));
    }

    MatchingStructure structure;
    structure.unpaired = leftOut.unpaired;
    std::vector<Local> inLeftOut;
    for (Local v = 0; v < players.size(); ++v) {
        if (leftOut.in[v]) {
            inLeftOut.push_back(v);
            structure.leftOut.push_back(players[v]);
        }
    }
    for (Local v = 0; v < players.size(); ++v) {
        if (!leftOut.in[v] && std::any_of(inLeftOut.begin(), inLeftOut.end(),
                                          [&](Local u) { return !set.met(v, u); })) {
            structure.blocking.push_back(players[v]);
        }
    }
    return structure;
}

} // namespace

MatchingStructure decomposeByMatching(const Meetings& meetings,
                                      const std::vector<PlayerIndex>& players,
                                      std::size_t partnersKept) {
    // The pieces of the not-met graph decompose on their own, and each is often cheap.
    std::vector<char> role(meetings.playerCount(), 0); // 1 left out, 2 blocking
    MatchingStructure structure;
    for (const std::vector<PlayerIndex>& piece : notMetComponents(meetings, players)) {
        const MatchingStructure part = decomposeConnected(meetings, piece, partnersKept);
        for (PlayerIndex p : part.leftOut) {
            role[p] = 1;
        }
        for (PlayerIndex p : part.blocking) {
            role[p] = 2;
        }
        structure.unpaired += part.unpaired;
    }
    for (PlayerIndex p : players) {
        if (role[p] == 1) {
            structure.leftOut.push_back(p);
        } else if (role[p] == 2) {
            structure.blocking.push_back(p);
        }
    }
    return structure;
}

std::vector<std::vector<PlayerIndex>> notMetComponents(const Meetings& meetings,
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

} // namespace zestawak::engine
