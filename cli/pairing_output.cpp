#include "pairing_output.h"

#include "round_state_json.h"
#include "system_names.h"

namespace zestawak::cli {

namespace {

QString pairingTitle(engine::PairingSystem system) {
    return QStringLiteral("Rozstawienie systemem ") + polishSystemName(system);
}

} // namespace

QByteArray pairingOutput(engine::PairingSystem system, const engine::Pairing& pairing,
                         const Roster& players, OutputFormat format,
                         std::optional<std::int32_t> tournamentRef) {
    if (format == OutputFormat::Json) {
        return writePairing(system, pairing, tournamentRef);
    }
    return layoutPairing(PairingLayout{pairingTitle(system), pairing, players}, format);
}

QByteArray restoredPairingTable(const engine::Pairing& pairing, const Roster& players,
                                OutputFormat format) {
    return layoutPairing(
        PairingLayout{QStringLiteral("Rozstawienie rundy po cofnięciu"), pairing, players}, format);
}

} // namespace zestawak::cli
