#include "seeding/undo.h"

#include "seeding/messages.h"
#include "store/undo_writer.h"

#include <algorithm>

namespace zestawak::seeding {

namespace {

engine::Pairing restoredPairing(const store::SeedingRecord& record) {
    engine::Pairing pairing;
    for (const store::GameChange& game : record.games) {
        pairing.push_back(engine::Game{game.before.gameRef, record.tournamentRef, record.roundRef,
                                       game.before.tableNr.value_or(0),
                                       game.before.player1Ref.value_or(0),
                                       game.before.player2Ref.value_or(0)});
    }
    std::stable_sort(
        pairing.begin(), pairing.end(),
        [](const engine::Game& a, const engine::Game& b) { return a.tableNr < b.tableNr; });
    return pairing;
}

} // namespace

UndoOutcome runUndo(database::Connection& connection, const store::ProgramState& programState,
                    const SeedingJournal& journal, bool dryRun) {
    const std::string database = connection.databaseName();
    std::vector<store::SeedingRecord> newestFirst;
    for (auto& record : journal.read()) {
        if (record.database == database &&
            record.tournamentRef == programState.currentTournamentRef) {
            newestFirst.push_back(std::move(record));
        }
    }
    std::reverse(newestFirst.begin(), newestFirst.end());

    UndoOutcome outcome;
    const store::UndoResult result = store::undoSeeding(connection, newestFirst, dryRun);
    std::vector<std::string> dropped;
    for (std::size_t i = 0; i < result.stale; ++i) {
        dropped.push_back(newestFirst[i].id);
    }
    if (result.refusal) {
        outcome.result = UndoResult::Refused;
        outcome.message = result.refusal->message;
    } else if (result.restored) {
        const store::SeedingRecord& record = newestFirst[*result.restored];
        outcome.result = dryRun ? UndoResult::WouldUndo : UndoResult::Undone;
        outcome.message = undoneMessage(record, dryRun, record.system);
        outcome.record = record;
        outcome.restored = restoredPairing(record);
        dropped.push_back(record.id);
    } else {
        outcome.result = UndoResult::NothingToUndo;
        outcome.message = kNothingToUndoMessage;
    }
    if (!dryRun && !dropped.empty()) {
        try {
            journal.remove(dropped);
        } catch (const JournalError& error) {
            // The database is right; the next undo finds the entry stale and drops it then.
            outcome.journalWarning = error.what();
        }
    }
    return outcome;
}

} // namespace zestawak::seeding
