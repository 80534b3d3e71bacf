#include "pairing_output.h"

#include "report/system_names.h"
#include "round_state_json.h"

namespace zestawak::cli {

namespace {

QString pairingTitle(engine::PairingSystem system) {
    return QStringLiteral("Rozstawienie systemem ") + report::polishSystemName(system);
}

} // namespace

QByteArray pairingOutput(engine::PairingSystem system, const engine::Pairing& pairing,
                         const report::Roster& players, report::OutputFormat format,
                         std::optional<std::int32_t> tournamentRef) {
    if (format == report::OutputFormat::Json) {
        return writePairing(system, pairing, tournamentRef);
    }
    return report::layoutPairing(report::PairingLayout{pairingTitle(system), pairing, players},
                                 format);
}

QByteArray restoredPairingTable(const engine::Pairing& pairing, const report::Roster& players,
                                report::OutputFormat format) {
    return report::layoutPairing(
        report::PairingLayout{QStringLiteral("Rozstawienie rundy po cofnięciu"), pairing, players},
        format);
}

} // namespace zestawak::cli
