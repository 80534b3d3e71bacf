#include "stored_round.h"

#include "report/display_text.h"

namespace zestawak::cli {

std::optional<StoredRound> readStoredRound(StoreSession& session) {
    std::optional<store::RoundView> round =
        store::ReadLatestRound(session.connection, session.state);
    if (!round) {
        return std::nullopt;
    }
    round->tournamentName = report::displayText(round->tournamentName);
    const auto names = readPlayerNames(session);
    report::Roster players =
        report::rosterOf(store::playersBeforeRound(*round, session.settings.byeCredit), names);
    return StoredRound{std::move(*round), std::move(players)};
}

} // namespace zestawak::cli
