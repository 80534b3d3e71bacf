// The round's tables as the window fills them: what each cell tells a tooltip and a screen
// reader, and column widths that come out as Qt's own measure gives them, however the cells'
// sizes are remembered and whenever the table is first shown.
#include "engine/game_history.h"
#include "round_window/cell_sizes.h"
#include "round_window/round_tables.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

using namespace zestawak;

namespace {

// Nine tables and a bye: long and short names, a pair that met in round 1 (a mark in the last
// column), and a bye's empty opponent cells.
struct SmallRound {
    engine::Pairing games;
    report::Roster roster;
    std::vector<engine::Game> earlier;
    std::shared_ptr<const engine::GameHistory> history;

    SmallRound() {
        const QStringList names{QStringLiteral("Anna Nowak"),
                                QStringLiteral("Bartłomiej Wierzbicki-Szczepańczyk"),
                                QStringLiteral("Ewa Ło")};
        for (std::int32_t ref = 1; ref <= 19; ++ref) {
            roster[ref] = {.startNr = ref,
                           .bigPoints = static_cast<double>(ref % 3),
                           .smallPoints = 300 + 17 * ref,
                           .name = names[ref % names.size()] + QString::number(ref)};
        }
        for (std::int32_t table = 1; table <= 9; ++table) {
            games.push_back(
                {.tableNr = table, .player1Ref = 2 * table - 1, .player2Ref = 2 * table});
        }
        games.push_back({.tableNr = 10, .player1Ref = 19, .player2Ref = 0});
        earlier.push_back({.roundRef = 1, .tableNr = 1, .player1Ref = 1, .player2Ref = 2});
        history = std::make_shared<const engine::GameHistory>(earlier);
    }

    void fill(QTableWidget& table) const {
        round_window::fillTable(table, games, roster, earlier, history);
    }
};

std::vector<int> widthsOf(const QTableWidget& table) {
    std::vector<int> widths;
    for (int column = 0; column < table.columnCount(); ++column) {
        widths.push_back(table.horizontalHeader()->sectionSize(column));
    }
    return widths;
}

// A table on screen, filled, its columns laid out as they are painted.
void showFilled(QTableWidget& table, const SmallRound& round) {
    table.resize(900, 400);
    table.show();
    round.fill(table);
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCoreApplication::processEvents();
}

} // namespace

class RoundTablesTest : public QObject {
    Q_OBJECT

private slots:
    void everyCellTellsItsWholeTextAndItsColumn();
    void aToolTipSetOnACellWins();
    void rememberedSizesAreQtsOwnAlsoAfterAFontChange();
    void aTableFilledHiddenIsSizedAsOneFilledOnScreen();
};

void RoundTablesTest::everyCellTellsItsWholeTextAndItsColumn() {
    const SmallRound round;
    QTableWidget table;
    round.fill(table);
    QCOMPARE(table.rowCount(), 10);
    int empty = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem& cell = *table.item(row, column);
            const QString heading = table.horizontalHeaderItem(column)->text();
            QCOMPARE(cell.toolTip(), cell.text());
            const QString said = cell.text().isEmpty() ? QStringLiteral("—") : cell.text();
            QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), heading + ": " + said);
            empty += cell.text().isEmpty() ? 1 : 0;
        }
    }
    QVERIFY2(empty > 0, "the bye's row has empty cells, said as a dash");
}

void RoundTablesTest::aToolTipSetOnACellWins() {
    const SmallRound round;
    QTableWidget table;
    round.fill(table);
    QTableWidgetItem& cell = *table.item(0, 1);
    const QString accessible = cell.data(Qt::AccessibleTextRole).toString();
    cell.setToolTip(cell.text() + QStringLiteral("\nBłąd: para grała już w rundzie 1"));
    QCOMPARE(cell.toolTip(), cell.text() + QStringLiteral("\nBłąd: para grała już w rundzie 1"));
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), accessible);
}

void RoundTablesTest::rememberedSizesAreQtsOwnAlsoAfterAFontChange() {
    const SmallRound round;
    round_window::CellSizes remembered;
    QTableWidget qtsOwn;
    QTableWidget withRemembered;
    withRemembered.setItemDelegate(&remembered);
    showFilled(qtsOwn, round);
    showFilled(withRemembered, round);
    QCOMPARE(widthsOf(withRemembered), widthsOf(qtsOwn));
    // A larger font: sizes remembered in the old one would leave the names cut.
    for (QTableWidget* table : {&qtsOwn, &withRemembered}) {
        QFont larger = table->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        table->setFont(larger);
        round.fill(*table);
        QCoreApplication::processEvents();
    }
    QCOMPARE(widthsOf(withRemembered), widthsOf(qtsOwn));
    QVERIFY(widthsOf(qtsOwn)[1] > 0);
    withRemembered.setItemDelegate(nullptr); // the delegate goes first
}

void RoundTablesTest::aTableFilledHiddenIsSizedAsOneFilledOnScreen() {
    const SmallRound round;
    QTableWidget onScreen;
    showFilled(onScreen, round);
    QTableWidget hidden;
    hidden.resize(onScreen.size());
    round.fill(hidden);
    hidden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden));
    QCoreApplication::processEvents();
    QCOMPARE(widthsOf(hidden), widthsOf(onScreen));
    // Filled again while on screen (a refresh), it stays sized by its contents.
    round.fill(hidden);
    QCoreApplication::processEvents();
    QCOMPARE(widthsOf(hidden), widthsOf(onScreen));
}

QTEST_MAIN(RoundTablesTest)
#include "round_tables_test.moc"
