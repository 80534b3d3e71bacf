#include "reference_search.h"

#include "engine/bye_and_starts.h"
#include "engine/danish.h"
#include "engine/halves_dubov_orders.h"
#include "engine/score_groups.h"

namespace zestawak::testing {

std::optional<Pairing> ReferencePairSwiss(RoundState& state, StepBudget& budget) {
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
        return Pairing{};
    }
    PlayerIndex candidate = *seeker + 1;
    while (seeker) {
        while (candidate < count &&
               (placed[candidate] || HavePlayed(meetings, *seeker, candidate))) {
            if (!budget.spend()) {
                return std::nullopt;
            }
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
            return Pairing{};
        }
        if (!budget.spend()) {
            return std::nullopt;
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

std::optional<Pairing> ReferenceMatchGroup(const RoundState& state, const Meetings& meetings,
                                           std::int32_t firstTableNr,
                                           std::span<const PlayerIndex> seekerOrder,
                                           std::span<const PlayerIndex> candidateOrder,
                                           StepBudget& budget) {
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
            if (!budget.spend()) {
                return std::nullopt;
            }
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
            return Pairing{};
        }
        const auto [undoneSeeker, undonePos] = made.back();
        made.pop_back();
        tableNr = pairing.back().tableNr;
        pairing.pop_back();
        placed[undoneSeeker] = placed[candidateOrder[undonePos]] = false;
        resumeAfter = undonePos;
    }
}

namespace {

std::optional<Pairing> referencePairGroup(const RoundState& state, const Meetings& meetings,
                                          PlayerGroup group, std::int32_t firstTableNr,
                                          PairingSystem system, StepBudget& budget) {
    if (system == PairingSystem::Halves) {
        return ReferenceMatchGroup(state, meetings, firstTableNr, OrderHalvesSeekers(group),
                                   OrderHalvesCandidates(group), budget);
    }
    return ReferenceMatchGroup(state, meetings, firstTableNr,
                               OrderDubovSeekers(state, meetings, group),
                               OrderDubovCandidates(state, meetings, group), budget);
}

std::optional<Pairing> referencePairGroups(const RoundState& state, const Meetings& meetings,
                                           const ListToPair& list, std::size_t first,
                                           std::int32_t firstTableNr, PairingSystem system,
                                           StepBudget& budget) {
    if (first >= list.players.size()) {
        return Pairing{};
    }
    if (system != PairingSystem::Halves && system != PairingSystem::Dubov) {
        return Pairing{};
    }
    const std::span<const PlayerIndex> players(list.players);
    std::int32_t size = ScoreGroupSize(state, list, first);
    auto after = NthPlayer(list, first, size);
    std::optional<Pairing> group;
    while (true) {
        group = referencePairGroup(state, meetings,
                                   players.subspan(first, static_cast<std::size_t>(size)),
                                   firstTableNr, system, budget);
        if (!group) {
            return std::nullopt;
        }
        if (!group->empty()) {
            break;
        }
        if (!after) {
            return Pairing{};
        }
        size += 2;
        after = NthPlayer(list, first, size);
    }
    if (!after) {
        return group;
    }
    const std::int32_t nextTableNr = firstTableNr + static_cast<std::int32_t>(group->size());
    const auto rest =
        referencePairGroups(state, meetings, list, *after, nextTableNr, system, budget);
    if (!rest) {
        return std::nullopt;
    }
    if (!rest->empty()) {
        group->insert(group->end(), rest->begin(), rest->end());
        return group;
    }
    return referencePairGroup(state, meetings, players.subspan(first), firstTableNr, system,
                              budget);
}

} // namespace

std::optional<Pairing> ReferencePairByScoreGroups(RoundState& state, PairingSystem system,
                                                  StepBudget& budget) {
    ChooseByePlayer(state);
    const ListToPair list = DetachByePlayer(state);
    std::optional<Pairing> pairing;
    {
        const Meetings meetings(state);
        pairing = referencePairGroups(state, meetings, list, 0, 1, system, budget);
    }
    if (!pairing) {
        return std::nullopt;
    }
    if (!pairing->empty()) {
        pairing = OrderTablesByStandings(state, list, *pairing);
    }
    if (list.byePlayer) {
        AppendPlayer(state, *list.byePlayer);
    }
    if (!pairing->empty()) {
        AppendByeGame(state, *pairing);
    }
    return pairing;
}

std::optional<Pairing> ReferencePairRound(RoundState& state, PairingSystem system,
                                          StepBudget& budget) {
    switch (system) {
    case PairingSystem::Swiss:
        return ReferencePairSwiss(state, budget);
    case PairingSystem::Halves:
    case PairingSystem::Dubov:
        return ReferencePairByScoreGroups(state, system, budget);
    case PairingSystem::Danish:
        return PairDanish(state);
    }
    return std::nullopt;
}

} // namespace zestawak::testing
