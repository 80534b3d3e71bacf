#include "swiss.h"

#include "bye_and_starts.h"
#include "group_matcher.h"
#include "meetings.h"

#include <numeric>
#include <vector>

namespace zestawak::engine {

Pairing PairSwiss(RoundState& state, PairingDecisions* why) {
    ChooseByePlayer(state, why);
    const Meetings meetings(state);
    // The whole field is one group, and seekers and candidates both come in standings order.
    std::vector<PlayerIndex> standingsOrder(state.standings.size());
    std::iota(standingsOrder.begin(), standingsOrder.end(), PlayerIndex{0});
    Pairing pairing = MatchGroup(state, meetings, 1, standingsOrder, standingsOrder,
                                 why != nullptr ? &why->tables : nullptr);
    if (pairing.empty()) {
        return {}; // no pairing without a rematch, or nobody left to pair beside the bye
    }
    AppendByeGame(state, pairing);
    return pairing;
}

} // namespace zestawak::engine
