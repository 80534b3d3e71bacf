#include "seeding/seeding.h"

#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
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
                                 const Settings& settings, const SeedingRequest& request) {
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
    if (!request.dryRun) {
        if (auto refusal = store::WritePairing(connection, session, settings.byeCredit, pairing,
                                               load.reading)) {
            return failure(SeedingResult::Refused, refusal->message, std::move(load.state));
        }
    }
    SeedingOutcome outcome;
    outcome.result = request.dryRun ? SeedingResult::Paired : SeedingResult::Seeded;
    outcome.message = request.dryRun ? kDryRunMessage : kSeededMessage;
    outcome.caption = kOkCaption;
    outcome.pairing = std::move(pairing);
    outcome.state = std::move(load.state);
    return outcome;
}

} // namespace zestawak::app
