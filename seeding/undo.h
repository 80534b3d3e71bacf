#pragma once

#include "database/connection.h"
#include "engine/round_state.h"
#include "seeding/messages.h"
#include "seeding/seeding_journal.h"
#include "settings/settings.h"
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
    // Files the journal met that are no entries of it and skipped (Polish); empty: none.
    std::string journalNotice;
    // Refused because the newest seeding was written without its journal entry: that seeding.
    std::optional<UnjournalledSeeding> unjournalled;
    // Refused because the seeding it would take back is not the one the caller showed.
    bool otherThanShown = false;
};

// Takes back the newest journalled seeding of programState.currentTournamentRef in the database the
// connection reaches (store::undoSeeding), then drops from the journal that entry and the newer
// ones found stale. Refuses when the newest seeding of the tournament is one written without its
// entry (its marker is newer than every entry left to judge), and, given `shownEntryId` (the id
// of the entry its dry run showed), when the seeding it would take back is another one: that is
// judged with the round's rows locked, so what is undone is what was shown. A dry run changes
// neither the database nor the journal. A journal that cannot be read throws JournalError; database
// errors propagate after the store's rollback.
// The entry taken back is outside input: one whose checksum does not match, or whose
// before-values are not what a pre-seeded round holds (store::entryProblem, judged with the
// entry's bye points, else `credit`), is refused naming its file and the value, and nothing is
// written. An entry written before checksums were kept is taken back after the same checks.
UndoOutcome runUndo(database::Connection& connection, const store::ProgramState& programState,
                    const SeedingJournal& journal, bool dryRun,
                    const std::optional<std::string>& shownEntryId = std::nullopt,
                    const store::ByeCredit& credit = settings::Settings{}.byeCredit);

} // namespace zestawak::seeding
