// On a real X server, where the window manager draws the titles: a box's title bar shows its
// caption and nothing else.
#include "window/message_display.h"
#include "window/start_up.h"
#include "x_window_title.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using zestawak::window::MessageBoxDisplay;

class WindowTitleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { zestawak::window::nameApplication(); }

    // The failure row still goes through showMessage, as its error flag is false; its caption also
    // carries non-ASCII letters through the UTF-8 title. The error row's caption is unused,
    // because showError takes none, and the title expected there is "Zestawak".
    void boxTitleBarShowsExactlyItsCaption_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("success") << false << "Ok"
                                 << "Ok";
        QTest::newRow("failure") << false << "Błąd"
                                 << "Błąd";
        QTest::newRow("error") << true << ""
                               << "Zestawak";
    }

    void boxTitleBarShowsExactlyItsCaption() {
        QFETCH(bool, error);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        std::string title;
        // Queued before the box opens, because the display call below blocks until the box is
        // closed. The box's own event loop runs this step, which reads the title while the box is
        // up and then clicks Ok to let the call return. If a check in here fails, title stays
        // empty.
        QTimer::singleShot(0, [&title] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            title = zestawak::test::shownWindowTitle(box->windowHandle()->winId());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        MessageBoxDisplay display;
        if (error) {
            display.showError("Połączenie z bazą danych nie powiodło się");
        } else {
            display.showMessage("Rozstawienie utworzone", caption);
        }
        QCOMPARE(QString::fromStdString(title), shown);
    }
};

QTEST_MAIN(WindowTitleTest)
#include "window_title_test.moc"
