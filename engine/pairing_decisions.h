#pragma once

#include "round_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zestawak::engine {

// What a system decided while it paired a round, recorded by the search itself as it went (only
// when the caller asks: see pairRound). Players are named by tourPlayerRef, rounds by roundRef.

// Why a seeker passed over a free candidate before the one it took. More reasons may join.
enum class PassOverReason {
    Met,          // an earlier game of the two exists
    NoCompletion, // with the two paired, the rest being matched could not be paired without a
                  // rematch: the search tried the candidate and gave it up
    AvoidList,    // the referee's avoid list keeps the two apart (they have not met)
};

struct PassedOver {
    std::int32_t playerRef = 0;
    PassOverReason reason = PassOverReason::Met;
    std::vector<std::int32_t> roundRefs; // Met: the rounds of their earlier games, in order
    std::size_t avoidList = 0;           // AvoidList: its index in RoundState::avoidLists
    friend bool operator==(const PassedOver&, const PassedOver&) = default;
};

// How the group a pair came from was matched (halves and Dubov).
enum class GroupMatch {
    Own,     // the score group as cut by the points
    Widened, // the score group could not be paired alone: players below it were taken in
    Merged,  // the groups below could not be paired: everyone from its first player down at once
};

struct GroupDecision {
    std::int32_t firstRef = 0; // the group matched, first and last in standings order
    std::int32_t lastRef = 0;
    std::int32_t size = 0;
    std::int32_t scoreGroupSize = 0; // the score group's own size, as the points cut it
    GroupMatch match = GroupMatch::Own;
    friend bool operator==(const GroupDecision&, const GroupDecision&) = default;
};

// Which rule gave the start: the lower start balance, on equal balances the lower run, on a full
// tie the counter of tied pairs (even: the seeker starts, odd: its partner).
enum class StartRule { Balance, Streak, TiedCounter };

struct StartDecision {
    std::int32_t tableNr = 0;
    StartRule rule = StartRule::Balance;
    std::int32_t starterRef = 0;
    std::int32_t secondRef = 0;
    std::int32_t starterBalance = 0;
    std::int32_t secondBalance = 0;
    std::int32_t starterStreak = 0;
    std::int32_t secondStreak = 0;
    std::int32_t tiedCounter = 0; // TiedCounter: the counter's value at this pair
    friend bool operator==(const StartDecision&, const StartDecision&) = default;
};

// One pair as the system made it.
struct TableDecision {
    std::int32_t tableNr = 0; // in the finished pairing
    std::int32_t seekerRef = 0;
    std::int32_t partnerRef = 0;
    // The free candidates the seeker looked at and passed over, in the order looked at.
    std::vector<PassedOver> passedOver;
    std::optional<std::size_t> group; // halves and Dubov: into PairingDecisions::groups
    // Danish: the two places in the standings (1 = the leader) that made the pair.
    std::int32_t seekerPlace = 0;
    std::int32_t partnerPlace = 0;
    // The rounds in which the two met before: a repeat, which only the Danish system makes.
    std::vector<std::int32_t> repeatRoundRefs;
    friend bool operator==(const TableDecision&, const TableDecision&) = default;
};

struct ByeDecision {
    std::int32_t playerRef = 0;
    bool chosen = false;         // the referee chose the player; the counts below are then not set
    std::int32_t byes = 0;       // the fewest earlier byes of anyone, which the player has
    std::int32_t withFewest = 0; // how many players have that fewest count
    std::int32_t place = 0;      // the player's place in the standings: the lowest among them
    friend bool operator==(const ByeDecision&, const ByeDecision&) = default;
};

struct PairingDecisions {
    std::vector<TableDecision> tables; // in the order the pairs were made
    std::vector<GroupDecision> groups;
    std::optional<ByeDecision> bye;
    std::vector<StartDecision> starts; // in table order, filled by AssignStarts
    friend bool operator==(const PairingDecisions&, const PairingDecisions&) = default;
};

// Once the pairing is finished: each pair's final table, and the rounds of every meeting a
// decision names (a passed-over candidate met, a repeat). One pass over the earlier games.
void completeDecisions(const RoundState& state, const Pairing& pairing, PairingDecisions& why);

} // namespace zestawak::engine
