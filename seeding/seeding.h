#pragma once

#include "database/connection.h"
#include "engine/bye_choice.h"
#include "engine/fixed_tables.h"
#include "engine/no_pairing_explanation.h"
#include "engine/pairing_decisions.h"
#include "engine/pairing_system.h"
#include "engine/round_state.h"
#include "seeding/messages.h"
#include "seeding/seeding_journal.h"
#include "seeding/tournament_wishes.h"
#include "settings/settings.h"
#include "store/program_state.h"
#include "store/round_loader.h"
#include "store/seeding_record.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zestawak::seeding {

enum class SeedingResult {
    Seeded,     // a pairing was found and written
    Paired,     // a pairing was found; a dry run wrote nothing
    Refused,    // the store refused the round (its own message); nothing written
    NoPlayers,  // the tournament has no active player; nothing written
    NoPairing,  // the chosen system found no pairing (or no system was chosen); nothing written
    ByeRefused, // the bye player asked for cannot sit out this round; nothing written
    // The pairing the system makes now differs from the one the caller showed, or (a confirmed
    // write, writeConfirmedPairing) the round changed since it was shown; nothing written.
    RoundChanged,
};

// What one seeding attempt came to, for the caller to show: a message box with `message` and
// `caption` in the window, a line and an exit code on the command line.
struct SeedingOutcome {
    SeedingResult result = SeedingResult::NoPairing;
    std::string message;      // Polish, shown as it stands
    std::string caption;      // "Ok" for Seeded and Paired, "Błąd" otherwise
    engine::Pairing pairing;  // with the starts decided; empty unless one was found
    engine::RoundState state; // the round as loaded (bye credit taken back), whatever the result
    // Written, but not journalled: why (Polish). The seeding stands all the same; only
    // an undo (window or command line) cannot take it back.
    std::string journalWarning;
    // Files the journal met that are no entries of it and skipped (Polish); empty: none.
    std::string journalNotice;
    // Why the system found no pairing and what would pair the round, when the request asked.
    std::optional<engine::NoPairingExplanation> explanation;
    // What the system decided at each table and for the bye, starts included, when the request
    // asked and a pairing was found.
    std::optional<engine::PairingDecisions> decisions;
    // Fixed tables left out of this round, and why.
    std::vector<engine::FixedTableNote> fixedTableNotes;
    // No pairing with the avoid lists, one without them: the lists (indexes into
    // state.avoidLists) whose removal pairs the round.
    std::vector<std::size_t> blockingAvoidLists;
    // Paired without the tournament's avoid lists, as asked (the state still holds them).
    bool avoidListsIgnored = false;
    bool succeeded() const {
        return result == SeedingResult::Seeded || result == SeedingResult::Paired;
    }
};

// Keeps the journal entry of a seeding about to be committed (SeedingJournal::writer); throws
// what keeps it from doing so.
using JournalWriter = std::function<void(const store::SeedingRecord&)>;

struct SeedingRequest {
    std::optional<engine::PairingSystem> system; // none: no system chosen, which makes no pairing
    bool dryRun = false;                         // pair, but write nothing
    // The start number of the active player who sits out instead of the bye rule's choice.
    std::optional<std::int32_t> byeStartNr = std::nullopt;
    bool explain = false; // on no pairing, say why (the command line; the window shows its box)
    bool why = false;     // record the system's decisions (SeedingOutcome::decisions)
    // The pairing the referee was shown, starts and bye included: the round is paired again
    // after loading and written only when that comes out the same (the writer then checks,
    // under the round's locks, that nothing it was paired from has changed since the load).
    std::optional<engine::Pairing> expected = std::nullopt;
    // The referee's avoid lists and fixed tables for the round (none: the main window, which
    // pairs by the rules alone), and whether to pair without the lists this once.
    std::optional<RoundWishes> wishes = std::nullopt;
    bool ignoreAvoid = false;
};

// Every system's pairing of one load of the latest round, for comparing them: what a dry run of
// each would say, with the explanation where one finds no pairing. Writes nothing.
struct RoundPreview {
    // Set when the round cannot be paired by any system as it stands (refused, no players, the
    // bye refused); `systems` is then empty.
    std::optional<SeedingOutcome> failure;
    engine::RoundState state; // the round as loaded (bye credit taken back)
    std::vector<std::pair<engine::PairingSystem, SeedingOutcome>> systems; // kPairingSystems' order
};
// With `why`, each pairing found carries its decisions. The systems of `withoutAvoid` pair
// without the avoid lists, as a seeding with ignoreAvoid does; their outcomes' states keep the
// lists, for the marks of the pairs the lists would keep apart.
RoundPreview previewAllSystems(database::Connection& connection, store::ProgramState& programState,
                               const settings::Settings& settings,
                               std::optional<std::int32_t> byeStartNr = std::nullopt,
                               bool why = false, const std::optional<RoundWishes>& wishes = {},
                               const std::set<engine::PairingSystem>& withoutAvoid = {});
// The same from a round the caller loaded (store::ReadRoundLoad) in a unit of work it shares
// with its other reads: reads nothing.
RoundPreview previewAllSystems(store::RoundLoad load,
                               std::optional<std::int32_t> byeStartNr = std::nullopt,
                               bool why = false, const std::optional<RoundWishes>& wishes = {},
                               const std::set<engine::PairingSystem>& withoutAvoid = {});

// One seeding attempt of the latest round of programState.currentTournamentRef: load, pair by the
// chosen system, decide the starts, write. Sets programState.currentRoundRef (the loader does).
// With a journal (none: not journalled), the entry of the write goes to it after the updates and
// before the commit; a journal that fails leaves the seeding to go on and says why in
// journalWarning. Database errors propagate as database::DatabaseError after the store's rollback.
SeedingOutcome runSeedingAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const JournalWriter& journal = {});

// The same, journalled in the user's journal as the window and the command line keep it: the
// journal prepared before the write, only the entry kept under the round's locks, the journal
// tidied after the commit; a seeding written without its entry leaves a marker, so that an undo
// can say so.
SeedingOutcome runSeedingAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const SeedingJournal& journal);

// The same from a round the caller loaded (store::ReadRoundLoad) in a unit of work it shares
// with its other reads, which left programState.currentRoundRef set: attaches only to write.
SeedingOutcome runSeedingAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const SeedingJournal& journal, store::RoundLoad load);

// The write the referee confirmed of `request.expected`, the pairing a dry run of this very
// `shownFrom` showed before the question, from that load: nothing is read again. The writer's
// locked re-check compares the round with it, so a change committed while the referee was
// asked writes nothing and is RoundChanged, as a pairing that comes out otherwise is.
SeedingOutcome writeConfirmedPairing(database::Connection& connection,
                                     store::ProgramState& programState,
                                     const settings::Settings& settings,
                                     const SeedingRequest& request, const SeedingJournal& journal,
                                     store::RoundLoad shownFrom);

// The decisions name the tables the pairs were made at; after the fixed tables moved games
// (engine::ApplyFixedTables), each pair's table is where its game went.
void followMovedTables(const engine::Pairing& pairing, engine::PairingDecisions& why);

} // namespace zestawak::seeding
