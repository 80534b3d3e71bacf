#pragma once

#include "pairing_system.h"
#include "round_state.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace zestawak::engine {

enum class NoPairingReason {
    ClosedGroups,  // some players cannot all be given an opponent they have not met
    TooFewPlayers, // fewer than two active players: no system pairs a round of one
};

// The rematch-free systems pair the round with this player sitting out instead.
struct OtherByePlayer {
    std::int32_t tourPlayerRef = 0;
    friend bool operator==(const OtherByePlayer&, const OtherByePlayer&) = default;
};

// Another system that pairs the round as it stands (same bye player), or another bye player.
using PairingAlternative = std::variant<PairingSystem, OtherByePlayer>;

// Why a system found no pairing, as a proof in players' terms (all by tourPlayerRef), and what
// would pair the round. With the bye player out and the blocking players set aside, each closed
// group has met everyone outside it, and has an odd number of players; there are more groups
// than blocking players, so some player of some group is always left without an opponent.
struct NoPairingExplanation {
    NoPairingReason reason = NoPairingReason::ClosedGroups;
    std::optional<std::int32_t> byePlayerRef; // who sat out (odd field): the rule's or the chosen
    std::vector<std::int32_t> blockingPlayerRefs;        // in standings order
    std::vector<std::vector<std::int32_t>> closedGroups; // smallest first, each in standings order
    // Every other system of the four that pairs the round, in the systems' order; then, in an odd
    // field, the first three bye players in the bye rule's order (fewest byes, lowest placed
    // first) with whom the rematch-free systems pair it.
    std::vector<PairingAlternative> pairableWith;
};

// Explains why `failed` made no pairing of the round. `round` is the round as it was handed to
// the system (standings in standings order, chosenByeRef as asked, no bye marked yet); it is not
// changed. Work done only on failure: two Gallai-Edmonds decompositions (MatchingStructure), one
// of the players left after the bye player sits out and, in an odd field, one of the whole
// field, plus a run of each other system that may pair the round.
NoPairingExplanation explainNoPairing(const RoundState& round, PairingSystem failed);

} // namespace zestawak::engine
