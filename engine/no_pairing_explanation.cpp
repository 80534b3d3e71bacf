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
    auto refOf = [&](PlayerIndex p) { return state.standings[p].tourPlayerRef; };
    std::vector<PlayerIndex> everyone;
    std::vector<PlayerIndex> toPair;
    std::optional<PlayerIndex> byePlayer;
    for (PlayerIndex p = 0; p < state.standings.size(); ++p) {
        everyone.push_back(p);
        if (state.standings[p].hasBye) {
            byePlayer = p;
        } else {
            toPair.push_back(p);
        }
    }
    if (byePlayer) {
        explanation.byePlayerRef = refOf(*byePlayer);
    }

    const MatchingStructure structure = decomposeByMatching(meetings, toPair);
    const bool pairableWithoutRematch = structure.unpaired == 0;
    if (!pairableWithoutRematch) {
        for (PlayerIndex p : structure.blocking) {
            explanation.blockingPlayerRefs.push_back(refOf(p));
        }
        std::vector<std::vector<PlayerIndex>> groups =
            notMetComponents(meetings, structure.leftOut);
        std::stable_sort(groups.begin(), groups.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
        for (const auto& group : groups) {
            auto& refs = explanation.closedGroups.emplace_back();
            for (PlayerIndex p : group) {
                refs.push_back(refOf(p));
            }
        }
    }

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
        // When a maximum pairing of the whole odd field leaves one player out, each player that
        // some maximum pairing leaves out can sit out with the rest paired.
        const MatchingStructure whole = decomposeByMatching(meetings, everyone);
        if (whole.unpaired == 1) {
            std::vector<PlayerIndex> candidates;
            for (PlayerIndex p : whole.leftOut) {
                if (p != *byePlayer) {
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
            for (PlayerIndex p : candidates) {
                explanation.pairableWith.emplace_back(OtherByePlayer{refOf(p)});
            }
        }
    }
    return explanation;
}

} // namespace zestawak::engine
