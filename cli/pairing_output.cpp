/*
 * Turns a finished pairing into printable bytes: JSON goes straight to writePairing, while the
 * other formats get their title here and are laid out by layoutPairing.
 */
#include "pairing_output.h"

#include "report/system_names.h"
#include "round_state_json.h"

namespace zestawak::cli {

QByteArray pairingOutput(engine::PairingSystem system, report::PairingLayout layout,
                         report::OutputFormat format, std::optional<std::int32_t> tournamentRef) {
    // JSON takes nothing from the layout but its tables, so this returns before title and head are
    // filled.
    if (format == report::OutputFormat::Json) {
        return writePairing(system, layout.tables, tournamentRef);
    }
    layout.title = report::systemTitle(system);
    layout.head.system = system;
    return report::layoutPairing(layout, format);
}

QByteArray restoredPairingTable(report::PairingLayout layout, report::OutputFormat format) {
    layout.title = QStringLiteral("Rozstawienie rundy po cofnięciu");
    return report::layoutPairing(layout, format);
}

} // namespace zestawak::cli
