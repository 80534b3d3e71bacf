#pragma once

#include "database/connection.h"
#include "engine/round_state.h"
#include "seeding/messages.h"
#include "seeding/seeding_journal.h"
#include "store/program_state.h"
#include "store/seeding_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace zestawak::seeding {

enum class UndoResult {
    Undone,        // the newest seeding was taken back
    WouldUndo,     // a dry run: the newest seeding could be taken back; nothing changed
    NothingToUndo, // the journal holds no seeding of this tournament that the database still has
    Refused,       // the database changed since the seeding, or its round is no longer the latest
};

struct UndoOutcome {
    UndoResult result = UndoResult::NothingToUndo;
    std::string message;                        // Polish, shown as it stands
    std::optional<store::SeedingRecord> record; // the seeding taken back (or that would be)
    engine::Pairing restored;   // the round's games as the undo leaves them, in table order
    std::string journalWarning; // why the journal could not be brought up to date, if it could not
};

// Takes back the newest journalled seeding of programState.currentTournamentRef in the database the
// connection reaches (store::undoSeeding), then drops from the journal that entry and the newer
// ones found stale. A dry run changes neither the database nor the journal. A journal that
// cannot be read throws JournalError; database errors propagate after the store's rollback.
UndoOutcome runUndo(database::Connection& connection, const store::ProgramState& programState,
                    const SeedingJournal& journal, bool dryRun);

} // namespace zestawak::seeding
