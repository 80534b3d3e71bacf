/*
 * Presents the complement of the meeting index as a graph that Boost.Graph can walk. The free
 * functions at the end hand out the members as vertices and, for one vertex, an iterator pair that
 * steps through the members and stops only at those not yet met. The graph holds references to the
 * meetings and players, and its iterators point back to the graph, so each must outlive what reads
 * it.
 */
#pragma once

#include "meetings.h"

#include <boost/graph/graph_traits.hpp>
#include <boost/iterator/iterator_facade.hpp>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace zestawak::engine {

// The graph of pairs who have not met among some players, read straight off the meeting index
// for Boost.Graph's algorithms: nothing is built, so asking costs only the edges a search visits.
// Vertices are positions in `players` (numbered 0 .. players.size() - 1); only those listed in
// `members` are in the graph.
class NotMetGraph {
public:
    using vertex_descriptor = std::uint32_t;
    struct edge_descriptor {
        vertex_descriptor from = 0;
        vertex_descriptor to = 0;
    };
    using directed_category = boost::directed_tag; // every pair appears in both directions
    using edge_parallel_category = boost::disallow_parallel_edge_tag;
    struct traversal_category : boost::incidence_graph_tag, boost::vertex_list_graph_tag {};
    using vertices_size_type = std::size_t;
    using edges_size_type = std::size_t;
    using degree_size_type = std::size_t;
    using vertex_iterator = std::vector<vertex_descriptor>::const_iterator;

    class out_edge_iterator
        : public boost::iterator_facade<out_edge_iterator, edge_descriptor,
                                        std::forward_iterator_tag, edge_descriptor> {
    public:
        out_edge_iterator() = default;
        // Skipping at once makes a fresh iterator rest on a real edge or on the end. Starting at
        // members_.size() skips nothing, which gives the end iterator.
        out_edge_iterator(const NotMetGraph* graph, vertex_descriptor from, std::size_t at)
            : graph_(graph), from_(from), at_(at) {
            skipMet();
        }

    private:
        friend class boost::iterator_core_access;
        void skipMet() {
            // The bound is tested first, so members_ is never read past its end.
            while (at_ < graph_->members_.size() &&
                   !graph_->adjacent(from_, graph_->members_[at_])) {
                ++at_;
            }
        }
        void increment() {
            ++at_;
            skipMet();
        }
        // Only positions are compared, so both iterators must come from the same graph and vertex.
        bool equal(const out_edge_iterator& other) const { return at_ == other.at_; }
        edge_descriptor dereference() const { return {from_, graph_->members_[at_]}; }

        const NotMetGraph* graph_ = nullptr;
        vertex_descriptor from_ = 0;
        std::size_t at_ = 0;
    };

    NotMetGraph(const Meetings& meetings, const std::vector<PlayerIndex>& players,
                std::vector<vertex_descriptor> members)
        : meetings_(meetings), players_(players), members_(std::move(members)) {}

    static vertex_descriptor null_vertex() { return std::numeric_limits<vertex_descriptor>::max(); }

    const std::vector<vertex_descriptor>& members() const { return members_; }
    std::size_t vertexCount() const { return players_.size(); }
    // The a != b test keeps out self-loops, since a player normally has no meeting with itself on
    // record.
    bool adjacent(vertex_descriptor a, vertex_descriptor b) const {
        return a != b && !meetings_.havePlayed(players_[a], players_[b]);
    }

private:
    const Meetings& meetings_;
    const std::vector<PlayerIndex>& players_;
    std::vector<vertex_descriptor> members_;
};

// What Boost.Graph asks of a graph, found by argument-dependent lookup.
inline std::pair<NotMetGraph::vertex_iterator, NotMetGraph::vertex_iterator>
vertices(const NotMetGraph& graph) {
    return {graph.members().begin(), graph.members().end()};
}

// Counts all players, not just members, because vertex numbers are positions in players and may
// index arrays of this size. With 10 players and members 2, 5 and 7, this gives 10 while vertices
// yields three.
inline std::size_t num_vertices(const NotMetGraph& graph) {
    return graph.vertexCount();
}

// With members 0, 2 and 3, and v = 2 having met only 0, the walk passes 0 (met) and 2 (itself),
// yields the edge 2 to 3, then equals the end.
inline std::pair<NotMetGraph::out_edge_iterator, NotMetGraph::out_edge_iterator>
out_edges(NotMetGraph::vertex_descriptor v, const NotMetGraph& graph) {
    return {NotMetGraph::out_edge_iterator(&graph, v, 0),
            NotMetGraph::out_edge_iterator(&graph, v, graph.members().size())};
}

inline NotMetGraph::vertex_descriptor source(NotMetGraph::edge_descriptor e, const NotMetGraph&) {
    return e.from;
}

inline NotMetGraph::vertex_descriptor target(NotMetGraph::edge_descriptor e, const NotMetGraph&) {
    return e.to;
}

} // namespace zestawak::engine
