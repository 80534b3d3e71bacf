#include "completion_check.h"

#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/filtered_graph.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

namespace zestawak {

namespace {

// Compressed rows: built in one pass from the pairs in order, several times faster than
// adjacency lists for the dense graphs met here.
using Graph =
    boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, boost::no_property,
                                       boost::no_property, std::uint32_t, std::uint32_t>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
const Vertex kNoVertex = boost::graph_traits<Graph>::null_vertex();

} // namespace

// The graph of pairs who have not met (directed, each pair both ways), over the players in the
// set when it was built. Players who leave afterwards are hidden by a filter, so a pair leaving
// costs nothing here; once the set has shrunk to half, the graph is built again, smaller, so the
// builds cost little more than the first.
struct CompletionCheck::NotMetGraph {
    NotMetGraph(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs,
                std::size_t vertices)
        : graph(boost::edges_are_sorted, pairs.begin(), pairs.end(),
                static_cast<std::uint32_t>(vertices)) {}
    Graph graph;
    std::vector<std::int32_t> memberOf; // vertex -> player of the check
    std::vector<Vertex> vertexOf;       // player of the check -> vertex
};

namespace {

struct StillInSet {
    const std::vector<bool>* inSet = nullptr;
    const std::vector<std::int32_t>* memberOf = nullptr;
    Vertex without = kNoVertex;
    bool operator()(Vertex v) const {
        return (*inSet)[static_cast<std::size_t>((*memberOf)[v])] && v != without;
    }
};

using SetView = boost::filtered_graph<Graph, boost::keep_all, StillInSet>;
using Finder = boost::edmonds_augmenting_path_finder<
    SetView, Vertex*, boost::property_map<Graph, boost::vertex_index_t>::const_type>;

} // namespace

CompletionCheck::~CompletionCheck() = default;

CompletionCheck::CompletionCheck(const Meetings& meetings, const std::vector<PlayerIndex>& players)
    : meetings_(meetings), players_(players), localOf_(meetings.playerCount(), kNone),
      metWithinStart_(players.size() + 1, 0), inSet_(players.size(), true),
      setSize_(players.size()), metCount_(players.size(), 0),
      playersWithCount_(players.size() + 1, 0), mate_(players.size(), kNone) {
    for (std::size_t i = 0; i < players_.size(); ++i) {
        localOf_[players_[i]] = static_cast<Local>(i);
    }
    for (std::size_t i = 0; i < players_.size(); ++i) {
        for (PlayerIndex opponent : meetings.opponentsOf(players_[i])) {
            const Local other = localOf_[opponent];
            if (other != kNone && other != static_cast<Local>(i)) {
                metWithin_.push_back(other);
            }
        }
        metWithinStart_[i + 1] = metWithin_.size();
        metCount_[i] = static_cast<std::int32_t>(metWithinStart_[i + 1] - metWithinStart_[i]);
        ++playersWithCount_[static_cast<std::size_t>(metCount_[i])];
        maxCount_ = std::max(maxCount_, metCount_[i]);
    }
}

void CompletionCheck::take(Local v) {
    inSet_[v] = false;
    --playersWithCount_[metCount_[v]];
    for (Local u : metWithin(v)) {
        if (inSet_[u]) {
            --playersWithCount_[metCount_[u]];
            --metCount_[u];
            ++playersWithCount_[metCount_[u]];
        }
    }
}

void CompletionCheck::putBack(Local v) {
    for (Local u : metWithin(v)) {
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

const CompletionCheck::NotMetGraph& CompletionCheck::notMetGraph() {
    if (graph_ && 2 * setSize_ >= graph_->memberOf.size()) {
        return *graph_;
    }
    std::vector<std::int32_t> members;
    std::vector<Vertex> vertexOf(players_.size(), kNoVertex);
    for (std::size_t local = 0; local < players_.size(); ++local) {
        if (inSet_[local]) {
            vertexOf[local] = static_cast<Vertex>(members.size());
            members.push_back(static_cast<std::int32_t>(local));
        }
    }
    // Both directions of every pair, by source then target, as the rows want them.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (std::uint32_t a = 0; a < members.size(); ++a) {
        const PlayerIndex playerA = players_[static_cast<std::size_t>(members[a])];
        for (std::uint32_t b = 0; b < members.size(); ++b) {
            if (a != b &&
                !meetings_.havePlayed(playerA, players_[static_cast<std::size_t>(members[b])])) {
                pairs.emplace_back(a, b);
            }
        }
    }
    graph_ = std::make_unique<NotMetGraph>(pairs, members.size());
    NotMetGraph& notMet = *graph_;
    notMet.memberOf = std::move(members);
    notMet.vertexOf = std::move(vertexOf);
    return notMet;
}

bool CompletionCheck::findMatching() {
    // A greedy start leaves few players for Edmonds' search to place.
    std::fill(mate_.begin(), mate_.end(), kNone);
    for (std::size_t a = 0; a < players_.size(); ++a) {
        if (!inSet_[a] || mate_[a] != kNone) {
            continue;
        }
        for (std::size_t b = a + 1; b < players_.size(); ++b) {
            const Local la = static_cast<Local>(a);
            const Local lb = static_cast<Local>(b);
            if (inSet_[b] && mate_[b] == kNone && !metLocal(la, lb)) {
                mate_[a] = lb;
                mate_[b] = la;
                break;
            }
        }
    }
    haveMatching_ = true;
    for (std::size_t v = 0; v < players_.size(); ++v) {
        if (inSet_[v] && mate_[v] == kNone) {
            haveMatching_ = false;
        }
    }
    if (!haveMatching_) {
        augmentMatching(true);
    }
    return haveMatching_;
}

void CompletionCheck::computeEvenVertices(Local seeker) {
    // Without the seeker, its partner is the one player left unmatched. The candidates who can
    // take the seeker's place in a pairing of the rest are exactly those a maximum matching can
    // leave out: the even vertices of Edmonds' search from the partner.
    const NotMetGraph& notMet = notMetGraph();
    const SetView view(notMet.graph, boost::keep_all(),
                       StillInSet{&inSet_, &notMet.memberOf, notMet.vertexOf[seeker]});
    std::vector<Vertex> mate = mateVertices(notMet);
    mate[notMet.vertexOf[mate_[seeker]]] = kNoVertex;
    Finder finder(view, mate.data(), boost::get(boost::vertex_index, notMet.graph));
    finder.augment_matching(); // finds nothing: an odd set has no perfect matching
    std::vector<int> state(notMet.memberOf.size(), boost::graph::detail::V_UNREACHED);
    finder.get_vertex_state_map(state.data());
    evenVertex_.assign(players_.size(), false);
    for (std::size_t v = 0; v < notMet.memberOf.size(); ++v) {
        const auto local = static_cast<std::size_t>(notMet.memberOf[v]);
        evenVertex_[local] = inSet_[local] && static_cast<Local>(local) != seeker &&
                             state[v] == boost::graph::detail::V_EVEN;
    }
    evenFor_ = seeker;
}

std::vector<std::uint32_t> CompletionCheck::mateVertices(const NotMetGraph& notMet) const {
    std::vector<Vertex> mate(notMet.memberOf.size(), kNoVertex);
    for (std::size_t v = 0; v < notMet.memberOf.size(); ++v) {
        const auto local = static_cast<std::size_t>(notMet.memberOf[v]);
        if (inSet_[local] && mate_[local] != kNone) {
            mate[v] = notMet.vertexOf[mate_[local]];
        }
    }
    return mate;
}

void CompletionCheck::augmentMatching(bool untilMaximum) {
    const NotMetGraph& notMet = notMetGraph();
    const SetView view(notMet.graph, boost::keep_all(),
                       StillInSet{&inSet_, &notMet.memberOf, kNoVertex});
    std::vector<Vertex> mate = mateVertices(notMet);
    Finder finder(view, mate.data(), boost::get(boost::vertex_index, notMet.graph));
    while (finder.augment_matching() && untilMaximum) {
    }
    finder.get_current_matching(mate.data());
    haveMatching_ = true;
    for (std::size_t v = 0; v < notMet.memberOf.size(); ++v) {
        const auto local = static_cast<std::size_t>(notMet.memberOf[v]);
        if (!inSet_[local]) {
            continue;
        }
        mate_[local] = mate[v] == kNoVertex ? kNone : notMet.memberOf[mate[v]];
        haveMatching_ = haveMatching_ && mate_[local] != kNone;
    }
}

bool CompletionCheck::someoneMetEveryone(std::size_t setSize) {
    diracHolds(setSize); // brings maxCount_ down to the highest count
    return setSize > 0 && static_cast<std::size_t>(maxCount_) + 1 >= setSize;
}

bool CompletionCheck::canPairAll() {
    if (diracHolds(setSize_)) {
        return true;
    }
    return setSize_ % 2 == 0 && !someoneMetEveryone(setSize_) && findMatching();
}

bool CompletionCheck::canPairRestAfter(PlayerIndex seekerPlayer, PlayerIndex candidatePlayer) {
    const Local seeker = localOf_[seekerPlayer];
    const Local candidate = localOf_[candidatePlayer];
    take(seeker);
    take(candidate);
    const bool surely = diracHolds(setSize_ - 2);
    const bool never = !surely && someoneMetEveryone(setSize_ - 2);
    putBack(candidate);
    putBack(seeker);
    if (surely || never) {
        return surely;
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
        augmentMatching(false);
    }
}

} // namespace zestawak
