/*
 * Reads the latest stored round and rebuilds the roster as it stood before that round.
 * readRoundOnRecord drives it: the round comes first, then the names, then rosterBeforeRound takes
 * the bye credit off a copy of the players.
 */
#include "round_on_record.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace zestawak::cli {

std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session) {
    // Without a configured name source the map is empty and the database is not queried for names.
    if (!session.playerNames) {
        return {};
    }
    try {
        return store::ReadPlayerNames(session.connection, session.state, *session.playerNames);
    } catch (const store::PlayerNameSourceError& error) {
        throw std::runtime_error(
            ("Klucz PlayerName= w pliku aliasów " + session.aliasFile +
             " nie pasuje do bazy: " + QString::fromStdString(error.what()) +
             ". Proszę poprawić ten klucz albo go usunąć (gracze będą pokazani numerami "
             "startowymi).")
                .toStdString());
    }
}

Roster rosterBeforeRound(const store::RoundView& round, const store::ByeCredit& bye,
                         const std::map<std::int32_t, std::string>& names) {
    // A copy, so the round handed back to the caller keeps its stored totals.
    std::vector<engine::TourPlayer> players = round.players;
    for (const engine::Game& game : round.games) {
        if (!game.isBye()) {
            continue;
        }
        for (engine::TourPlayer& player : players) {
            if (player.tourPlayerRef == game.player1Ref) {
                // Small points are subtracted in 64 bits: -2147483600 less a credit of 100 gives
                // -2147483700, which the clamp turns into -2147483648.
                player.bigPoints -= bye.bigPoints;
                // Damaged totals are shown clamped rather than wrapped.
                player.smallPoints = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(std::int64_t{player.smallPoints} - bye.smallPoints,
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
            }
        }
    }
    return rosterOf(players, names);
}

std::optional<RoundOnRecord> readRoundOnRecord(StoreSession& session) {
    std::optional<store::RoundView> round =
        store::ReadLatestRound(session.connection, session.state);
    if (!round) {
        return std::nullopt;
    }
    const auto names = readPlayerNames(session);
    Roster players = rosterBeforeRound(*round, session.settings.byeCredit, names);
    // The roster is built before this line because the round is moved from here.
    return RoundOnRecord{std::move(*round), std::move(players)};
}

} // namespace zestawak::cli
