// The form at the display scaling the test runs under (QT_SCALE_FACTOR, on a 1366 x 768
// offscreen screen): Qt scales the device-independent design once, and the whole window,
// frame included, is on the screen.
#include "recording_message_display.h"
#include "tournaments.h"
#include "window/main_window.h"

#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cmath>

using namespace zestawak;

class WindowScalingTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeFormIsOnTheScreenAtItsDesignSize();
};

void WindowScalingTest::theWholeFormIsOnTheScreenAtItsDesignSize() {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY2(scale > 1.0, "run with QT_SCALE_FACTOR set, as ctest does");
    test::TestDatabase db;
    test::addTwoTournaments(db);
    test::RecordingMessageDisplay messages;
    window::TForm1 window(settings::Settings{}, db.connect(), messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QScreen* screen = window.screen();
    const QSizeF physical = QSizeF(screen->geometry().size()) * scale; // logical sizes are rounded
    QVERIFY(std::abs(physical.width() - 1366) <= 1 && std::abs(physical.height() - 768) <= 1);
    QCOMPARE(window.devicePixelRatio(), scale);
    // The design in device-independent pixels: Qt alone multiplies it by the scale.
    QCOMPARE(window.size(), QSize(392, 317));
    QCOMPARE(window.findChild<QLabel*>("lbTourName")->geometry(), QRect(16, 72, 345, 57));
    QCOMPARE(QFontInfo(window.findChild<QLabel*>("lbTourName")->font()).pixelSize(), 15);

    const QRect frame = window.frameGeometry();
    QVERIFY2(screen->availableGeometry().contains(frame),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 off the screen %5x%6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen->availableGeometry().width())
                            .arg(screen->availableGeometry().height())));
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        QVERIFY2(window.rect().contains(control->geometry()) || control->parentWidget() != &window,
                 qPrintable(control->objectName()));
    }
}

QTEST_MAIN(WindowScalingTest)
#include "window_scaling_test.moc"
