#pragma once

#include "engine/pairing_system.h"
#include "engine/round_state.h"

#include <QByteArray>

namespace zestawak::cli {

// The pairing as a readable table, one table a line; says so when the system found none.
QByteArray pairingTable(PairingSystem system, const Pairing& pairing);
// The round's games as an undo left them, in the same layout.
QByteArray restoredPairingTable(const Pairing& pairing);

} // namespace zestawak::cli
