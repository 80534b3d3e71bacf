#include "group_matcher.h"

#include <optional>

namespace zestawak {

Pairing MatchGroup(const RoundState& state, const Meetings& meetings, std::int32_t firstTableNr,
                   std::span<const PlayerIndex> seekerOrder,
                   std::span<const PlayerIndex> candidateOrder) {
    const auto& players = state.standings;
    std::vector<bool> placed(players.size());
    for (PlayerIndex p : seekerOrder) {
        placed[p] = players[p].hasBye;
    }

    Pairing pairing;
    std::vector<std::pair<PlayerIndex, std::size_t>> made; // seeker, opponent's position
    std::int32_t tableNr = firstTableNr;
    std::optional<std::size_t> resumeAfter; // position of the opponent last taken back
    while (true) {
        std::optional<PlayerIndex> seeker;
        for (PlayerIndex p : seekerOrder) {
            if (!placed[p]) {
                seeker = p;
                break;
            }
        }
        if (!seeker) {
            return pairing;
        }
        std::optional<std::size_t> chosen;
        for (std::size_t pos = resumeAfter ? *resumeAfter + 1 : 0; pos < candidateOrder.size();
             ++pos) {
            const PlayerIndex c = candidateOrder[pos];
            if (c != *seeker && !placed[c] && !HavePlayed(meetings, *seeker, c)) {
                chosen = pos;
                break;
            }
        }
        if (chosen) {
            const PlayerIndex opponent = candidateOrder[*chosen];
            AppendPair(state, pairing, players[*seeker], players[opponent], tableNr);
            ++tableNr;
            placed[*seeker] = placed[opponent] = true;
            made.emplace_back(*seeker, *chosen);
            resumeAfter.reset();
            continue;
        }
        if (made.empty()) {
            return {};
        }
        const auto [undoneSeeker, undonePos] = made.back();
        made.pop_back();
        tableNr = pairing.back().tableNr;
        pairing.pop_back();
        placed[undoneSeeker] = placed[candidateOrder[undonePos]] = false;
        resumeAfter = undonePos;
    }
}

} // namespace zestawak
