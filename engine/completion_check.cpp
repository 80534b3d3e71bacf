/*
 * Keeps a shrinking set of players and tells whether it can still be paired without a rematch.
 * Players are renumbered by position in the set, and take and putBack keep a histogram of how many
 * opponents left each has met, from which the cheap answers come. When those fail, findMatching
 * builds a perfect matching that later calls reuse: canPairRestAfter only asks, while removePair
 * shrinks the set for good and repairs the matching. The cached even vertices hold for one seeker
 * and one set, so every removal drops them.
 */
#include "completion_check.h"

#include "not_met_graph.h"

#include <boost/graph/max_cardinality_matching.hpp>
#include <boost/property_map/property_map.hpp>

namespace zestawak::engine {

namespace {

using Vertex = NotMetGraph::vertex_descriptor;
const Vertex kNoVertex = NotMetGraph::null_vertex();
using Finder =
    boost::edmonds_augmenting_path_finder<NotMetGraph, Vertex*, boost::identity_property_map>;

} // namespace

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
            // Opponents outside the set have no local number and are left out, so metCount_ starts
            // as the meetings within the set alone.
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

// Leaves setSize_ alone, so callers pass the reduced size themselves or subtract it. The count of
// v stays as it was on leaving, which putBack relies on.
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

// Must undo take in reverse order: while v was out, its own count did not follow other departures,
// so it is right only for the set v left.
void CompletionCheck::putBack(Local v) {
    for (Local u : metWithin(v)) {
        if (inSet_[u]) {
            --playersWithCount_[metCount_[u]];
            ++metCount_[u];
            ++playersWithCount_[metCount_[u]];
            // A trial may have lowered maxCount_ in diracHolds, so it has to rise again here to
            // stay an upper bound.
            maxCount_ = std::max(maxCount_, metCount_[u]);
        }
    }
    inSet_[v] = true;
    ++playersWithCount_[metCount_[v]];
    maxCount_ = std::max(maxCount_, metCount_[v]);
}

// False means not settled, not impossible. In a set of 8, a highest count of 3 gives 6 < 8 and
// holds, as everyone still has at least 4 possible opponents; a count of 4 gives 8 < 8 and does
// not.
bool CompletionCheck::diracHolds(std::size_t setSize) {
    if (setSize % 2 == 1) {
        return false;
    }
    if (setSize == 0) {
        return true;
    }
    // take never lowers maxCount_; the bound is brought down here, past counts that nobody in the
    // set has any more.
    while (maxCount_ > 0 && playersWithCount_[maxCount_] == 0) {
        --maxCount_;
    }
    return 2 * static_cast<std::size_t>(maxCount_) < setSize;
}

// Vertices keep their local numbers even when players are missing, so mate_ and evenVertex_ can be
// indexed by vertex.
NotMetGraph CompletionCheck::graphOfSet(Local without) const {
    std::vector<Vertex> members;
    members.reserve(setSize_);
    for (std::size_t local = 0; local < players_.size(); ++local) {
        if (inSet_[local] && static_cast<Local>(local) != without) {
            members.push_back(static_cast<Vertex>(local));
        }
    }
    return NotMetGraph(meetings_, players_, std::move(members));
}

std::vector<Vertex> CompletionCheck::mateVertices() const {
    std::vector<Vertex> mate(players_.size(), kNoVertex);
    for (std::size_t v = 0; v < players_.size(); ++v) {
        if (inSet_[v] && mate_[v] != kNone) {
            mate[v] = static_cast<Vertex>(mate_[v]);
        }
    }
    return mate;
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
    const NotMetGraph graph = graphOfSet(seeker);
    std::vector<Vertex> mate = mateVertices();
    // The seeker is not in this graph, so its partner must be marked free, or the search would
    // follow a pair that no longer exists.
    mate[static_cast<std::size_t>(seeker)] = kNoVertex;
    mate[static_cast<std::size_t>(mate_[seeker])] = kNoVertex;
    Finder finder(graph, mate.data(), boost::identity_property_map());
    finder.augment_matching(); // finds nothing: an odd set has no perfect matching
    std::vector<int> state(players_.size(), boost::graph::detail::V_UNREACHED);
    finder.get_vertex_state_map(state.data());
    evenVertex_.assign(players_.size(), false);
    for (Vertex v : graph.members()) {
        evenVertex_[v] = state[v] == boost::graph::detail::V_EVEN;
    }
    evenFor_ = seeker;
}

void CompletionCheck::augmentMatching(bool untilMaximum) {
    const NotMetGraph graph = graphOfSet(kNone);
    std::vector<Vertex> mate = mateVertices();
    Finder finder(graph, mate.data(), boost::identity_property_map());
    // With untilMaximum false the search runs exactly once, whether or not it finds a path.
    while (finder.augment_matching() && untilMaximum) {
    }
    finder.get_current_matching(mate.data());
    haveMatching_ = true;
    for (Vertex v : graph.members()) {
        mate_[v] = mate[v] == kNoVertex ? kNone : static_cast<Local>(mate[v]);
        haveMatching_ = haveMatching_ && mate_[v] != kNone;
    }
}

bool CompletionCheck::someoneMetEveryone(std::size_t setSize) {
    diracHolds(setSize); // brings maxCount_ down to the highest count
    // In a set of 6, a count of 5 means that all five others have been met.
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
    // Both are taken out only for a trial; setSize_ stays unchanged, hence the size less 2 below.
    take(seeker);
    take(candidate);
    const bool surely = diracHolds(setSize_ - 2);
    const bool never = !surely && someoneMetEveryone(setSize_ - 2);
    putBack(candidate);
    putBack(seeker);
    if (surely || never) {
        return surely;
    }
    // If the rest could be paired, adding seeker and candidate would pair the whole set, so no
    // matching of the whole means no for the rest.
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
    // The even vertices were computed for the larger set and would give wrong answers for this
    // one.
    evenFor_ = kNone;
    if (!haveMatching_) {
        return;
    }
    const Local seekerPartner = mate_[seeker];
    const Local candidatePartner = mate_[candidate];
    mate_[seeker] = mate_[candidate] = kNone;
    // They were each other's partners, so what remains of the matching is still perfect.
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
        // Only the two former partners are unmatched, so the matching is one pair short and a
        // single augmenting path completes it when the rest is pairable.
        augmentMatching(false);
    }
}

} // namespace zestawak::engine
