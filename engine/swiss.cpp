#include "swiss.h"

#include "bye_and_starts.h"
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
    for (PlayerIndex i = 0; i < count; ++i) {
        placed[i] = players[i].hasBye;
    }
    auto firstFreeFrom = [&](PlayerIndex from) -> std::optional<PlayerIndex> {
        for (PlayerIndex i = from; i < count; ++i) {
            if (!placed[i]) {
                return i;
            }
        }
        return std::nullopt;
    };

    Pairing pairing;
    std::vector<std::pair<PlayerIndex, PlayerIndex>> made;
    std::int32_t tableNr = 1;
    auto seeker = firstFreeFrom(0);
    if (!seeker) {
        return {};
    }
    PlayerIndex candidate = *seeker + 1;
    while (seeker) {
        while (candidate < count &&
               (placed[candidate] || HavePlayed(meetings, *seeker, candidate))) {
            ++candidate;
        }
        if (candidate < count) {
            AppendPair(state, pairing, players[*seeker], players[candidate], tableNr);
            ++tableNr;
            placed[*seeker] = placed[candidate] = true;
            made.emplace_back(*seeker, candidate);
            seeker = firstFreeFrom(*seeker);
            if (seeker) {
                candidate = *seeker + 1;
            }
            continue;
        }
        if (made.empty()) {
            return {};
        }
        const auto [undoneSeeker, undoneOpponent] = made.back();
        made.pop_back();
        tableNr = pairing.back().tableNr;
        pairing.pop_back();
        placed[undoneSeeker] = placed[undoneOpponent] = false;
        seeker = undoneSeeker;
        candidate = undoneOpponent + 1;
    }
    AppendByeGame(state, pairing);
    return pairing;
}

} // namespace zestawak
