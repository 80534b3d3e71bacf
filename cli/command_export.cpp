#include "commands.h"
#include "round_state_json.h"
#include "store/round_loader.h"
#include "store_session.h"

namespace zestawak::cli {

ExitCode runExport(const ParsedArguments& arguments) {
    return runStoreCommand(arguments, [](StoreSession& session, const StoreOptions& /*options*/,
                                         QTextStream& out, QTextStream& err) {
        const store::RoundLoad load =
            store::LoadRoundState(session.connection, session.state, session.settings.byeCredit);
        if (load.refused()) {
            err << QString::fromStdString(load.refusal->message) << '\n';
            return ExitCode::Refused;
        }
        out << writeRoundState(load.state);
        return ExitCode::Ok;
    });
}

} // namespace zestawak::cli
