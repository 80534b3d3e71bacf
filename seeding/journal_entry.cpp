#include "seeding/journal_entry.h"

#include "seeding/seeding_journal.h"

#include <algorithm>
#include <stdexcept>

namespace zestawak::app {

namespace {

store::GameValues valuesOf(const store::GameRowValues& row) {
    return {row.player1Ref, row.player2Ref, row.score1, row.score2};
}

store::TotalsValues valuesOf(const store::PlayerTotals& row) {
    return {row.bigPoints, row.smallPoints, row.difference};
}

// The row of `after` with the key of `before`; the writer reads both sides of the same rows.
template <class Row, class Key>
const Row& matching(const std::vector<Row>& after, const Row& before, Key key) {
    const auto found = std::find_if(after.begin(), after.end(),
                                    [&](const Row& row) { return key(row) == key(before); });
    if (found == after.end()) {
        throw JournalError("zapis rozstawienia nie podał wartości po zmianie dla każdego wiersza");
    }
    return *found;
}

} // namespace

store::SeedingRecord journalEntry(const store::RoundWriteRecord& written, std::string database,
                                  std::string system) {
    store::SeedingRecord entry;
    entry.id = newEntryId();
    entry.writtenAt = currentLocalTime();
    entry.database = std::move(database);
    entry.tournamentRef = written.tournamentRef;
    entry.roundRef = written.roundRef;
    entry.system = std::move(system);
    entry.roundFlag = {written.systemFlagBefore, written.systemFlagAfter};
    for (const store::GameRowValues& before : written.gamesBefore) {
        const auto& after = matching(written.gamesAfter, before,
                                     [](const store::GameRowValues& row) { return row.gameRef; });
        entry.games.push_back(
            {before.gameRef, before.tableNr.value_or(0), valuesOf(before), valuesOf(after)});
    }
    for (const store::PlayerTotals& before : written.playersBefore) {
        const auto& after =
            matching(written.playersAfter, before,
                     [](const store::PlayerTotals& row) { return row.tourPlayerRef; });
        entry.players.push_back({before.tourPlayerRef, valuesOf(before), valuesOf(after)});
    }
    return entry;
}

} // namespace zestawak::app
