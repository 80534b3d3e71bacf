#include "seeding/seeding.h"

#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "seeding/journal_entry.h"
#include "store/pairing_writer.h"
#include "store/round_loader.h"

namespace zestawak::app {

namespace {

SeedingOutcome failure(SeedingResult result, std::string message, RoundState state) {
    SeedingOutcome outcome;
    outcome.result = result;
    outcome.message = std::move(message);
    outcome.caption = kErrorCaption;
    outcome.state = std::move(state);
    return outcome;
}

} // namespace

SeedingOutcome runSeedingAttempt(store::Connection& connection, store::SessionState& session,
                                 const Settings& settings, const SeedingRequest& request,
                                 const JournalWriter& journal) {
    store::RoundLoad load = store::LoadRoundState(connection, session, settings.byeCredit);
    if (load.refused()) {
        return failure(SeedingResult::Refused, load.refusal->message, std::move(load.state));
    }
    if (load.state.standings.empty()) {
        return failure(SeedingResult::NoPlayers, kNoPlayersMessage, std::move(load.state));
    }
    Pairing pairing;
    if (request.system) {
        pairing = pairRound(load.state, *request.system);
    }
    if (pairing.empty()) {
        return failure(SeedingResult::NoPairing, kNoPairingMessage, std::move(load.state));
    }
    AssignStarts(load.state, pairing);
    SeedingOutcome outcome;
    if (!request.dryRun) {
        std::string journalWarning;
        store::BeforeCommit keepEntry;
        if (journal) {
            keepEntry = [&](const store::RoundWriteRecord& written) {
                try {
                    journal(journalEntry(written, connection.databaseName(),
                                         std::string(systemName(*request.system))));
                } catch (const std::exception& error) {
                    journalWarning = error.what();
                }
            };
        }
        if (auto refusal = store::WritePairing(connection, session, settings.byeCredit, pairing,
                                               load.reading, keepEntry)) {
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

} // namespace zestawak::app
