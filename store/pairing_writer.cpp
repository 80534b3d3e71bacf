#include "pairing_writer.h"

#include "statements.h"
#include "unplayed_row.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zestawak::store {

namespace {

std::string joinTables(const std::vector<std::int32_t>& tables) {
    std::string text;
    for (const std::int32_t table : tables) {
        text += (text.empty() ? "" : ", ") + sql::formatNumber(table);
    }
    return text;
}

// Why the round's rows and the pairing's tables are not one to one, or nothing when they are.
std::optional<std::string> tableMismatch(const std::map<std::int32_t, int>& rowsPerTable,
                                         int rowsWithoutTable, const Pairing& pairing) {
    std::set<std::int32_t> pairingTables;
    for (const Game& game : pairing) {
        pairingTables.insert(game.tableNr);
    }
    std::vector<std::int32_t> missing, unused, doubled;
    for (const std::int32_t table : pairingTables) {
        if (!rowsPerTable.contains(table)) {
            missing.push_back(table);
        }
    }
    for (const auto& [table, count] : rowsPerTable) {
        if (!pairingTables.contains(table)) {
            unused.push_back(table);
        } else if (count > 1) {
            doubled.push_back(table);
        }
    }
    if (missing.empty() && unused.empty() && doubled.empty() && rowsWithoutTable == 0) {
        return std::nullopt;
    }
    std::vector<std::string> problems;
    if (!missing.empty()) {
        problems.push_back("brak wiersza gry dla stołów: " + joinTables(missing));
    }
    if (!unused.empty()) {
        problems.push_back("wiersze gier przy stołach, których nowe rozstawienie nie używa: " +
                           joinTables(unused));
    }
    if (!doubled.empty()) {
        problems.push_back("więcej niż jeden wiersz gry przy stołach: " + joinTables(doubled));
    }
    if (rowsWithoutTable > 0) {
        problems.push_back("wiersze gier bez numeru stołu: " + std::to_string(rowsWithoutTable));
    }
    std::string message = "Gry tej rundy w bazie nie odpowiadają nowemu rozstawieniu (";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        message += (i ? "; " : "") + problems[i];
    }
    return message + "). Nic nie zapisano. Proszę sprawdzić rundę w programie turniejowym "
                     "i rozstawić ją ponownie.";
}

// The round as it stands inside this transaction: still without results, and one row per table
// of the pairing, so that every row gets rewritten and none is left from the old seeding.
std::optional<std::string> checkRound(Transaction& transaction, const SessionState& session,
                                      const ByeCredit& bye, const Pairing& pairing) {
    ResultSet rows = transaction.open(
        sql::fill(sql::kRoundGames, session.currentTournamentRef, session.currentRoundRef));
    std::map<std::int32_t, int> rowsPerTable;
    int rowsWithoutTable = 0;
    for (; !rows.eof(); rows.next()) {
        if (!isUnplayed(rows, bye)) {
            return std::string(kRoundNotReadyMessage);
        }
        const FieldValue table = rows.field("NTABLENR");
        if (table.isNull()) {
            ++rowsWithoutTable;
        } else {
            ++rowsPerTable[table.asInteger()];
        }
    }
    return tableMismatch(rowsPerTable, rowsWithoutTable, pairing);
}

} // namespace

std::optional<Refusal> WritePairing(Connection& connection, const SessionState& session,
                                    const ByeCredit& bye, const Pairing& pairing) {
    const std::int32_t tournament = session.currentTournamentRef;
    const std::int32_t round = session.currentRoundRef;
    connection.open();
    Transaction transaction = connection.startTransaction();

    if (auto problem = checkRound(transaction, session, bye, pairing)) {
        transaction.rollback();
        return Refusal{std::move(*problem)};
    }

    transaction.execute(sql::fill(sql::kRoundFlag, round));

    const sql::Real bigPoints{bye.bigPoints};
    {
        ResultSet preseeded = transaction.open(sql::fill(sql::kPreseededBye, tournament, round));
        // Every bye row the loader took back in memory is taken back here too.
        for (; !preseeded.eof(); preseeded.next()) {
            const FieldValue player = preseeded.field("LTOURPLAYERREF1");
            if (player.isNull()) {
                continue;
            }
            transaction.execute(sql::fill(sql::kByeTakenBack, bigPoints, bye.smallPoints,
                                          bye.smallPoints, player.asInteger()),
                                QueryChannel::q3);
        }
    }

    for (const Game& game : pairing) {
        std::int32_t score = 0;
        if (game.player2Ref == 0) {
            score = bye.smallPoints;
            transaction.execute(
                sql::fill(sql::kByeGiven, bigPoints, score, score, game.player1Ref));
        }
        transaction.execute(sql::fill(sql::kGameWritten, game.player1Ref, game.player2Ref, score,
                                      tournament, round, game.tableNr));
    }

    transaction.commit();
    connection.close();
    return std::nullopt;
}

} // namespace zestawak::store
