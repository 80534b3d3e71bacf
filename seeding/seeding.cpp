#include "seeding/seeding.h"

#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "seeding/journal_entry.h"
#include "seeding/messages.h"
#include "store/pairing_writer.h"
#include "store/round_loader.h"

namespace zestawak::seeding {

namespace {

SeedingOutcome failure(SeedingResult result, std::string message, engine::RoundState state) {
    SeedingOutcome outcome;
    outcome.result = result;
    outcome.message = std::move(message);
    outcome.caption = kErrorCaption;
    outcome.state = std::move(state);
    return outcome;
}

} // namespace

SeedingOutcome runSeedingAttempt(database::Connection& connection,
                                 store::ProgramState& programState,
                                 const settings::Settings& settings, const SeedingRequest& request,
                                 const JournalWriter& journal) {
    store::RoundLoad load = store::LoadRoundState(connection, programState, settings.byeCredit);
    if (load.refused()) {
        return failure(SeedingResult::Refused, load.refusal->message, std::move(load.state));
    }
    if (load.state.standings.empty()) {
        return failure(SeedingResult::NoPlayers, kNoPlayersMessage, std::move(load.state));
    }
    if (request.byeStartNr) {
        const auto choice = engine::resolveByeChoice(load.state, *request.byeStartNr);
        if (const auto* problem = std::get_if<engine::ByeChoiceProblem>(&choice)) {
            return failure(SeedingResult::ByeRefused,
                           byeRefusalMessage(*problem, *request.byeStartNr), std::move(load.state));
        }
        load.state.chosenByeRef = std::get<std::int32_t>(choice);
    }
    const engine::RoundState loaded = request.explain ? load.state : engine::RoundState{};
    engine::Pairing pairing;
    if (request.system) {
        pairing = engine::pairRound(load.state, *request.system);
    }
    if (pairing.empty()) {
        SeedingOutcome outcome =
            failure(SeedingResult::NoPairing, kNoPairingMessage, std::move(load.state));
        if (request.explain && request.system) {
            outcome.explanation = engine::explainNoPairing(loaded, *request.system);
        }
        return outcome;
    }
    engine::AssignStarts(load.state, pairing);
    SeedingOutcome outcome;
    if (!request.dryRun) {
        std::string journalWarning;
        store::BeforeCommit keepEntry;
        if (journal) {
            keepEntry = [&](const store::RoundWriteRecord& written) {
                try {
                    journal(journalEntry(written, connection.databaseName(),
                                         std::string(engine::systemName(*request.system))));
                } catch (const std::exception& error) {
                    journalWarning = error.what();
                }
            };
        }
        if (auto refusal = store::WritePairing(connection, programState, settings.byeCredit,
                                               pairing, load.reading, keepEntry)) {
            return failure(SeedingResult::Refused, refusal->message, std::move(load.state));
        }
        outcome.journalWarning = std::move(journalWarning);
    }
    outcome.result = request.dryRun ? SeedingResult::Paired : SeedingResult::Seeded;
    outcome.message = request.dryRun ? kDryRunMessage : kSeededMessage;
    outcome.caption = kOkCaption;
    outcome.pairing = std::move(pairing);
    outcome.state = std::move(load.state);
    return outcome;
}

} // namespace zestawak::seeding
