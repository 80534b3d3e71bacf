#include "stored_round.h"

#include "report/display_text.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace zestawak::cli {

namespace {

// The players with the points they had before the round: the bye credit that the round's bye
// row stands for taken back from its player, as a seeding reads them.
report::Roster rosterBeforeRound(const store::RoundView& round, const store::ByeCredit& bye,
                                 const std::map<std::int32_t, std::string>& names) {
    std::vector<engine::TourPlayer> players = round.players;
    for (const engine::Game& game : round.games) {
        if (!game.isBye()) {
            continue;
        }
        for (engine::TourPlayer& player : players) {
            if (player.tourPlayerRef == game.player1Ref) {
                player.bigPoints -= bye.bigPoints;
                // Damaged totals are shown clamped rather than wrapped.
                player.smallPoints = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(std::int64_t{player.smallPoints} - bye.smallPoints,
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
            }
        }
    }
    return report::rosterOf(players, names);
}

} // namespace

QString refusalContext(const StoreSession& session, const std::optional<StoredRound>& round) {
    const QString name =
        session.tournamentName.isEmpty() ? QStringLiteral("?") : session.tournamentName;
    if (!round) {
        return QStringLiteral("Turniej „%1”, bez rund:").arg(name);
    }
    if (!round->round.roundNumber) {
        return QStringLiteral("Turniej „%1”, ostatnia runda:").arg(name);
    }
    return QStringLiteral("Turniej „%1”, runda %2:").arg(name).arg(*round->round.roundNumber);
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
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

std::optional<StoredRound> readStoredRound(StoreSession& session) {
    return readStoredRound(session, readPlayerNames(session));
}

std::optional<StoredRound> readStoredRound(StoreSession& session,
                                           const std::map<std::int32_t, std::string>& names) {
    std::optional<store::RoundView> round =
        store::ReadLatestRound(session.connection, session.state);
    if (!round) {
        return std::nullopt;
    }
    round->tournamentName = report::displayText(round->tournamentName);
    report::Roster players = rosterBeforeRound(*round, session.settings.byeCredit, names);
    return StoredRound{std::move(*round), std::move(players)};
}

} // namespace zestawak::cli
