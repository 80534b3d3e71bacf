/*
 * Takes back a tournament's latest journalled seeding and turns the result into an outcome with a
 * message for the user. runUndo hands store::undoSeedingFrom a source that pulls matching records
 * from the journal one by one, newest first, and keeps those it gave out. The indices in the
 * store's result point into that kept list, from which the message, the restored pairing and the
 * ids to drop are taken. The journal is changed last, after the database work, and not at all in a
 * dry run.
 */
#include "seeding/undo.h"

#include "seeding/messages.h"
#include "store/undo_writer.h"

#include <algorithm>
#include <deque>

namespace zestawak::seeding {

namespace {

// Builds the pairing from the values before the seeding. An absent table or player becomes 0, so
// games without a table sort ahead of those at table 1 and up; the stable sort keeps the record's
// order among equal tables.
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
                    const SeedingJournal& journal, bool dryRun,
                    const std::optional<std::string>& shownEntryId,
                    const store::ByeCredit& credit) {
    const std::string database = connection.databaseName();
    SeedingJournal::NewestFirst items = journal.newestFirst(database);
    // Read as the undo judges them, so a long journal costs only the entries it looks at. The
    // walk stops at a marker: the seeding it stands for is newer than every entry past it.
    std::deque<store::SeedingRecord> newestFirst;
    // Filled in step with the records, so one index serves both.
    std::vector<QString> files; // of newestFirst's records
    std::optional<UnjournalledSeeding> unjournalled;
    QString edited; // an entry of this tournament whose checksum does not match: the walk ends
    const store::RecordSource next = [&]() -> const store::SeedingRecord* {
        // Entries of other tournaments are passed over, whatever their checksum. Once a marker or
        // an edited entry has been met, further calls return null without reading on.
        while (!unjournalled && edited.isEmpty()) {
            std::optional<SeedingJournal::Item> item = items.next();
            if (!item) {
                return nullptr;
            }
            if (auto* record = std::get_if<store::SeedingRecord>(&*item)) {
                if (record->database == database &&
                    record->tournamentRef == programState.currentTournamentRef) {
                    if (items.lastChecksum() == Checksum::Differs) {
                        edited = items.lastFile();
                        return nullptr;
                    }
                    newestFirst.push_back(std::move(*record));
                    files.push_back(items.lastFile());
                    return &newestFirst.back();
                }
            } else if (auto& marker = std::get<UnjournalledSeeding>(*item);
                       marker.database == database &&
                       marker.tournamentRef == programState.currentTournamentRef) {
                unjournalled = std::move(marker);
            }
        }
        return nullptr;
    };

    UndoOutcome outcome;
    outcome.journalNotice = items.notice();
    store::RecordCheck isShown;
    if (shownEntryId) {
        // Stays unset when no entry was shown. Otherwise a record with another id is refused, and
        // otherThanShown lets the caller tell this refusal from others.
        isShown = [&](const store::SeedingRecord& record) -> std::optional<store::Refusal> {
            if (record.id == *shownEntryId) {
                return std::nullopt;
            }
            outcome.otherThanShown = true;
            return store::Refusal{otherThanShownMessage(record)};
        };
    }
    const store::UndoResult result =
        store::undoSeedingFrom(connection, next, dryRun, isShown, credit);
    std::vector<std::string> dropped;
    // `stale` counts from the newest record: with 2, the records at 0 and 1 are dropped. This
    // holds for a refused undo too, as the removal below does not look at the outcome.
    for (std::size_t i = 0; i < result.stale; ++i) {
        dropped.push_back(newestFirst[i].id);
    }
    if (result.refusal) {
        outcome.result = UndoResult::Refused;
        outcome.message = result.faultyEntry
                              ? entryRefusedMessage(files[*result.faultyEntry].toStdString(),
                                                    result.refusal->message)
                              : result.refusal->message;
        // The round matches no entry, and nothing could be journalled now: the journal's state
        // explains it, not a change in the database.
        if (result.differs) {
            // Replaces the message set above, whether or not it named a faulty entry.
            if (const std::optional<std::string> state = journal.writeProblem(database)) {
                outcome.message = unjournalledByStateMessage(*state);
            }
        }
    } else if (!edited.isEmpty()) {
        // The walk ended at this entry, so the user is told about it rather than that there is
        // nothing to undo.
        outcome.result = UndoResult::Refused;
        outcome.message = entryRefusedMessage(edited.toStdString(), kEntryEditedMessage);
    } else if (result.restored) {
        const store::SeedingRecord& record = newestFirst[*result.restored];
        outcome.result = dryRun ? UndoResult::WouldUndo : UndoResult::Undone;
        outcome.message = undoneMessage(record, dryRun, systemCaption(record.system));
        outcome.record = record;
        outcome.restored = restoredPairing(record);
        // The undone entry goes too, so that the next undo starts from an older one.
        dropped.push_back(record.id);
    } else if (unjournalled) {
        // Reached when no newer entry was restored or refused: the latest seeding left has no
        // record to restore from, and undoing an older one would skip it.
        outcome.result = UndoResult::Refused;
        outcome.message = unjournalledMessage(*unjournalled);
        outcome.unjournalled = unjournalled;
    } else {
        outcome.result = UndoResult::NothingToUndo;
        outcome.message = kNothingToUndoMessage;
    }
    if (!dryRun && !dropped.empty()) {
        try {
            journal.remove(database, dropped);
        } catch (const JournalError& error) {
            // The database is right; the next undo finds the entry stale and drops it then.
            outcome.journalWarning = error.what();
        }
    }
    return outcome;
}

} // namespace zestawak::seeding
