#pragma once

#include "engine/pairing_system.h"
#include "report/system_comparison.h"
#include "seeding/seeding.h"

#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <functional>

namespace zestawak::round_window {

// Every system's pairing of one load, compared: the figures a referee weighs, the best of each
// row marked, no system recommended.
// `history` counts preview.state.earlierGames.
report::SystemComparison comparisonOf(const seeding::RoundPreview& preview,
                                      const report::Roster& players,
                                      const engine::GameHistory& history);

// The comparison's tab: a row for each figure, a column for each system.
struct ComparisonView {
    QWidget page;
    QLabel state;
    QTableWidget table;
};

// Lays out the tab; choosing a system's column (its heading, or Enter or a double click on one
// of its cells) calls `open` with that system.
void buildComparisonView(ComparisonView& view,
                         const std::function<void(engine::PairingSystem)>& open);

// The comparison in its tab; `failure`: why no system can pair the round (the table is hidden).
void showComparison(ComparisonView& view, const report::SystemComparison& comparison,
                    const report::Roster& players, const QString& failure);

} // namespace zestawak::round_window
