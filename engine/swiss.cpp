#include "swiss.h"

#include "bye_and_starts.h"
#include "completion_check.h"
#include "lists.h"
#include "meetings.h"

#include <optional>

namespace zestawak {

Pairing PairSwiss(RoundState& state) {
    ChooseByePlayer(state);
    const Meetings meetings(state);
    const auto& players = state.standings;
    const PlayerIndex count = players.size();
    std::vector<bool> placed(count);
    std::vector<PlayerIndex> toPair;
    for (PlayerIndex i = 0; i < count; ++i) {
        placed[i] = players[i].hasBye;
        if (!placed[i]) {
            toPair.push_back(i);
        }
    }
    if (toPair.empty()) {
        return {};
    }
    CompletionCheck completion(meetings, toPair);
    if (!completion.canPairAll()) {
        return {};
    }

    Pairing pairing;
    std::int32_t tableNr = 1;
    // Every player above the seeker is placed, so the candidates are the free players below it.
    for (PlayerIndex seeker : toPair) {
        if (placed[seeker]) {
            continue;
        }
        PlayerIndex candidate = seeker + 1;
        while (candidate < count && (placed[candidate] || HavePlayed(meetings, seeker, candidate) ||
                                     !completion.canPairRestAfter(seeker, candidate))) {
            ++candidate;
        }
        if (candidate == count) {
            return {}; // cannot happen: the rest was pairable when the last pair was made
        }
        AppendPair(state, pairing, players[seeker], players[candidate], tableNr);
        ++tableNr;
        placed[seeker] = placed[candidate] = true;
        completion.removePair(seeker, candidate);
    }
    AppendByeGame(state, pairing);
    return pairing;
}

} // namespace zestawak
