/*
 * Reads the latest round of the session's tournament and prepares it for display. The public
 * readStoredRound overloads meet in namedRound, which joins the round with its players and their
 * names; storedLayout then lays that result out for a page. A tournament must already be chosen,
 * because the round is looked up through session.state.
 */
#include "stored_round.h"

#include "messages.h"
#include "report/display_text.h"

#include <QDateTime>

namespace zestawak::cli {

QString refusalContext(const StoreSession& session, const std::optional<StoredRound>& round) {
    // The flag and the number are separate because a round can exist without a number: no round
    // gives false and no number, an unnumbered round gives true and no number.
    return roundContextMessage(session.tournamentName, round.has_value(),
                               round ? round->round.roundNumber : std::nullopt);
}

report::PairingLayout storedLayout(const StoreSession& session, const StoredRound& round,
                                   QString title) {
    report::PairingLayout layout{
        .title = std::move(title), .tables = round.round.games, .players = round.players};
    layout.earlierGames = round.round.earlierGames;
    layout.head.tournament = session.tournamentName;
    layout.head.roundNumber = round.round.roundNumber;
    layout.head.printedAt = printedNow();
    layout.nameColumns = session.playerNames ? session.playerNames->columns.size() : 0;
    return layout;
}

QString printedNow() {
    return report::printedAt(QDateTime::currentDateTime());
}

std::optional<StoredRound> readStoredRound(StoreSession& session) {
    // The names are read before the round, and so even when the tournament turns out to have none.
    return readStoredRound(session, readPlayerNames(session));
}

namespace {

std::optional<StoredRound> namedRound(const StoreSession& session,
                                      std::optional<store::RoundView> round,
                                      const std::map<std::int32_t, std::string>& names) {
    if (!round) {
        return std::nullopt;
    }
    round->tournamentName = report::displayText(round->tournamentName);
    // The roster is worked out from the round, so this has to come before the round is moved into
    // the result.
    report::Roster players =
        report::rosterOf(store::playersBeforeRound(*round, session.settings.byeCredit), names);
    return StoredRound{std::move(*round), std::move(players)};
}

} // namespace

std::optional<StoredRound> readStoredRound(StoreSession& session,
                                           const std::map<std::int32_t, std::string>& names) {
    return namedRound(session, store::ReadLatestRound(session.connection, session.state), names);
}

std::optional<StoredRound> readStoredRound(StoreSession& session, database::Transaction& reading,
                                           const std::map<std::int32_t, std::string>& names) {
    return namedRound(session, store::ReadLatestRound(reading, session.state), names);
}

} // namespace zestawak::cli
