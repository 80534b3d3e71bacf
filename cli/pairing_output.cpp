/*
 * Turns a pairing layout into the bytes a command prints: JSON through writePairing, other formats
 * through report::layoutPairing. The layouts are taken by value, so the titles set here do not
 * reach the caller's own.
 */
#include "pairing_output.h"

#include "report/system_names.h"
#include "round_state_json.h"

namespace zestawak::cli {

QByteArray pairingOutput(engine::PairingSystem system, report::PairingLayout layout,
                         report::OutputFormat format, std::optional<std::int32_t> tournamentRef,
                         const report::DecidedPairing* why) {
    // The JSON document needs only the tables, so this branch returns before title and head are
    // set.
    if (format == report::OutputFormat::Json) {
        return writePairing(system, layout.tables, tournamentRef,
                            why != nullptr ? report::whyJson(*why) : QByteArray());
    }
    layout.title = report::systemTitle(system);
    layout.head.system = system;
    QByteArray out = report::layoutPairing(layout, format);
    if (why != nullptr) {
        out += '\n' + report::whyText(*why);
    }
    return out;
}

QByteArray restoredPairingTable(report::PairingLayout layout, report::OutputFormat format) {
    layout.title = QStringLiteral("Rozstawienie rundy po cofnięciu");
    return report::layoutPairing(layout, format);
}

} // namespace zestawak::cli
