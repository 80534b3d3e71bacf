/*
 * Turns a round's preview into a comparison of the pairing systems and shows it as a table, one
 * column for each system. comparisonOf gathers the data, buildComparisonView lays out the widgets
 * and connects them, and showComparison refills them from a comparison. The build step belongs
 * before the first fill and runs once for a view, as a second run would connect the table's
 * signals again. Table columns and systems are tied by position alone: system i stands in column i
 * + 1, both when cells are filled and when a chosen column is turned back into a system.
 */
#include "round_comparison.h"

#include "report/system_names.h"
#include "round_tables.h"
#include "round_window/messages.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace zestawak::round_window {

namespace {

// The first column names the figure; the systems follow in the engine's order.
constexpr int kFirstSystemColumn = 1;

// Column 0 gives index -1 and so no system; column 1 gives the first entry of kPairingSystems. The
// answer fits what is on screen only while showComparison receives its systems in that same order.
std::optional<engine::PairingSystem> systemOfColumn(int column) {
    const int index = column - kFirstSystemColumn;
    if (index < 0 || index >= static_cast<int>(engine::kPairingSystems.size())) {
        return std::nullopt;
    }
    return engine::kPairingSystems[static_cast<std::size_t>(index)].system;
}

// The heading goes into the accessible text because a screen reader reads a cell without its
// surroundings. An empty text is read as a dash there, while the visible cell stays empty.
QTableWidgetItem* cellItem(const QString& text, const QString& heading, bool best) {
    const QString shown = best ? text + QString::fromUtf8(report::kBestMarker) : text;
    auto item = std::make_unique<QTableWidgetItem>(shown);
    item->setToolTip(shown);
    item->setData(Qt::AccessibleTextRole,
                  heading + QStringLiteral(": ") + (text.isEmpty() ? QStringLiteral("—") : shown) +
                      (best ? QString::fromUtf8(kBestValueWords) : QString()));
    if (best) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item.release(); // the table owns its items
}

} // namespace

report::SystemComparison comparisonOf(const seeding::RoundPreview& preview,
                                      const report::Roster& players,
                                      const engine::GameHistory& history) {
    std::vector<report::ComparedSystem> systems;
    // One entry for each previewed system, in the preview's order, including those that could not
    // pair: the table needs them for its last row of reasons.
    for (const auto& [system, outcome] : preview.systems) {
        systems.push_back(report::comparedSystem(system, outcome.pairing, outcome.explanation,
                                                 outcome.state, history, players));
    }
    return report::compareSystems(std::move(systems));
}

void buildComparisonView(ComparisonView& view,
                         const std::function<void(engine::PairingSystem)>& open) {
    view.page.setAccessibleName(QString::fromUtf8(kComparisonName));
    auto* layout = new QVBoxLayout(&view.page);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(1);
    view.state.setTextFormat(Qt::PlainText);
    view.state.setWordWrap(true);
    view.state.setAccessibleName(QString::fromUtf8(kComparisonStateName));
    setUpTable(view.table, QStringLiteral("comparisonTable"));
    view.table.setAccessibleName(QString::fromUtf8(kComparisonName));
    view.table.setSelectionBehavior(QAbstractItemView::SelectItems);
    view.table.setWordWrap(true);
    view.table.setToolTip(QString::fromUtf8(kComparisonTip));
    layout->addWidget(&view.state);
    layout->addWidget(&view.table, 1);
    // Holds its own copy of `open`, since the connections below outlive this call. A column
    // without a system, such as the figures' names, does nothing.
    const auto openColumn = [open](int column) {
        if (const auto system = systemOfColumn(column)) {
            open(*system);
        }
    };
    QObject::connect(&view.table, &QTableWidget::cellActivated, &view.table,
                     [openColumn](int, int column) { openColumn(column); });
    QObject::connect(view.table.horizontalHeader(), &QHeaderView::sectionClicked, &view.table,
                     openColumn);
}

void showComparison(ComparisonView& view, const report::SystemComparison& comparison,
                    const report::Roster& players, const QString& failure) {
    // clear() drops items and headings but keeps the row and column counts, so both counts are set
    // again below.
    view.table.clear();
    if (!failure.isEmpty() || comparison.systems.empty()) {
        // With no systems and no failure text the label is shown empty.
        view.state.setText(failure);
        view.state.show();
        view.table.hide();
        return;
    }
    // The table takes the whole page; what marks the best heads the figures' column.
    view.state.setVisible(!comparison.anyPairs());
    // Set even while the label is hidden, so that a failure from an earlier call does not linger
    // in it.
    view.state.setText(QString::fromUtf8(kNoSystemPairsLine));
    QStringList headings{QString::fromUtf8(report::kBestLegend)};
    for (const report::ComparedSystem& system : comparison.systems) {
        headings << report::polishSystemName(system.system);
    }
    // Each row must carry one cell and one `best` mark for every system, as both are indexed by
    // the system's position.
    const std::vector<report::ComparisonRow> rows = report::comparisonRows(comparison, players);
    view.table.setColumnCount(static_cast<int>(headings.size()));
    view.table.setHorizontalHeaderLabels(headings);
    const bool someDoNot = std::any_of(comparison.systems.begin(), comparison.systems.end(),
                                       [](const auto& system) { return !system.figures; });
    // With 5 figures and one system that has none, the table gets 6 rows and the reasons stand in
    // row 5.
    view.table.setRowCount(static_cast<int>(rows.size()) + (someDoNot ? 1 : 0));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const report::ComparisonRow& figure = rows[static_cast<std::size_t>(row)];
        view.table.setItem(row, 0, cellItem(figure.label, headings[0], false));
        for (int column = kFirstSystemColumn; column < headings.size(); ++column) {
            const auto at = static_cast<std::size_t>(column - kFirstSystemColumn);
            view.table.setItem(row, column,
                               cellItem(figure.cells[static_cast<qsizetype>(at)],
                                        headings[column] + QStringLiteral(", ") + figure.label,
                                        figure.best[at]));
        }
    }
    if (someDoNot) { // why a system does not pair, in its column's last row
        const int last = static_cast<int>(rows.size());
        view.table.setItem(last, 0, cellItem(QString::fromUtf8(kWhyNotLabel), headings[0], false));
        for (int column = kFirstSystemColumn; column < headings.size(); ++column) {
            const auto& system =
                comparison.systems[static_cast<std::size_t>(column - kFirstSystemColumn)];
            view.table.setItem(last, column,
                               cellItem(system.whyNot, whyNotCellName(headings[column]), false));
        }
    }
    QHeaderView* columns = view.table.horizontalHeader();
    // The modes are set on sections that must already exist, hence after setColumnCount.
    columns->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int column = kFirstSystemColumn; column < headings.size(); ++column) {
        columns->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // Last, because the height of wrapped text depends on the column widths and on the cells'
    // contents.
    view.table.resizeRowsToContents();
    view.table.show();
}

} // namespace zestawak::round_window
