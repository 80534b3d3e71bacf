#pragma once

// The round window's own texts (README: Messages); the seeding's and the store's come from their
// layers word for word.

#include "engine/pairing_figures.h"
#include "engine/pairing_system.h"
#include "report/pairing_layout.h"

#include <QString>
#include <cstdint>

namespace zestawak::round_window {

// On a line of its own after every refusal of a write: the refusal's text may not say so.
inline constexpr const char* kNothingWrittenLine = "Nic nie zostało zapisane.";

// The status line once every system's preview is shown.
inline constexpr const char* kAllPreviewedLine =
    "Podgląd rozstawienia wszystkimi systemami; nic nie zapisano.";

// " Uwaga: " and the journal's warning, ending as a sentence however its own text ends.
QString warningSentence(const QString& warning);

// "Zapisz to rozstawienie" asks this: the system, tournament and round, then every repeat (or
// "bez powtórek") and every run of three or more, each on a line.
QString writeQuestion(engine::PairingSystem system, const QString& tournament, const QString& round,
                      const engine::PairingFigures& figures, const report::Roster& players);

// The status line after a write: what was written, and how to take it back.
QString writtenMessage(const QString& seeded, engine::PairingSystem system,
                       const QString& tournament, const QString& round,
                       const engine::PairingFigures& figures);

// A system tab's line over its preview: "Podgląd: 12 stołów, 4 powtórki; nic nie zapisano."
QString previewLine(std::size_t tables, const engine::PairingFigures& figures);

// The "Dlaczego?" view under a system's table: before a table is chosen, and its heading.
inline constexpr const char* kWhyChooseTableMessage =
    "Dlaczego? Proszę wybrać stół w tabeli, żeby zobaczyć, dlaczego ta para i kto zaczyna.";
inline QString whyHeading(std::int32_t tableNr) {
    return QStringLiteral("Dlaczego? Stół %1").arg(tableNr);
}

} // namespace zestawak::round_window
