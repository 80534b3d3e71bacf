#include "no_pairing_explanation.h"

#include "bye_and_starts.h"
#include "matching_structure.h"
#include "meetings.h"
#include "pairing.h"

#include <algorithm>

namespace zestawak::engine {

namespace {

constexpr std::size_t kByePlayersOffered = 3;

// The round as a system receives it: nobody marked as the bye player yet.
RoundState unmarked(const RoundState& round) {
    RoundState state = round;
    for (TourPlayer& player : state.standings) {
        player.hasBye = false;
    }
    return state;
}

struct RefOf {
    const RoundState& state;
    std::int32_t operator()(PlayerIndex p) const { return state.standings[p].tourPlayerRef; }
};

// Who keeps `toPair` from a pairing without a rematch, and the closed groups they leave, smallest
// first. True: nothing does.
bool nameWhatBlocks(NoPairingExplanation& explanation, const Meetings& meetings,
                    const std::vector<PlayerIndex>& toPair, const RefOf& refOf) {
    const MatchingStructure structure = decomposeByMatching(meetings, toPair);
    if (structure.unpaired == 0) {
        return true;
    }
    for (PlayerIndex p : structure.blocking) {
        explanation.blockingPlayerRefs.push_back(refOf(p));
    }
    std::vector<std::vector<PlayerIndex>> groups = notMetComponents(meetings, structure.leftOut);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    for (const auto& group : groups) {
        auto& refs = explanation.closedGroups.emplace_back();
        for (PlayerIndex p : group) {
            refs.push_back(refOf(p));
        }
    }
    return false;
}

// When a maximum pairing of the whole odd field leaves one player out, each player that some
// maximum pairing leaves out can sit out with the rest paired: the fewest byes first, then the
// lower placed, at most kByePlayersOffered.
std::vector<PlayerIndex> otherByePlayers(const Meetings& meetings, PlayerIndex byePlayer) {
    std::vector<PlayerIndex> everyone(meetings.playerCount());
    for (PlayerIndex p = 0; p < everyone.size(); ++p) {
        everyone[p] = p;
    }
    const MatchingStructure whole = decomposeByMatching(meetings, everyone);
    std::vector<PlayerIndex> candidates;
    if (whole.unpaired != 1) {
        return candidates;
    }
    for (PlayerIndex p : whole.leftOut) {
        if (p != byePlayer) {
            candidates.push_back(p);
        }
    }
    std::sort(candidates.begin(), candidates.end(), [&](PlayerIndex a, PlayerIndex b) {
        if (meetings.byesOf(a) != meetings.byesOf(b)) {
            return meetings.byesOf(a) < meetings.byesOf(b);
        }
        return a > b; // the lower placed first
    });
    candidates.resize(std::min(candidates.size(), kByePlayersOffered));
    return candidates;
}

} // namespace

NoPairingExplanation explainNoPairing(const RoundState& round, PairingSystem failed) {
    NoPairingExplanation explanation;
    if (round.standings.size() < 2) {
        explanation.reason = NoPairingReason::TooFewPlayers;
        return explanation;
    }
    RoundState state = unmarked(round);
    ChooseByePlayer(state);
    const Meetings meetings(state);
    const RefOf refOf{state};
    std::vector<PlayerIndex> toPair;
    std::optional<PlayerIndex> byePlayer;
    for (PlayerIndex p = 0; p < state.standings.size(); ++p) {
        if (state.standings[p].hasBye) {
            byePlayer = p;
        } else {
            toPair.push_back(p);
        }
    }
    if (byePlayer) {
        explanation.byePlayerRef = refOf(*byePlayer);
    }
    const bool pairableWithoutRematch = nameWhatBlocks(explanation, meetings, toPair, refOf);
    for (const PairingSystemDescriptor& other : kPairingSystems) {
        // A rematch-free system pairs the round exactly when a pairing without a rematch exists,
        // which the groups above disprove.
        if (other.system == failed || (!other.allowsRematches && !pairableWithoutRematch)) {
            continue;
        }
        RoundState attempt = unmarked(round);
        if (!pairRound(attempt, other.system).empty()) {
            explanation.pairableWith.emplace_back(other.system);
        }
    }
    if (byePlayer) {
        for (PlayerIndex p : otherByePlayers(meetings, *byePlayer)) {
            explanation.pairableWith.emplace_back(OtherByePlayer{refOf(p)});
        }
    }
    return explanation;
}

} // namespace zestawak::engine
