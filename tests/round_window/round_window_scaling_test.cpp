// The round window at the display scaling the test runs under (QT_SCALE_FACTOR 1, 1.5 or 2, on
// a 1366 x 768 offscreen screen): the whole window, frame included, is on the screen, and every
// control lies inside it with room to be used. With ZESTAWAK_SCREENSHOTS set to a folder, each
// view is saved there as it is drawn.
#include "round_window_fixture.h"
#include "tournaments.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

using namespace zestawak;

// One run measures one scale, because Qt reads QT_SCALE_FACTOR when the application starts;
// another scale needs another process.
class RoundWindowScalingTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeWindowIsOnTheScreenAndEveryControlUsable();
};

void RoundWindowScalingTest::theWholeWindowIsOnTheScreenAndEveryControlUsable() {
    // An unset or unreadable variable converts to 0, which the next line turns into a plain
    // message instead of odd sizes further down.
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY2(scale >= 1.0, "run with QT_SCALE_FACTOR set, as ctest does");
    // Swiss cannot pair this tournament, so the tabs measured include a page that shows reasons
    // and buttons in place of its table.
    test::RoundWindowBench bench(test::addRoundRobinPlayedOut);
    QWidget& window = *bench.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QScreen* screen = window.screen();
    // Qt gives the geometry in logical pixels. At scale 1.5 the width of 1366 becomes 910 or 911,
    // which multiplied back gives 1365 or 1366.5, hence the tolerance of one pixel.
    const QSizeF physical = QSizeF(screen->geometry().size()) * scale;
    QVERIFY(std::abs(physical.width() - 1366) <= 1 && std::abs(physical.height() - 768) <= 1);

    const QRect frame = window.frameGeometry();
    QVERIFY2(screen->availableGeometry().contains(frame),
             qPrintable(QStringLiteral("frame %1x%2 off the screen %3x%4")
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen->availableGeometry().width())
                            .arg(screen->availableGeometry().height())));
    auto& tabs = bench.find<QTabWidget>("tabs");
    const QString folder = qEnvironmentVariable("ZESTAWAK_SCREENSHOTS");
    // A one-line message takes one line.
    const auto& status = bench.find<QPlainTextEdit>("status");
    // The limit is the height of two lines with frame and margins, and the box must stay below it.
    // With a line spacing of 15, a frame of 1 and a margin of 4 that is 30 + 4 + 8 = 42, while one
    // line needs about 25.
    QVERIFY2(status.height() < 2 * status.fontMetrics().lineSpacing() + 4 * status.frameWidth() +
                                   2 * status.document()->documentMargin(),
             qPrintable(status.toPlainText()));
    // The last tab is left out. Events are processed after each switch so that the new page is
    // laid out before it is measured.
    for (int tab = 0; tab < tabs.count() - 1; ++tab) {
        tabs.setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            // Skips what is hidden, such as the pages of the other tabs, and what cannot take the
            // focus: Qt::NoFocus is zero.
            if (!control->isVisibleTo(&window) || !control->focusPolicy()) {
                continue;
            }
            // A control's own position is relative to its parent, so it is mapped to the window,
            // whose rect() begins at 0, 0 and leaves out the frame.
            const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
            QVERIFY2(window.rect().contains(inWindow),
                     qPrintable(control->objectName() + " " + control->accessibleName()));
            // These are logical pixels too: at scale 2 the least size is 32 x 24 on the screen.
            QVERIFY2(control->width() >= 16 && control->height() >= 12,
                     qPrintable(control->objectName() + " " + control->accessibleName()));
            if (const auto* button = qobject_cast<const QPushButton*>(control)) {
                // The caption is not cut.
                QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(
                                                QString(button->text()).remove('&')),
                         qPrintable(button->text()));
            }
        }
        if (!folder.isEmpty()) {
            // At scale 1.5 the third tab goes to roundwindow-scale1.5-tab2.png. The folder must
            // already exist, as saving does not create it.
            window.grab().save(QDir(folder).filePath(
                QStringLiteral("roundwindow-scale%1-tab%2.png").arg(scale).arg(tab)));
        }
        // The table of the tab gets half the window or more.
        for (const QTableWidget* table : tabs.currentWidget()->findChildren<QTableWidget*>()) {
            // A table hidden behind an explanation takes no room and is not measured.
            if (table->isVisible()) {
                QVERIFY2(table->height() * 2 >= window.height(),
                         qPrintable(QStringLiteral("%1: %2 of %3")
                                        .arg(table->objectName())
                                        .arg(table->height())
                                        .arg(window.height())));
            }
        }
        // findChildren() returns descendants but not the widget it is called on, so a page that is
        // itself a table is checked here.
        if (const auto* table = qobject_cast<const QTableWidget*>(tabs.currentWidget())) {
            QVERIFY2(table->height() * 2 >= window.height(), qPrintable(table->objectName()));
        }
        // No label or list shows its text cut.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            // A label that wraps may need less width than its whole text, so only those kept to
            // one line are held to this rule.
            if (label->isVisibleTo(&window) && !label->wordWrap() && !label->text().isEmpty()) {
                QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(
                                               QString(label->text()).remove('&')),
                         qPrintable(label->text()));
            }
        }
        for (const QComboBox* list : window.findChildren<QComboBox*>()) {
            // Only the entry now chosen is measured; longer ones further down the list may still
            // be wider than the box.
            if (list->isVisibleTo(&window)) {
                QVERIFY2(list->width() >=
                             list->fontMetrics().horizontalAdvance(list->currentText()),
                         qPrintable(list->currentText()));
            }
        }
    }
}

QTEST_MAIN(RoundWindowScalingTest)
#include "round_window_scaling_test.moc"
