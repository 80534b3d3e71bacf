#include "commands.h"
#include "round_state_json.h"
#include "store/round_loader.h"
#include "store_session.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "export";
constexpr const char* kUsage =
    "usage: zestawak-cli export [--tournament POS] [--registry FILE]\n"
    "\n"
    "Loads the latest round of a tournament as a seeding would (the pre-seeded bye's credit\n"
    "taken back) and prints it as a round-state JSON file for 'zestawak-cli pair'. Nothing is\n"
    "written to the database.\n"
    "\n"
    "  --tournament POS  position in the tournament order, 0 (the newest) unless told\n"
    "  --registry FILE   read the settings from this Wine user.reg instead of the current\n"
    "                    user's registry\n"
    "\n"
    "Exit codes: 0 done, 1 database error or no such tournament, 2 usage, 4 round refused.\n";

} // namespace

ExitCode runExport(const QStringList& arguments) {
    return runStoreCommand(
        arguments, kCommand, kUsage, noFurtherArguments,
        [](StoreSession& session, const StoreOptions& options, QTextStream& out, QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            const store::RoundLoad load = store::LoadRoundState(session.connection, session.state,
                                                                session.settings.byeCredit);
            if (load.refused()) {
                err << QString::fromStdString(load.refusal->message) << '\n';
                return ExitCode::Refused;
            }
            out << writeRoundState(load.state);
            return ExitCode::Ok;
        });
}

} // namespace zestawak::cli
