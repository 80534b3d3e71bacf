/*
 * Loads the round state from the store, applies the tournament's wishes to it and writes the
 * result to standard output.
 */
#include "commands.h"
#include "round_state_json.h"
#include "seeding/tournament_wishes.h"
#include "store/reading_unit.h"
#include "store/round_loader.h"
#include "store_session.h"
#include "wish_notes.h"

namespace zestawak::cli {

ExitCode runExport(const ParsedArguments& arguments) {
    return runStoreCommand(arguments, [](StoreSession& session, const StoreOptions& /*options*/,
                                         QTextStream& out, QTextStream& err) {
        const store::RoundLoad load =
            store::LoadRoundState(session.connection, session.state, session.settings.byeCredit);
        // A refused load ends here, before the wishes are read and with nothing written to out.
        if (load.refused()) {
            err << QString::fromStdString(load.refusal->message) << '\n';
            return ExitCode::Refused;
        }
        // A copy, because load is const and applyWishes changes the state.
        engine::RoundState state = load.state;
        const seeding::RoundWishes wishes =
            store::ReadInOneUnit(session.connection, [&](database::Transaction& reading) {
                return seeding::readRoundWishes(reading, session.connection.databaseName(),
                                                session.state.currentTournamentRef,
                                                seeding::wishesFolder());
            });
        // Notes about the wishes go to err, which keeps out free for the exported state alone.
        sayWishNotes(wishes, err);
        seeding::applyWishes(state, wishes, true);
        out << writeRoundState(state);
        return ExitCode::Ok;
    });
}

} // namespace zestawak::cli
