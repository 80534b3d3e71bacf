/*
 * Builds a round from the standings order alone. ChooseByePlayer runs first because the walk must
 * know whom to leave out; each free player then takes the next one below, and AppendByeGame adds
 * the bye after the last pair.
 */
#include "danish.h"

#include "bye_and_starts.h"
#include "pairing_building.h"

#include <optional>

namespace zestawak::engine {

Pairing PairDanish(RoundState& state, PairingDecisions* why) {
    ChooseByePlayer(state, why);
    const auto& players = state.standings;
    const PlayerIndex count = players.size();
    std::vector<bool> placed(count);
    for (PlayerIndex i = 0; i < count; ++i) {
        // Counting the bye player as placed keeps that player from being picked as a seeker.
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
    std::int32_t tableNr = 1;
    for (auto seeker = firstFreeFrom(0); seeker; seeker = firstFreeFrom(*seeker + 1)) {
        // Everyone above the seeker is already placed, so the neighbour below is free unless it
        // has the bye. With the bye at place 4, place 3 plays place 5.
        PlayerIndex partner = *seeker + 1;
        if (partner < count && players[partner].hasBye) {
            ++partner;
        }
        if (partner >= count) {
            break; // only the bye player and this one are left: cannot happen with a bye
        }
        AppendPair(state, pairing, players[*seeker], players[partner], tableNr);
        if (why != nullptr) {
            TableDecision decision;
            decision.tableNr = tableNr;
            decision.seekerRef = players[*seeker].tourPlayerRef;
            decision.partnerRef = players[partner].tourPlayerRef;
            decision.seekerPlace = static_cast<std::int32_t>(*seeker + 1);
            decision.partnerPlace = static_cast<std::int32_t>(partner + 1);
            why->tables.push_back(std::move(decision));
        }
        ++tableNr;
        placed[*seeker] = true;
        placed[partner] = true;
    }
    // Leaving before the bye is added makes a lone player yield an empty pairing, not one holding
    // just a bye.
    if (pairing.empty()) {
        return {};
    }
    AppendByeGame(state, pairing);
    return pairing;
}

} // namespace zestawak::engine
