#include "group_matcher.h"

#include "completion_check.h"

namespace zestawak {

Pairing MatchGroup(const RoundState& state, const Meetings& meetings, std::int32_t firstTableNr,
                   std::span<const PlayerIndex> seekerOrder,
                   std::span<const PlayerIndex> candidateOrder) {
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
    for (PlayerIndex seeker : seekerOrder) {
        if (placed[seeker]) {
            continue;
        }
        const PlayerIndex* chosen = nullptr;
        for (const PlayerIndex& c : candidateOrder) {
            if (c != seeker && !placed[c] && !HavePlayed(meetings, seeker, c) &&
                completion.canPairRestAfter(seeker, c)) {
                chosen = &c;
                break;
            }
        }
        if (chosen == nullptr) {
            return {}; // cannot happen: the rest was pairable when the last pair was made
        }
        AppendPair(state, pairing, players[seeker], players[*chosen], tableNr);
        ++tableNr;
        placed[seeker] = placed[*chosen] = true;
        completion.removePair(seeker, *chosen);
    }
    return pairing;
}

} // namespace zestawak
