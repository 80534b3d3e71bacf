/*
 * Builds one journal entry from a round's write by joining the rows as they were with the rows as
 * they became. Rows are joined by key and not by position, so the two lists may come in different
 * orders. The entry keeps the order of the rows before the write, and a row without a counterpart
 * after it stops the whole entry with an exception.
 */
#include "seeding/journal_entry.h"

#include "seeding/messages.h"
#include "seeding/seeding_journal.h"

#include <algorithm>

namespace zestawak::seeding {

namespace {

// The row of `after` with the key of `before`: the writer reads both sides of the same rows.
template <class Row, class Key>
const Row& matching(const std::vector<Row>& after, const Row& before, Key key) {
    // The reference returned points into `after`, so it lasts only as long as that vector.
    const auto found = std::find_if(after.begin(), after.end(),
                                    [&](const Row& row) { return key(row) == key(before); });
    if (found == after.end()) {
        throw JournalError(kMissingAfterValuesMessage);
    }
    return *found;
}

} // namespace

store::SeedingRecord journalEntry(const store::RoundWriteRecord& written, std::string database,
                                  std::string system, const store::ByeCredit& credit,
                                  std::optional<std::int32_t> chosenByeRef) {
    store::SeedingRecord entry;
    entry.id = newEntryId();
    entry.writtenAt = currentLocalTime();
    entry.database = std::move(database);
    entry.tournamentRef = written.tournamentRef;
    entry.roundRef = written.roundRef;
    entry.system = std::move(system);
    entry.chosenByeRef = chosenByeRef;
    entry.roundFlag = {written.systemFlagBefore, written.systemFlagAfter};
    entry.byeCredit = credit;
    // Games are joined on gameRef, players below on tourPlayerRef. With games 7 and 9 before and 9
    // and 7 after, the entry holds 7 with 7, then 9 with 9.
    for (const store::GameRowValues& before : written.gamesBefore) {
        entry.games.push_back({before, matching(written.gamesAfter, before,
                                                [](const auto& row) { return row.gameRef; })});
    }
    for (const store::PlayerTotals& before : written.playersBefore) {
        entry.players.push_back(
            {before, matching(written.playersAfter, before,
                              [](const auto& row) { return row.tourPlayerRef; })});
    }
    return entry;
}

} // namespace zestawak::seeding
