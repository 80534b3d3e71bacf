/*
 * Pairs a loaded round and, unless it is a dry run, writes the pairing to the database together
 * with an undo journal entry. A round passes through readyForPairing, which applies wishes and the
 * bye choice or records a failure, then pairLoaded, which computes the games, then attempt, which
 * writes them. journalledAttempt wraps this with the journal's steps: prepare before the write,
 * then tidy or mark after it. Previews share the first two steps, so they show what a seeding from
 * the same round and wishes would compute. Expected obstacles come back as a SeedingOutcome
 * carrying the round's state.
 */
#include "seeding/seeding.h"

#include "engine/blocking_avoid_lists.h"
#include "engine/bye_and_starts.h"
#include "engine/fixed_tables.h"
#include "engine/messages.h"
#include "engine/pairing.h"
#include "seeding/journal_entry.h"
#include "seeding/messages.h"
#include "store/messages.h"
#include "store/pairing_writer.h"
#include "store/round_loader.h"

#include <algorithm>
#include <map>

namespace zestawak::seeding {

namespace {

// Takes the state by value: callers that still need theirs pass a copy, the others move it in.
// Pairing and decisions stay at their defaults, so a failure never carries a half-made pairing.
SeedingOutcome failure(SeedingResult result, std::string message, engine::RoundState state) {
    SeedingOutcome outcome;
    outcome.result = result;
    outcome.message = std::move(message);
    outcome.caption = kErrorCaption;
    outcome.state = std::move(state);
    return outcome;
}

} // namespace

namespace {

// The round loaded and ready to be paired, or why it cannot be.
struct Loaded {
    // Holds the state with wishes and bye choice applied, and also the reading that the writer is
    // given later.
    store::RoundLoad load;
    // When set, the round must not be paired; attempt and previewAllSystems test it before
    // anything else.
    std::optional<SeedingOutcome> failure;
    // Read before the referee was asked about the pairing shown from it: whatever the writer
    // finds changed since is the round changing since the preview.
    bool shownBeforeAsking = false;
};

// The checks run in order and the first that fails decides the outcome: a refused load, then an
// empty field, then the bye choice.
Loaded readyForPairing(store::RoundLoad roundLoad, std::optional<std::int32_t> byeStartNr,
                       const std::optional<RoundWishes>& wishes, bool ignoreAvoid) {
    Loaded loaded{std::move(roundLoad), {}};
    store::RoundLoad& load = loaded.load;
    // Wishes go in before the bye choice is resolved, so that step already sees the state with
    // them. A refused load is left untouched.
    if (wishes && !load.refused()) {
        applyWishes(load.state, *wishes, !ignoreAvoid);
    }
    if (load.refused()) {
        // load.state is copied into the failure rather than moved, because previewAllSystems still
        // takes the state from `loaded` afterwards.
        loaded.failure = failure(SeedingResult::Refused, load.refusal->message, load.state);
    } else if (load.state.standings.empty()) {
        loaded.failure = failure(SeedingResult::NoPlayers, kNoPlayersMessage, load.state);
    } else if (byeStartNr) {
        // The variant holds either the problem or the player's ref. The ref is stored in the
        // state, from where it reaches both the pairing and the journal entry.
        const auto choice = engine::resolveByeChoice(load.state, *byeStartNr);
        if (const auto* problem = std::get_if<engine::ByeChoiceProblem>(&choice)) {
            loaded.failure = failure(SeedingResult::ByeRefused,
                                     byeRefusalMessage(*problem, *byeStartNr), load.state);
        } else {
            load.state.chosenByeRef = std::get<std::int32_t>(choice);
        }
    }
    return loaded;
}

Loaded loadForPairing(database::Connection& connection, store::ProgramState& programState,
                      const settings::Settings& settings, const SeedingRequest& request) {
    return readyForPairing(store::LoadRoundState(connection, programState, settings.byeCredit),
                           request.byeStartNr, request.wishes, request.ignoreAvoid);
}

// The system's pairing of the loaded round with its starts, or the no-pairing outcome (with the
// explanation when asked for), with the decisions when asked for. The outcome's state is the
// round as loaded.
SeedingOutcome pairLoaded(const engine::RoundState& state,
                          std::optional<engine::PairingSystem> system, bool explain, bool why) {
    // Pairing, starts and tables work on this copy. The no-pairing branch still explains and
    // returns the untouched `state`, while a success hands `round` on.
    engine::RoundState round = state;
    engine::Pairing pairing;
    std::optional<engine::PairingDecisions> decisions;
    if (why) {
        decisions.emplace();
    }
    // A null pointer tells the engine calls that no decisions are wanted. Otherwise it points into
    // `decisions`, so it must not be used after that is moved into the outcome.
    engine::PairingDecisions* record = decisions ? &*decisions : nullptr;
    // Without a system the pairing stays empty and the result is NoPairing, with no explanation. A
    // Paired outcome therefore implies that a system was given.
    if (system) {
        pairing = engine::pairRound(round, *system, record);
    }
    if (pairing.empty()) {
        SeedingOutcome outcome =
            failure(SeedingResult::NoPairing, engine::kNoPairingMessage, state);
        // Blocking avoid lists are looked for only along with an explanation, and only when the
        // round has lists that could block.
        if (explain && system) {
            outcome.explanation = engine::explainNoPairing(state, *system);
            if (!state.avoidLists.empty()) {
                outcome.blockingAvoidLists = engine::BlockingAvoidLists(state, *system);
            }
        }
        return outcome;
    }
    // Starts come before fixed tables, and both decision lists are filled by then. When games
    // move, the recorded table numbers have to be brought up to date.
    engine::AssignStarts(round, pairing, record);
    std::vector<engine::FixedTableNote> notes;
    if (!round.fixedTables.empty()) {
        notes = engine::ApplyFixedTables(round, pairing);
        if (record != nullptr) {
            followMovedTables(pairing, *record);
        }
    }
    SeedingOutcome outcome;
    outcome.decisions = std::move(decisions);
    // Every pairing starts out as an unwritten one, with the dry-run message; attempt replaces
    // both result and message once the write has gone through.
    outcome.result = SeedingResult::Paired;
    outcome.message = kDryRunMessage;
    outcome.caption = kOkCaption;
    outcome.pairing = std::move(pairing);
    outcome.state = std::move(round);
    outcome.fixedTableNotes = std::move(notes);
    return outcome;
}

// `unavailable`: why the journal cannot take this seeding's entry, found before the write.
SeedingOutcome attempt(database::Connection& connection, store::ProgramState& programState,
                       const settings::Settings& settings, const SeedingRequest& request,
                       const JournalWriter& journal, const std::string& unavailable,
                       Loaded loaded) {
    if (loaded.failure) {
        return std::move(*loaded.failure);
    }
    SeedingOutcome outcome =
        pairLoaded(loaded.load.state, request.system, request.explain, request.why);
    // True only when the wishes really held avoid lists to leave out, so ignoreAvoid with an empty
    // list is not reported.
    outcome.avoidListsIgnored =
        request.ignoreAvoid && request.wishes && !request.wishes->wishes.avoid.empty();
    // Checked ahead of the no-pairing and dry-run exit. If the system now finds no pairing where
    // games were shown, the empty pairing differs too, and the referee is told that the round
    // changed.
    if (request.expected && outcome.pairing != *request.expected) {
        return failure(SeedingResult::RoundChanged, kRoundChangedSincePreviewMessage,
                       std::move(outcome.state));
    }
    if (!outcome.succeeded() || request.dryRun) {
        return outcome;
    }
    // Filled through a reference captured by keepEntry, so it must outlive the WritePairing call.
    // With neither a reason nor a writer, keepEntry stays empty and no entry is made.
    std::string journalWarning;
    store::BeforeCommit keepEntry;
    // The known obstacle takes the place of the entry: the callback only notes it, and the seeding
    // is written all the same.
    if (!unavailable.empty()) {
        keepEntry = [&](const store::RoundWriteRecord&) { journalWarning = unavailable; };
    } else if (journal) {
        keepEntry = [&](const store::RoundWriteRecord& written) {
            // A journal fault ends here as a warning. Let through, the exception would leave the
            // callback in the middle of the write, and a missing undo entry is not meant to stop
            // the seeding.
            try {
                journal(journalEntry(written, connection.databaseName(),
                                     std::string(engine::systemName(*request.system)),
                                     settings.byeCredit, loaded.load.state.chosenByeRef));
            } catch (const std::exception& error) {
                journalWarning = error.what();
            }
        };
    }
    // The reading made at load time goes along, tying the write to the round from which the
    // pairing was computed.
    if (auto refusal = store::WritePairing(connection, programState, settings.byeCredit,
                                           outcome.pairing, loaded.load.reading, keepEntry)) {
        // The writer's refusal is recognised by its text, so kRoundChangedMessage must stay the
        // very text the writer returns. Only a round shown before asking gets the preview wording;
        // otherwise the writer's own message is passed on.
        if (loaded.shownBeforeAsking && refusal->message == store::kRoundChangedMessage) {
            return failure(SeedingResult::RoundChanged, kRoundChangedSincePreviewMessage,
                           std::move(outcome.state));
        }
        return failure(SeedingResult::Refused, refusal->message, std::move(outcome.state));
    }
    // Set only after an accepted write, so a refused one carries no journal warning.
    outcome.journalWarning = std::move(journalWarning);
    outcome.result = SeedingResult::Seeded;
    outcome.message = kSeededMessage;
    return outcome;
}

} // namespace

// The decisions name the tables the pairs were made at; after the fixed tables moved games,
// each pair's table is where its game went.
void followMovedTables(const engine::Pairing& pairing, engine::PairingDecisions& why) {
    // Keyed by player1Ref because a starter is looked up as the first player of its game. Another
    // ref would get table 0 from operator[] below.
    std::map<std::int32_t, std::int32_t> tableOf;
    for (const engine::Game& game : pairing) {
        tableOf[game.player1Ref] = game.tableNr;
    }
    // The seeker can be on either side of the game, so both players are compared. If 501 and 504
    // moved from table 3 to table 1, a decision with seeker 504 now says 1. A seeker found in no
    // game keeps its number.
    for (engine::TableDecision& table : why.tables) {
        for (const engine::Game& game : pairing) {
            if (game.player1Ref == table.seekerRef || game.player2Ref == table.seekerRef) {
                table.tableNr = game.tableNr;
            }
        }
    }
    for (engine::StartDecision& start : why.starts) {
        start.tableNr = tableOf[start.starterRef];
    }
    // New numbers can break the order by table, so the starts are sorted again; the table
    // decisions keep the order they were recorded in.
    std::ranges::sort(why.starts, {}, &engine::StartDecision::tableNr);
}

// The plain-writer form: nothing is prepared, tidied or marked, and the empty text means no
// obstacle is known. An empty writer seeds without an entry.
SeedingOutcome runSeedingAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const JournalWriter& journal) {
    return attempt(connection, programState, settings, request, journal, {},
                   loadForPairing(connection, programState, settings, request));
}

// Loads the round here and now, then continues in the overload that takes a load.
SeedingOutcome runSeedingAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const SeedingJournal& journal) {
    return runSeedingAttempt(connection, programState, settings, request, journal,
                             store::LoadRoundState(connection, programState, settings.byeCredit));
}

namespace {

// The journalled attempt on a round already loaded: the journal prepared before the write, the
// entry kept under the round's locks, the journal tidied after the commit.
SeedingOutcome journalledAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const SeedingJournal& journal, Loaded loaded) {
    // A journal that cannot be prepared does not stop the seeding. The reason travels through
    // attempt, becomes journalWarning and leads to a marker below. A dry run skips this and leaves
    // the journal alone.
    std::string unavailable;
    if (!request.dryRun) {
        try {
            journal.prepare(connection.databaseName());
        } catch (const JournalError& error) {
            unavailable = error.what();
        }
    }
    SeedingOutcome outcome = attempt(connection, programState, settings, request, journal.writer(),
                                     unavailable, std::move(loaded));
    // Nothing was written, so there is neither an entry to tidy after nor a seeding to mark.
    if (outcome.result != SeedingResult::Seeded) {
        return outcome;
    }
    // Committed: neither a marker nor the tidying can change that, so their faults are dropped
    // (the next seeding prepares the journal again and says what stands in its way).
    try {
        // An empty warning means the entry was kept. Otherwise the marker records the seeding, so
        // that an undo can name it instead of taking back an older one.
        if (outcome.journalWarning.empty()) {
            outcome.journalNotice = journal.tidy(connection.databaseName());
        } else {
            journal.markUnjournalled({connection.databaseName(), programState.currentTournamentRef,
                                      programState.currentRoundRef, currentLocalTime(),
                                      std::string(engine::systemName(*request.system))});
        }
    } catch (const JournalError&) {
    }
    return outcome;
}

} // namespace

// For a round the caller has loaded. shownBeforeAsking stays false, so a change found by the
// writer is reported as Refused with the writer's own message.
SeedingOutcome runSeedingAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const SeedingJournal& journal, store::RoundLoad load) {
    return journalledAttempt(
        connection, programState, settings, request, journal,
        readyForPairing(std::move(load), request.byeStartNr, request.wishes, request.ignoreAvoid));
}

// Pairs again from the very load the referee was shown, not from a fresh one. The writer then
// compares against that older reading, and the flag turns its round-changed refusal into the
// preview's message.
SeedingOutcome writeConfirmedPairing(database::Connection& connection,
                                     store::ProgramState& programState,
                                     const settings::Settings& settings,
                                     const SeedingRequest& request, const SeedingJournal& journal,
                                     store::RoundLoad shownFrom) {
    Loaded loaded = readyForPairing(std::move(shownFrom), request.byeStartNr, request.wishes,
                                    request.ignoreAvoid);
    loaded.shownBeforeAsking = true;
    return journalledAttempt(connection, programState, settings, request, journal,
                             std::move(loaded));
}

RoundPreview previewAllSystems(database::Connection& connection, store::ProgramState& programState,
                               const settings::Settings& settings,
                               std::optional<std::int32_t> byeStartNr, bool why,
                               const std::optional<RoundWishes>& wishes,
                               const std::set<engine::PairingSystem>& withoutAvoid) {
    return previewAllSystems(store::LoadRoundState(connection, programState, settings.byeCredit),
                             byeStartNr, why, wishes, withoutAvoid);
}

RoundPreview previewAllSystems(store::RoundLoad load, std::optional<std::int32_t> byeStartNr,
                               bool why, const std::optional<RoundWishes>& wishes,
                               const std::set<engine::PairingSystem>& withoutAvoid) {
    // Avoid lists are kept at this point even if some systems are to ignore them, since that is
    // decided per system in the loop.
    Loaded loaded = readyForPairing(std::move(load), byeStartNr, wishes, false);
    RoundPreview preview;
    // One failure stands for the whole preview, and the list of systems stays empty.
    if (loaded.failure) {
        preview.failure = std::move(loaded.failure);
        preview.state = std::move(loaded.load.state);
        return preview;
    }
    // Refers into `loaded`, so the state may be moved into the preview only after the loop.
    const engine::RoundState& state = loaded.load.state;
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        // A round without avoid lists takes the ordinary path even for a system in withoutAvoid,
        // so avoidListsIgnored is not set there. Explanations are always requested, as a system
        // may find no pairing.
        if (!withoutAvoid.contains(system.system) || state.avoidLists.empty()) {
            preview.systems.emplace_back(system.system,
                                         pairLoaded(state, system.system, true, why));
            continue;
        }
        SeedingOutcome outcome =
            pairLoaded(engine::WithoutAvoidLists(state), system.system, true, why);
        // The lists were left out for the pairing only; they are put back so that the outcome's
        // state still shows what was ignored.
        outcome.state.avoidLists = state.avoidLists;
        outcome.avoidListsIgnored = true;
        preview.systems.emplace_back(system.system, std::move(outcome));
    }
    preview.state = std::move(loaded.load.state);
    return preview;
}

} // namespace zestawak::seeding
