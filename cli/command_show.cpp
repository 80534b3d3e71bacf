#include "commands.h"
#include "format_option.h"
#include "round_state_json.h"
#include "store_session.h"
#include "stored_round.h"

namespace zestawak::cli {

namespace {

constexpr const char* kCommand = "show";

QString roundTitle(const store::RoundView& round) {
    QString title = round.tournamentName.empty() ? QStringLiteral("Turniej")
                                                 : QString::fromStdString(round.tournamentName);
    if (round.roundNumber) {
        title += QStringLiteral(", runda %1").arg(*round.roundNumber);
    }
    return title;
}

} // namespace

ExitCode runShow(const ParsedArguments& arguments) {
    const report::OutputFormat format = arguments.format();
    return runStoreCommand(
        arguments, kCommand,
        [&](StoreSession& session, const StoreOptions& options, QTextStream& out,
            QTextStream& err) {
            if (!chooseTournament(session, options, kCommand, err)) {
                return ExitCode::Failure;
            }
            const std::optional<StoredRound> record = readStoredRound(session);
            if (!record) {
                err << "zestawak-cli show: turniej nie ma jeszcze żadnej rundy; proszę ją dodać "
                       "w programie turniejowym.\n";
                return ExitCode::Refused;
            }
            if (format == report::OutputFormat::Json) {
                out << writeRoundPairing(record->round.games, session.state.currentTournamentRef);
            } else {
                writeBytes(out, report::layoutPairing(
                                    report::PairingLayout{roundTitle(record->round),
                                                          record->round.games, record->players},
                                    format));
            }
            return ExitCode::Ok;
        });
}

} // namespace zestawak::cli
