#include "completion_check.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

namespace zestawak {

namespace {

using NotMetGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
using Vertex = boost::graph_traits<NotMetGraph>::vertex_descriptor;

// The graph of pairs who have not met, over the members of the set, numbered in set order.
struct SetGraph {
    NotMetGraph graph;
    std::vector<std::int32_t> memberOf; // vertex -> local player
    std::vector<Vertex> vertexOf;       // local player -> vertex
};

} // namespace

CompletionCheck::CompletionCheck(const Meetings& meetings, const std::vector<PlayerIndex>& players)
    : meetings_(meetings), players_(players), localOf_(meetings.playerCount(), kNone),
      metWithin_(players.size()), inSet_(players.size(), true), setSize_(players.size()),
      metCount_(players.size(), 0), playersWithCount_(players.size() + 1, 0),
      mate_(players.size(), kNone) {
    for (std::size_t i = 0; i < players_.size(); ++i) {
        localOf_[players_[i]] = static_cast<Local>(i);
    }
    for (std::size_t i = 0; i < players_.size(); ++i) {
        for (PlayerIndex opponent : meetings.opponentsOf(players_[i])) {
            const Local other = localOf_[opponent];
            if (other != kNone && other != static_cast<Local>(i)) {
                metWithin_[i].push_back(other);
            }
        }
        metCount_[i] = static_cast<std::int32_t>(metWithin_[i].size());
        ++playersWithCount_[static_cast<std::size_t>(metCount_[i])];
        maxCount_ = std::max(maxCount_, metCount_[i]);
    }
}

void CompletionCheck::take(Local v) {
    inSet_[v] = false;
    --playersWithCount_[metCount_[v]];
    for (Local u : metWithin_[v]) {
        if (inSet_[u]) {
            --playersWithCount_[metCount_[u]];
            --metCount_[u];
            ++playersWithCount_[metCount_[u]];
        }
    }
}

void CompletionCheck::putBack(Local v) {
    for (Local u : metWithin_[v]) {
        if (inSet_[u]) {
            --playersWithCount_[metCount_[u]];
            ++metCount_[u];
            ++playersWithCount_[metCount_[u]];
            maxCount_ = std::max(maxCount_, metCount_[u]);
        }
    }
    inSet_[v] = true;
    ++playersWithCount_[metCount_[v]];
    maxCount_ = std::max(maxCount_, metCount_[v]);
}

bool CompletionCheck::diracHolds(std::size_t setSize) {
    if (setSize % 2 == 1) {
        return false;
    }
    if (setSize == 0) {
        return true;
    }
    while (maxCount_ > 0 && playersWithCount_[maxCount_] == 0) {
        --maxCount_;
    }
    return 2 * static_cast<std::size_t>(maxCount_) < setSize;
}

namespace {

SetGraph buildGraph(const std::vector<bool>& inSet, const std::vector<PlayerIndex>& players,
                    const Meetings& meetings, std::int32_t without) {
    SetGraph set;
    set.vertexOf.assign(players.size(), boost::graph_traits<NotMetGraph>::null_vertex());
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (inSet[i] && static_cast<std::int32_t>(i) != without) {
            set.vertexOf[i] = set.memberOf.size();
            set.memberOf.push_back(static_cast<std::int32_t>(i));
        }
    }
    set.graph = NotMetGraph(set.memberOf.size());
    for (std::size_t a = 0; a < set.memberOf.size(); ++a) {
        const PlayerIndex pa = players[static_cast<std::size_t>(set.memberOf[a])];
        for (std::size_t b = a + 1; b < set.memberOf.size(); ++b) {
            if (!meetings.havePlayed(pa, players[static_cast<std::size_t>(set.memberOf[b])])) {
                boost::add_edge(a, b, set.graph);
            }
        }
    }
    return set;
}

} // namespace

bool CompletionCheck::findMatching() {
    SetGraph set = buildGraph(inSet_, players_, meetings_, kNone);
    std::vector<Vertex> mate(set.memberOf.size());
    boost::edmonds_maximum_cardinality_matching(set.graph, mate.data());
    std::fill(mate_.begin(), mate_.end(), kNone);
    for (std::size_t v = 0; v < set.memberOf.size(); ++v) {
        if (mate[v] == boost::graph_traits<NotMetGraph>::null_vertex()) {
            haveMatching_ = false;
            return false;
        }
        mate_[set.memberOf[v]] = set.memberOf[mate[v]];
    }
    haveMatching_ = true;
    return true;
}

bool CompletionCheck::canPairAll() {
    if (diracHolds(setSize_)) {
        return true;
    }
    return setSize_ % 2 == 0 && findMatching();
}

void CompletionCheck::computeEvenVertices(Local seeker) {
    // Without the seeker, its partner is the one player left unmatched. The candidates who can
    // take the seeker's place in a pairing of the rest are exactly those a maximum matching can
    // leave out: the even vertices of Edmonds' search from the partner.
    SetGraph set = buildGraph(inSet_, players_, meetings_, seeker);
    std::vector<Vertex> mate(set.memberOf.size());
    for (std::size_t v = 0; v < set.memberOf.size(); ++v) {
        const Local partner = mate_[set.memberOf[v]];
        mate[v] = partner == seeker ? boost::graph_traits<NotMetGraph>::null_vertex()
                                    : set.vertexOf[partner];
    }
    using Finder = boost::edmonds_augmenting_path_finder<
        NotMetGraph, Vertex*, boost::property_map<NotMetGraph, boost::vertex_index_t>::type>;
    Finder finder(set.graph, mate.data(), boost::get(boost::vertex_index, set.graph));
    finder.augment_matching(); // finds nothing: an odd set has no perfect matching
    std::vector<int> state(set.memberOf.size());
    finder.get_vertex_state_map(state.data());
    evenVertex_.assign(players_.size(), false);
    for (std::size_t v = 0; v < set.memberOf.size(); ++v) {
        evenVertex_[set.memberOf[v]] = state[v] == boost::graph::detail::V_EVEN;
    }
    evenFor_ = seeker;
}

bool CompletionCheck::canPairRestAfter(PlayerIndex seekerPlayer, PlayerIndex candidatePlayer) {
    const Local seeker = localOf_[seekerPlayer];
    const Local candidate = localOf_[candidatePlayer];
    take(seeker);
    take(candidate);
    const bool surely = diracHolds(setSize_ - 2);
    putBack(candidate);
    putBack(seeker);
    if (surely) {
        return true;
    }
    if (!haveMatching_ && !findMatching()) {
        return false;
    }
    if (mate_[seeker] == candidate) {
        return true;
    }
    if (!metLocal(mate_[seeker], mate_[candidate])) {
        return true; // the two partners left behind pair with each other
    }
    if (evenFor_ != seeker) {
        computeEvenVertices(seeker);
    }
    return evenVertex_[candidate];
}

void CompletionCheck::augmentMatching() {
    SetGraph set = buildGraph(inSet_, players_, meetings_, kNone);
    std::vector<Vertex> mate(set.memberOf.size());
    for (std::size_t v = 0; v < set.memberOf.size(); ++v) {
        const Local partner = mate_[set.memberOf[v]];
        mate[v] = partner == kNone ? boost::graph_traits<NotMetGraph>::null_vertex()
                                   : set.vertexOf[partner];
    }
    using Finder = boost::edmonds_augmenting_path_finder<
        NotMetGraph, Vertex*, boost::property_map<NotMetGraph, boost::vertex_index_t>::type>;
    Finder finder(set.graph, mate.data(), boost::get(boost::vertex_index, set.graph));
    haveMatching_ = finder.augment_matching();
    if (!haveMatching_) {
        return;
    }
    finder.get_current_matching(mate.data());
    for (std::size_t v = 0; v < set.memberOf.size(); ++v) {
        mate_[set.memberOf[v]] = set.memberOf[mate[v]];
    }
}

void CompletionCheck::removePair(PlayerIndex seekerPlayer, PlayerIndex candidatePlayer) {
    const Local seeker = localOf_[seekerPlayer];
    const Local candidate = localOf_[candidatePlayer];
    take(seeker);
    take(candidate);
    setSize_ -= 2;
    evenFor_ = kNone;
    if (!haveMatching_) {
        return;
    }
    const Local seekerPartner = mate_[seeker];
    const Local candidatePartner = mate_[candidate];
    mate_[seeker] = mate_[candidate] = kNone;
    if (seekerPartner == candidate) {
        return;
    }
    mate_[seekerPartner] = mate_[candidatePartner] = kNone;
    if (!metLocal(seekerPartner, candidatePartner)) {
        mate_[seekerPartner] = candidatePartner;
        mate_[candidatePartner] = seekerPartner;
    } else if (diracHolds(setSize_)) {
        haveMatching_ = false; // not needed while the cheap answer holds; rebuilt when it is
    } else {
        augmentMatching();
    }
}

} // namespace zestawak
