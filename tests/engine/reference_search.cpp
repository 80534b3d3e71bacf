/*
 * Finds pairings by plain backtracking, giving the tests an answer to hold against the engine's.
 * Swiss searches the whole field at once, while Halves and Dubov work through score groups,
 * enlarging or merging them when a group cannot be paired. Throughout, an empty optional means
 * that the step budget ran out, and an empty pairing means that the search ended without a result.
 * The budget is passed by reference, so all the searches for one round draw on the same allowance.
 */
#include "reference_search.h"

#include "engine/bye_and_starts.h"
#include "engine/danish.h"
#include "engine/halves_dubov_orders.h"
#include "engine/pairing_building.h"
#include "engine/score_groups.h"

namespace zestawak::testing {

// The highest free player seeks the nearest lower free player not yet met; at a dead end the last
// pair is undone and its seeker moves on. If only players 2 and 3 (counting from 0) have met, 0-1
// is tried first, fails at 2, and gives way to 0-2 and 1-3.
std::optional<engine::Pairing> ReferencePairSwiss(engine::RoundState& state, StepBudget& budget) {
    engine::ChooseByePlayer(state);
    const engine::Meetings meetings(state);
    const auto& players = state.standings;
    const engine::PlayerIndex count = players.size();
    std::vector<bool> placed(count);
    for (engine::PlayerIndex i = 0; i < count; ++i) {
        // Counting the bye player as placed keeps that player from being seeker or candidate.
        placed[i] = players[i].hasBye;
    }
    auto firstFreeFrom = [&](engine::PlayerIndex from) -> std::optional<engine::PlayerIndex> {
        for (engine::PlayerIndex i = from; i < count; ++i) {
            if (!placed[i]) {
                return i;
            }
        }
        return std::nullopt;
    };

    engine::Pairing pairing;
    // Grows and shrinks in step with the pairing, so its last entry belongs to the last game.
    std::vector<std::pair<engine::PlayerIndex, engine::PlayerIndex>> made;
    std::int32_t tableNr = 1;
    auto seeker = firstFreeFrom(0);
    if (!seeker) {
        return engine::Pairing{};
    }
    // Everyone above the seeker is already placed, so only lower players need to be tried.
    engine::PlayerIndex candidate = *seeker + 1;
    while (seeker) {
        while (candidate < count &&
               (placed[candidate] || engine::HavePlayed(meetings, *seeker, candidate))) {
            if (!budget.spend()) {
                return std::nullopt;
            }
            ++candidate;
        }
        if (candidate < count) {
            engine::AppendPair(state, pairing, players[*seeker], players[candidate], tableNr);
            ++tableNr;
            placed[*seeker] = placed[candidate] = true;
            made.emplace_back(*seeker, candidate);
            seeker = firstFreeFrom(*seeker);
            if (seeker) {
                candidate = *seeker + 1;
            }
            continue;
        }
        // With no pair left to undo, each choice for the first seeker has been tried and no
        // pairing exists.
        if (made.empty()) {
            return engine::Pairing{};
        }
        if (!budget.spend()) {
            return std::nullopt;
        }
        const auto [undoneSeeker, undoneOpponent] = made.back();
        made.pop_back();
        // The table number has to be read before the game is removed.
        tableNr = pairing.back().tableNr;
        pairing.pop_back();
        placed[undoneSeeker] = placed[undoneOpponent] = false;
        seeker = undoneSeeker;
        // Continuing below the undone opponent keeps the search from making the same pair again
        // and guarantees that it ends.
        candidate = undoneOpponent + 1;
    }
    engine::AppendByeGame(state, pairing);
    return pairing;
}

// The same backtracking for one group, with the order of seekers and of candidates supplied by the
// caller. Opponents are remembered by their position in candidateOrder, because the search must
// resume there and not by standing.
std::optional<engine::Pairing>
ReferenceMatchGroup(const engine::RoundState& state, const engine::Meetings& meetings,
                    std::int32_t firstTableNr, std::span<const engine::PlayerIndex> seekerOrder,
                    std::span<const engine::PlayerIndex> candidateOrder, StepBudget& budget) {
    const auto& players = state.standings;
    // Indexed by position in the whole standings, though only the group's players are set up.
    std::vector<bool> placed(players.size());
    for (engine::PlayerIndex p : seekerOrder) {
        placed[p] = players[p].hasBye;
    }

    engine::Pairing pairing;
    std::vector<std::pair<engine::PlayerIndex, std::size_t>> made; // seeker, opponent's position
    std::int32_t tableNr = firstTableNr;
    std::optional<std::size_t> resumeAfter; // position of the opponent last taken back
    while (true) {
        std::optional<engine::PlayerIndex> seeker;
        // After an undo this scan finds the undone seeker again, since everyone earlier in the
        // order is still placed. That is why resumeAfter applies to the right player.
        for (engine::PlayerIndex p : seekerOrder) {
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
            const engine::PlayerIndex c = candidateOrder[pos];
            // Both orders cover the same group, so a seeker can meet itself among the candidates.
            if (c != *seeker && !placed[c] && !engine::HavePlayed(meetings, *seeker, c)) {
                chosen = pos;
                break;
            }
        }
        if (chosen) {
            const engine::PlayerIndex opponent = candidateOrder[*chosen];
            engine::AppendPair(state, pairing, players[*seeker], players[opponent], tableNr);
            ++tableNr;
            placed[*seeker] = placed[opponent] = true;
            made.emplace_back(*seeker, *chosen);
            // The next seeker has to start from the first candidate, not from where the previous
            // one stopped.
            resumeAfter.reset();
            continue;
        }
        if (made.empty()) {
            return engine::Pairing{};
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

std::optional<engine::Pairing>
referencePairGroup(const engine::RoundState& state, const engine::Meetings& meetings,
                   engine::PlayerGroup group, std::int32_t firstTableNr,
                   engine::PairingSystem system, StepBudget& budget) {
    if (system == engine::PairingSystem::Halves) {
        return ReferenceMatchGroup(state, meetings, firstTableNr, engine::OrderHalvesSeekers(group),
                                   engine::OrderHalvesCandidates(group), budget);
    }
    return ReferenceMatchGroup(state, meetings, firstTableNr,
                               engine::OrderDubovSeekers(state, meetings, group),
                               engine::OrderDubovCandidates(state, meetings, group), budget);
}

// Pairs the score group starting at first, then recurses for the players behind it. If they cannot
// be paired, the group's own result is dropped and everyone from first onwards is matched as one
// group.
std::optional<engine::Pairing>
referencePairGroups(const engine::RoundState& state, const engine::Meetings& meetings,
                    const engine::ListToPair& list, std::size_t first, std::int32_t firstTableNr,
                    engine::PairingSystem system, StepBudget& budget) {
    if (first >= list.players.size()) {
        return engine::Pairing{};
    }
    if (system != engine::PairingSystem::Halves && system != engine::PairingSystem::Dubov) {
        return engine::Pairing{};
    }
    const std::span<const engine::PlayerIndex> players(list.players);
    std::int32_t size = engine::ScoreGroupSize(state, list, first);
    auto after = engine::NthPlayer(list, first, size);
    std::optional<engine::Pairing> group;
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
            return engine::Pairing{};
        }
        // Growing by two keeps the group's parity, as an odd number of players could not be paired
        // completely.
        size += 2;
        after = engine::NthPlayer(list, first, size);
    }
    // Has to return before the recursion, whose empty result for an exhausted list would be taken
    // for a failure.
    if (!after) {
        return group;
    }
    // Tables run on across groups: three games starting at table 1 make the next group start at
    // table 4.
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

std::optional<engine::Pairing> ReferencePairByScoreGroups(engine::RoundState& state,
                                                          engine::PairingSystem system,
                                                          StepBudget& budget) {
    engine::ChooseByePlayer(state);
    const engine::ListToPair list = engine::DetachByePlayer(state);
    std::optional<engine::Pairing> pairing;
    {
        // Built after the bye player is detached, so that its indices match the shortened
        // standings, and gone before that player is put back.
        const engine::Meetings meetings(state);
        pairing = referencePairGroups(state, meetings, list, 0, 1, system, budget);
    }
    // The bye player is still detached at this point, so the caller must discard the state, as the
    // comparison test does.
    if (!pairing) {
        return std::nullopt;
    }
    if (!pairing->empty()) {
        pairing = engine::OrderTablesByStandings(state, list, *pairing);
    }
    // The bye player returns to the end of the standings whether or not a pairing was found; the
    // bye game is added only to a real pairing.
    if (list.byePlayer) {
        engine::AppendPlayer(state, *list.byePlayer);
    }
    if (!pairing->empty()) {
        engine::AppendByeGame(state, *pairing);
    }
    return pairing;
}

std::optional<engine::Pairing>
ReferencePairRound(engine::RoundState& state, engine::PairingSystem system, StepBudget& budget) {
    switch (system) {
    case engine::PairingSystem::Swiss:
        return ReferencePairSwiss(state, budget);
    case engine::PairingSystem::Halves:
    case engine::PairingSystem::Dubov:
        return ReferencePairByScoreGroups(state, system, budget);
    case engine::PairingSystem::Danish:
        // Danish runs the engine's own function and spends no budget, so here the comparison
        // covers how pairRound reaches it, not a separate search.
        return engine::PairDanish(state);
    }
    return std::nullopt;
}

} // namespace zestawak::testing
