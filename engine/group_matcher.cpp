#include "group_matcher.h"

#include "completion_check.h"
#include "pairing_building.h"

namespace zestawak::engine {

namespace {

// A candidate the rematch rule rules out: met before, or only kept apart by an avoid list.
PassedOver passedOverAsMet(const Meetings& meetings, const TourPlayer& candidate,
                           PlayerIndex seeker, PlayerIndex c) {
    if (!meetings.metInEarlierGame(seeker, c)) {
        if (const auto list = meetings.avoidListOf(seeker, c)) {
            return {candidate.tourPlayerRef, PassOverReason::AvoidList, {}, *list};
        }
    }
    return {candidate.tourPlayerRef, PassOverReason::Met, {}};
}

} // namespace

Pairing MatchGroup(const RoundState& state, const Meetings& meetings, std::int32_t firstTableNr,
                   std::span<const PlayerIndex> seekerOrder,
                   std::span<const PlayerIndex> candidateOrder, std::vector<TableDecision>* why) {
    const auto& players = state.standings;
    std::vector<bool> placed(players.size());
    std::vector<PlayerIndex> toPair;
    for (PlayerIndex p : seekerOrder) {
        placed[p] = players[p].hasBye;
        if (!placed[p]) {
            toPair.push_back(p);
        }
    }
    CompletionCheck completion(meetings, toPair);
    if (!completion.canPairAll()) {
        return {};
    }

    Pairing pairing;
    std::int32_t tableNr = firstTableNr;
    // Placed players stay placed: the scan for a candidate starts past the placed ones at the
    // front, so orders whose front fills first (the standings, in Swiss) scan no player twice.
    auto firstOpen = candidateOrder.begin();
    for (PlayerIndex seeker : seekerOrder) {
        if (placed[seeker]) {
            continue;
        }
        while (firstOpen != candidateOrder.end() && placed[*firstOpen]) {
            ++firstOpen;
        }
        const PlayerIndex* chosen = nullptr;
        std::vector<PassedOver> passedOver;
        for (auto c = firstOpen; c != candidateOrder.end(); ++c) {
            if (*c == seeker || placed[*c]) {
                continue;
            }
            if (HavePlayed(meetings, seeker, *c)) {
                if (why != nullptr) {
                    passedOver.push_back(passedOverAsMet(meetings, players[*c], seeker, *c));
                }
            } else if (completion.canPairRestAfter(seeker, *c)) {
                chosen = &*c;
                break;
            } else if (why != nullptr) {
                passedOver.push_back({players[*c].tourPlayerRef, PassOverReason::NoCompletion, {}});
            }
        }
        if (chosen == nullptr) {
            return {}; // cannot happen: the rest was pairable when the last pair was made
        }
        if (why != nullptr) {
            TableDecision decision;
            decision.tableNr = tableNr;
            decision.seekerRef = players[seeker].tourPlayerRef;
            decision.partnerRef = players[*chosen].tourPlayerRef;
            decision.passedOver = std::move(passedOver);
            why->push_back(std::move(decision));
        }
        AppendPair(state, pairing, players[seeker], players[*chosen], tableNr);
        ++tableNr;
        placed[seeker] = placed[*chosen] = true;
        completion.removePair(seeker, *chosen);
    }
    return pairing;
}

} // namespace zestawak::engine
