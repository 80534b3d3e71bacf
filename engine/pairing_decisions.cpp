/*
 * Fills in the parts of a decision record that are known only once the pairing is finished. The
 * pairs that decisions name become keys first, then one pass over the earlier games collects their
 * rounds, and a last pass copies tables and rounds back.
 */
#include "pairing_decisions.h"

#include <algorithm>
#include <unordered_map>

namespace zestawak::engine {

namespace {

// The smaller reference takes the low half and the larger the high half, so (7, 3) and (3, 7)
// share one key.
std::uint64_t pairKey(std::int32_t a, std::int32_t b) {
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (std::uint64_t{high} << 32U) | low;
}

} // namespace

void completeDecisions(const RoundState& state, const Pairing& pairing, PairingDecisions& why) {
    std::unordered_map<std::int32_t, std::int32_t> tableOf; // player reference -> final table
    for (const Game& game : pairing) {
        if (!game.isBye()) {
            tableOf.emplace(game.player1Ref, game.tableNr);
        }
        tableOf.emplace(game.player2Ref, game.tableNr);
    }
    // Only the pairs a decision names are looked up in the earlier games, in one pass.
    std::unordered_map<std::uint64_t, std::vector<std::int32_t>> rounds;
    for (const TableDecision& table : why.tables) {
        // Entered even if the two never met, so at() below finds an empty list instead of
        // throwing.
        rounds.try_emplace(pairKey(table.seekerRef, table.partnerRef));
        for (const PassedOver& candidate : table.passedOver) {
            if (candidate.reason == PassOverReason::Met) {
                rounds.try_emplace(pairKey(table.seekerRef, candidate.playerRef));
            }
        }
    }
    for (const Game& game : state.earlierGames) {
        if (game.isBye()) {
            continue;
        }
        const auto found = rounds.find(pairKey(game.player1Ref, game.player2Ref));
        if (found != rounds.end()) {
            found->second.push_back(game.roundRef);
        }
    }
    for (TableDecision& table : why.tables) {
        // Looked up by the seeker, because score-group pairings get their table numbers reassigned
        // after the pairs were recorded.
        if (const auto found = tableOf.find(table.seekerRef); found != tableOf.end()) {
            table.tableNr = found->second;
        }
        table.repeatRoundRefs = rounds.at(pairKey(table.seekerRef, table.partnerRef));
        for (PassedOver& candidate : table.passedOver) {
            if (candidate.reason == PassOverReason::Met) {
                candidate.roundRefs = rounds.at(pairKey(table.seekerRef, candidate.playerRef));
            }
        }
    }
}

} // namespace zestawak::engine
