// The window's keys as on Windows, where its form comes from: Enter presses the focused button,
// and the control that has the focus shows its focus frame.
#include "recording_message_display.h"
#include "temp_directory.h"
#include "tournaments.h"
#include "window/main_window.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zestawak;

namespace {

// Builds a shown, active window over its own test database for one test. The members are destroyed
// in reverse order, so the window goes first, while the database and the message recorder still
// exist.
struct ActiveWindow {
    ActiveWindow() {
        test::addTwoTournaments(db);
        window = std::make_unique<window::TForm1>(settings::Settings{}, db.connect(), messages);
        window->show();
        window->activateWindow();
        // Being exposed is not enough here: a widget's hasFocus() is true only in the active
        // window, and the tests depend on focus.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Searches the whole widget tree by object name and type. A missing control ends the test
    // program through qFatal, so callers can use the reference without a null check.
    template <typename Widget> Widget& find(const char* name) const {
        auto* widget = window->findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("no control named %s", name);
        }
        return *widget;
    }
    // The control as it is drawn now.
    QImage look(const char* name) const { return find<QWidget>(name).grab().toImage(); }

    test::TestDatabase db;
    test::RecordingMessageDisplay messages;
    std::unique_ptr<window::TForm1> window;
};

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void enterPressesTheSeedButton_data();
    void enterPressesTheSeedButton();
    void enterPressesTheChangeTournamentButton();
    void enterOnTheSystemListSeedsNothing();
    void theFocusedControlShowsItsFocusFrame_data();
    void theFocusedControlShowsItsFocusFrame();

private:
    test::TempDirectory state_{"zestawak-state"};
};

// Qt Test runs this once before the first test, so the variable is set before any ActiveWindow is
// built.
void WindowKeysTest::initTestCase() {
    // The window journals what it seeds: into a folder of this test's own.
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state_.path().string()));
}

// Qt gives the main Enter key and the keypad's one different codes, so each gets a row. The codes
// travel as int and are cast back to Qt::Key in the test.
void WindowKeysTest::enterPressesTheSeedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void WindowKeysTest::enterPressesTheSeedButton() {
    QFETCH(int, key);
    ActiveWindow ui;
    const std::string before = ui.db.snapshot();
    auto& button = ui.find<QPushButton>("btSeed");
    button.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&button, Qt::Key(key));
    QCOMPARE(ui.messages.shown.size(), std::size_t{1});
    QCOMPARE(ui.messages.shown[0].text, QString("Rozstawienie utworzone"));
    QVERIFY(ui.db.snapshot() != before);
}

void WindowKeysTest::enterPressesTheChangeTournamentButton() {
    ActiveWindow ui;
    // The double click on the tournament label opens the panel, so the later check that it is
    // hidden proves that the key press closed it.
    QTest::mouseDClick(&ui.find<QWidget>("lbTourName"), Qt::LeftButton);
    auto& panel = ui.find<QFrame>("panTourChange");
    QVERIFY(panel.isVisible());
    auto& button = ui.find<QPushButton>("ChangeTour");
    button.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&button, Qt::Key_Return);
    QVERIFY(!panel.isVisible());
    QVERIFY(ui.messages.shown.empty());
}

// The counterpart of the seed button test: with the focus on the list, Enter must leave both the
// message record and the database snapshot as they were.
void WindowKeysTest::enterOnTheSystemListSeedsNothing() {
    ActiveWindow ui;
    const std::string before = ui.db.snapshot();
    auto& systems = ui.find<QComboBox>("cbSystem");
    systems.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&systems, Qt::Key_Return);
    QVERIFY(ui.messages.shown.empty());
    QCOMPARE(ui.db.snapshot(), before);
}

void WindowKeysTest::theFocusedControlShowsItsFocusFrame_data() {
    QTest::addColumn<QString>("control");
    // Each row pairs two controls, and the pairs also run in reverse: btSeed is drawn unfocused
    // while cbSystem has the focus, then the other way round.
    QTest::addColumn<QString>("other"); // where the focus goes to see the control without it
    QTest::newRow("btSeed") << "btSeed"
                            << "cbSystem";
    QTest::newRow("cbSystem") << "cbSystem"
                              << "btSeed";
    QTest::newRow("ChangeTour") << "ChangeTour"
                                << "cbTours";
    QTest::newRow("cbTours") << "cbTours"
                             << "ChangeTour";
}

void WindowKeysTest::theFocusedControlShowsItsFocusFrame() {
    QFETCH(QString, control);
    QFETCH(QString, other);
    ActiveWindow ui;
    QTest::mouseDClick(&ui.find<QWidget>("lbTourName"), Qt::LeftButton); // the panel shown
    // Focus given as a click gives it, before any key was pressed: the frame shows already.
    ui.find<QWidget>(other.toLatin1()).setFocus(Qt::MouseFocusReason);
    // Taken after the focus went to the other control and before it comes to this one, so that
    // focus is the intended difference between the two images.
    const QImage without = ui.look(control.toLatin1());
    ui.find<QWidget>(control.toLatin1()).setFocus(Qt::TabFocusReason);
    // Tells a control that never took the focus from one that has it but draws no frame.
    QVERIFY(ui.find<QWidget>(control.toLatin1()).hasFocus());
    QVERIFY2(ui.look(control.toLatin1()) != without, "no focus frame drawn");
}

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
