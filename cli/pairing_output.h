#pragma once

#include "engine/pairing_system.h"
#include "engine/round_state.h"
#include "report/pairing_layout.h"
#include "report/why_report.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace zestawak::cli {

// A pairing a system made, as pair and seed print it: `layout` (its tables the pairing) under
// pairingTitle, or with OutputFormat::Json the pairing document of round_state_json.h. No
// pairing is no_pairing_report.h's to say.
// With `why` (--why; Text or Json only), the system's decisions follow: whyText after the
// table, whyJson as the document's "why".
QByteArray pairingOutput(engine::PairingSystem system, report::PairingLayout layout,
                         report::OutputFormat format,
                         std::optional<std::int32_t> tournamentRef = std::nullopt,
                         const report::DecidedPairing* why = nullptr);

// The round's games as an undo left them, in the same layout (Text, Csv or Html).
QByteArray restoredPairingTable(report::PairingLayout layout, report::OutputFormat format);

} // namespace zestawak::cli
