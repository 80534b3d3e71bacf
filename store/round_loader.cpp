#include "round_loader.h"

#include "engine/bye_and_starts.h"
#include "engine/standings_order.h"
#include "statements.h"
#include "unplayed_row.h"

#include <algorithm>
#include <optional>
#include <string>

namespace zestawak::store {

namespace {

// Moves the player at `index` towards the end while the next player now ranks above it.
void sinkIntoPlace(std::vector<TourPlayer>& standings, std::size_t index) {
    while (index + 1 < standings.size() && ranksAbove(standings[index + 1], standings[index])) {
        std::swap(standings[index], standings[index + 1]);
        ++index;
    }
}

std::string byeOfInactivePlayerMessage(std::int32_t tableNr, std::int32_t playerRef) {
    return "Pauzę w tej rundzie (stół " + sql::formatNumber(tableNr) + ") ma zapisany gracz " +
           sql::formatNumber(playerRef) +
           ", który nie jest aktywnym graczem turnieju. Proszę poprawić wstępne rozstawienie "
           "rundy w programie turniejowym.";
}

std::string secondByeMessage(std::int32_t firstTable, std::int32_t secondTable) {
    return "W tej rundzie zapisano więcej niż jedną pauzę (stoły " + sql::formatNumber(firstTable) +
           " i " + sql::formatNumber(secondTable) +
           "). Proszę poprawić wstępne rozstawienie rundy w programie turniejowym.";
}

std::string missingOpponentMessage(std::int32_t tableNr) {
    return "Gra przy stole " + sql::formatNumber(tableNr) +
           " tej rundy nie ma zapisanego przeciwnika (pusta wartość zamiast 0 przy pauzie). Proszę "
           "poprawić wstępne rozstawienie rundy w programie turniejowym.";
}

std::string byeCreditOutOfRangeMessage(std::int32_t playerRef, std::int32_t smallPoints,
                                       std::int32_t byeSmallPoints) {
    return "Punktów za pauzę z ustawień (" + sql::formatNumber(byeSmallPoints) +
           ") nie da się odjąć od małych punktów gracza " + sql::formatNumber(playerRef) + " (" +
           sql::formatNumber(smallPoints) +
           "): wynik wychodzi poza zakres. Proszę poprawić ustawienie \"LiczbaMałychPktZaBYE\" "
           "w programie turniejowym.";
}

std::int32_t tableOf(const ResultSet& row) {
    const FieldValue table = row.field("NTABLENR");
    return table.isNull() ? 0 : table.asInteger();
}

// Takes the manager's bye credit back in memory from the bye row's player, so that the pairing
// sees the standings before it, and moves the player down to its place. The refusal's text
// when the row names no active player or the credit cannot be taken back.
std::optional<std::string> takeBackPreseededBye(std::vector<TourPlayer>& standings,
                                                std::int32_t byePlayerRef, std::int32_t byeTable,
                                                const ByeCredit& bye) {
    const auto player = std::find_if(standings.begin(), standings.end(), [&](const TourPlayer& p) {
        return p.tourPlayerRef == byePlayerRef;
    });
    if (player == standings.end()) {
        return byeOfInactivePlayerMessage(byeTable, byePlayerRef);
    }
    // A damaged bye setting must not wrap the total round into a plausible number.
    std::int32_t smallPointsBefore = 0;
    if (__builtin_sub_overflow(player->smallPoints, bye.smallPoints, &smallPointsBefore)) {
        return byeCreditOutOfRangeMessage(player->tourPlayerRef, player->smallPoints,
                                          bye.smallPoints);
    }
    player->bigPoints -= bye.bigPoints;
    player->smallPoints = smallPointsBefore;
    sinkIntoPlace(standings, static_cast<std::size_t>(player - standings.begin()));
    return std::nullopt;
}

} // namespace

RoundLoad LoadRoundState(Connection& connection, SessionState& session, const ByeCredit& bye) {
    RoundLoad load;
    load.state.tournamentRef = session.currentTournamentRef;
    connection.open();
    Transaction transaction = connection.startTransaction();
    const auto refuse = [&](std::string message) {
        transaction.rollback();
        load.refusal = Refusal{std::move(message)};
        return std::move(load);
    };

    {
        ResultSet latest =
            transaction.open(sql::fill(sql::kLatestRound, session.currentTournamentRef));
        if (latest.eof() || latest.field("MAXR").isNull()) {
            latest.close();
            return refuse(kRoundNotReadyMessage);
        }
        session.currentRoundRef = latest.field("MAXR").asInteger();
    }

    {
        ResultSet players =
            transaction.open(sql::fill(sql::kActivePlayers, session.currentTournamentRef));
        for (; !players.eof(); players.next()) {
            TourPlayer player;
            player.tourPlayerRef = players.field("LTOURPLAYERREF").asInteger();
            player.rank = players.field("DAKTRANK").asReal();
            player.bigPoints = players.field("DDP").asReal();
            player.smallPoints = players.field("NMP").asInteger();
            player.gamesPlayed = players.field("NGRY").asInteger();
            player.scalps = players.field("NSKALPY").asInteger();
            player.startNr = players.field("NSTARTNR").asInteger();
            load.state.standings.push_back(player);
        }
    }

    {
        ResultSet games = transaction.open(sql::fill(sql::kGames, session.currentTournamentRef));
        std::optional<std::int32_t> byeTable; // of the round's bye row met so far
        for (; !games.eof(); games.next()) {
            const std::int32_t roundRef = games.field("LROUNDREF").asInteger();
            if (roundRef != session.currentRoundRef) {
                Game game;
                game.gameRef = games.field("LGAMEREF").asInteger();
                game.tournamentRef = games.field("LTOURNAMENTREF").asInteger();
                game.roundRef = roundRef;
                game.tableNr = games.field("NTABLENR").asInteger();
                game.player1Ref = games.field("LTOURPLAYERREF1").asInteger();
                game.player2Ref = games.field("LTOURPLAYERREF2").asInteger();
                load.state.earlierGames.push_back(game);
                continue;
            }
            if (!isUnplayed(games, bye)) {
                games.close();
                return refuse(kRoundNotReadyMessage);
            }
            const FieldValue opponent = games.field("LTOURPLAYERREF2");
            // Neither a game nor a bye: were it a bye, its credit would never be taken back.
            if (opponent.isNull()) {
                const std::int32_t table = tableOf(games);
                games.close();
                return refuse(missingOpponentMessage(table));
            }
            if (!opponent.equalsInteger(0)) {
                continue;
            }
            // A second bye would have its credit moved twice over: the pre-seeding is damaged.
            if (byeTable) {
                const std::int32_t secondTable = tableOf(games);
                games.close();
                return refuse(secondByeMessage(*byeTable, secondTable));
            }
            byeTable = tableOf(games);
            if (auto problem = takeBackPreseededBye(load.state.standings,
                                                    games.field("LTOURPLAYERREF1").asInteger(),
                                                    *byeTable, bye)) {
                games.close();
                return refuse(std::move(*problem));
            }
        }
    }

    transaction.commit();
    UpdateStartStats(load.state);
    connection.close();
    return load;
}

} // namespace zestawak::store
