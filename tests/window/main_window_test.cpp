/*
 * Drives the main window with simulated mouse and keys and checks what it shows, what it reports
 * and what it leaves in the database. WindowUnderTest gives a test its own database, a display
 * that records messages, and a probe through which the test can make chosen statements fail. The
 * database is checked through snapshots taken over separate connections, so what they show has
 * been committed. Where the right result of a seeding is needed, the same attempt runs on a twin
 * database through seeding::runSeedingAttempt and the two snapshots must be equal.
 */
#include "database/database_error.h"
#include "recording_message_display.h"
#include "seeding/seeding.h"
#include "store/refusal.h"
#include "tournaments.h"
#include "window/main_window.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string_view>

using namespace zestawak;
using test::RecordingMessageDisplay;

namespace {

using Kind = RecordingMessageDisplay::Kind;

// Decides, statement by statement, whether the database fails it; and notes the cursor.
struct StatementProbe {
    // Matched against the start of the statement text; being a view, it needs text that outlives
    // its use here, such as a literal.
    std::string_view failWhenStartingWith; // empty: nothing fails
    int statements = 0;
    int statementsWithoutBusyCursor = 0;
};

// A window on its own database, with a recording display and a probe on its connection.
struct WindowUnderTest {
    // The database is filled before the window exists, because the window reads the tournament and
    // the round as it starts. Without a function the tables stay empty.
    explicit WindowUnderTest(void (*populate)(const test::TestDatabase&) = nullptr) {
        if (populate) {
            populate(db);
        }
        database::Connection connection = db.connect();
        // Set before the connection moves into the window, so the start-up statements pass here
        // too. The lambda shares the probe with the test, which can change or reset it while the
        // window is running.
        connection.setStatementObserver([probe = probe](const database::StatementEvent& event) {
            ++probe->statements;
            if (QApplication::overrideCursor() == nullptr) {
                ++probe->statementsWithoutBusyCursor;
            }
            if (!probe->failWhenStartingWith.empty() &&
                event.text.starts_with(probe->failWhenStartingWith)) {
                throw database::DatabaseError("lock conflict on no wait transaction");
            }
        });
        window =
            std::make_unique<window::TForm1>(settings::Settings{}, std::move(connection), messages);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename Widget> Widget& find(const char* name) const {
        auto* widget = window->findChild<Widget*>(name);
        // A misspelt name ends the whole run with the name printed, in place of a null dereference
        // later.
        if (widget == nullptr) {
            qFatal("no control named %s", name);
        }
        return *widget;
    }
    QString text(const char* label) const { return find<QLabel>(label).text(); }

    void click(const char* button) const {
        // The click is handled before this returns, so tests look at the result right after it.
        QTest::mouseClick(&find<QPushButton>(button), Qt::LeftButton);
    }
    void doubleClick(const char* label) const {
        QTest::mouseDClick(&find<QLabel>(label), Qt::LeftButton);
    }
    // Moves through the list with the arrow keys, as a user does on a closed drop-down list.
    void choose(const char* combo, int index) const {
        auto& box = find<QComboBox>(combo);
        box.setFocus();
        // One key per step, at most count() of them, so a box that ignores the keys cannot loop
        // forever. From 1 to 3 takes two Down keys; if the index is already right, no key is sent.
        for (int step = 0; step < box.count() && box.currentIndex() != index; ++step) {
            QTest::keyClick(&box, box.currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(box.currentIndex(), index);
    }

    // Members are destroyed in reverse order: first the window with its connection, then the
    // messages it reports to, and last the database and its folder.
    test::TestDatabase db;
    RecordingMessageDisplay messages;
    std::shared_ptr<StatementProbe> probe = std::make_shared<StatementProbe>();
    std::unique_ptr<window::TForm1> window;
};

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

void expectOneMessage(const RecordingMessageDisplay& messages, Kind kind, const QString& text,
                      const QString& caption = {}) {
    // Checked first, since QCOMPARE stops here on failure and shown[0] needs an element.
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].kind, kind);
    QCOMPARE(messages.shown[0].text, text);
    QCOMPARE(messages.shown[0].caption, caption);
    QVERIFY2(!messages.shown[0].busyCursorUp, "the busy cursor must be gone before a box opens");
}

std::optional<engine::PairingSystem> systemOf(int index) {
    return engine::systemFromIndex(index);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share no members, so they do not depend on their order.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void formMatchesTheDesign_data();
    void formMatchesTheDesign();
    void startsOnTheNewestTournamentWithPolishLettersIntact();
    void tabMovesThroughTheControlsInDesignOrder();
    void emptyDatabaseShowsNoRoundAndRefusesToSeed();
    void seedingWritesWhatTheSeedingAttemptWrites_data();
    void seedingWritesWhatTheSeedingAttemptWrites();
    void seedingTwiceWorksOnWhatTheFirstWrote();
    void seedingLeavesTheHeaderAsItWas();
    void roundWithAResultIsRefusedAndNothingChanges();
    void tournamentWithoutActivePlayersIsReported();
    void systemWithoutPairingLeavesTheRoundAndAnotherSystemCanPairIt();
    void databaseErrorWhileWritingIsShownRolledBackAndTheNextAttemptWorks();
    void panelChangesTheTournament_data();
    void panelChangesTheTournament();
    void failedTournamentChangeLeavesThePanelShown();
    void doubleClickOnTheRoundReReadsTheHeader();
    void windowCreationFailsWhenTheDatabaseCannotBeOpened();
};

// Positions are relative to the parent widget, so ChangeTour's (8, 8) counts from the corner of
// its parent.
void MainWindowTest::formMatchesTheDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // an empty size: the control sizes itself to its text
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");

    QTest::newRow("lbTourName") << "lbTourName" << QRect(16, 72, 345, 57) << 15 << false;
    QTest::newRow("Label1") << "Label1" << QRect(16, 16, 0, 0) << 24 << true;
    QTest::newRow("Label2") << "Label2" << QRect(256, 16, 0, 0) << 13 << false;
    QTest::newRow("Label3") << "Label3" << QRect(256, 32, 0, 0) << 13 << false;
    QTest::newRow("lbRound") << "lbRound" << QRect(16, 144, 353, 25) << 15 << false;
    QTest::newRow("cbSystem") << "cbSystem" << QRect(8, 176, 225, 21) << 11 << false;
    QTest::newRow("btSeed") << "btSeed" << QRect(240, 176, 129, 25) << 11 << false;
    QTest::newRow("panTourChange") << "panTourChange" << QRect(8, 208, 353, 41) << 11 << false;
    QTest::newRow("ChangeTour") << "ChangeTour" << QRect(8, 8, 105, 25) << 11 << false;
    QTest::newRow("cbTours") << "cbTours" << QRect(120, 12, 225, 21) << 11 << false;
}

void MainWindowTest::formMatchesTheDesign() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    WindowUnderTest ui(test::addTwoTournaments);
    auto& control = ui.find<QWidget>(name.toLatin1().constData());
    QCOMPARE(control.pos(), geometry.topLeft());
    // Label1's QRect(16, 16, 0, 0) has an empty size, so its position is checked but its size just
    // has to be positive.
    if (!geometry.size().isEmpty()) {
        QCOMPARE(control.size(), geometry.size());
    } else {
        QVERIFY(control.width() > 0 && control.height() > 0);
    }
    // QFontInfo describes the font really in use, which may differ from the one asked for.
    const QFontInfo font(control.font());
    QCOMPARE(font.pixelSize(), pixelHeight);
    QCOMPARE(font.bold(), bold);
}

void MainWindowTest::startsOnTheNewestTournamentWithPolishLettersIntact() {
    WindowUnderTest ui(test::addTwoTournaments);
    QCOMPARE(ui.window->objectName(), QString("Form1"));
    QCOMPARE(ui.window->windowTitle(), QString("Zestawak"));
    // The name went in as UTF-8, was stored as Windows-1250 and came back through the window's
    // WIN1250 connection; a wrong step on the way would garble the letters.
    QCOMPARE(ui.text("lbTourName"), "turniej: " + q(test::kNewestName));
    QCOMPARE(ui.text("lbRound"), QString("runda: 2"));
    QCOMPARE(ui.text("Label1"), QString("Zestawak 1.0"));
    QCOMPARE(ui.text("Label3"), QString("Pomoc: Pomoc.html"));

    const auto& systems = ui.find<QComboBox>("cbSystem");
    QCOMPARE(systems.count(), 4);
    const QStringList items{"Szwajcar", "Połówkowy", "Dubov", "Duńczyk"};
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(systems.itemText(i), items[i]);
    }
    QCOMPARE(systems.currentText(), QString("Połówkowy"));
    QVERIFY(!systems.isEditable());

    const auto& tours = ui.find<QComboBox>("cbTours");
    QCOMPARE(tours.count(), 2);
    QCOMPARE(tours.itemText(0), q(test::kNewestName));
    QCOMPARE(tours.itemText(1), q(test::kOlderName));
    QCOMPARE(tours.currentIndex(), 0);
    QVERIFY(!tours.isEditable());

    QCOMPARE(ui.find<QPushButton>("btSeed").text(), QString("Zmień rozstawienie"));
    QCOMPARE(ui.find<QPushButton>("ChangeTour").text(), QString("Zmień turniej"));
    QVERIFY(!ui.find<QFrame>("panTourChange").isVisible());
    QVERIFY(ui.messages.shown.empty());
}

void MainWindowTest::tabMovesThroughTheControlsInDesignOrder() {
    WindowUnderTest ui(test::addTwoTournaments);
    // Controls in a hidden panel take no focus, so the panel is opened first to bring ChangeTour
    // and cbTours into the Tab order.
    ui.doubleClick("lbTourName");
    ui.window->activateWindow();
    // Without an active window focusWidget() can be null, and the loop below sends its keys there.
    QVERIFY(QTest::qWaitForWindowActive(ui.window.get()));
    ui.find<QComboBox>("cbSystem").setFocus();
    // The last step wraps round to cbSystem, which shows that no other control takes part in the
    // cycle.
    for (const char* next : {"btSeed", "ChangeTour", "cbTours", "cbSystem"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
    }
}

void MainWindowTest::emptyDatabaseShowsNoRoundAndRefusesToSeed() {
    WindowUnderTest ui;
    // With no tournament to show, the label keeps a text equal to its own object name.
    QCOMPARE(ui.text("lbTourName"), QString("lbTourName"));
    QCOMPARE(ui.text("lbRound"), QString("runda: Nie dodano"));
    QCOMPARE(ui.find<QComboBox>("cbTours").count(), 0);
    QCOMPARE(ui.find<QComboBox>("cbTours").currentIndex(), -1);

    const std::string before = ui.db.snapshot();
    ui.click("btSeed");
    expectOneMessage(ui.messages, Kind::Message, store::kRoundNotReadyMessage, "Błąd");
    QCOMPARE(ui.db.snapshot(), before);
}

void MainWindowTest::seedingWritesWhatTheSeedingAttemptWrites_data() {
    QTest::addColumn<int>("system");
    QTest::newRow("Szwajcar") << 0;
    QTest::newRow("Połówkowy") << 1;
    QTest::newRow("Dubov") << 2;
    QTest::newRow("Duńczyk") << 3;
}

// Compares the window's seeding with the shared code's on equal data, which relies on equal input
// giving an equal pairing.
void MainWindowTest::seedingWritesWhatTheSeedingAttemptWrites() {
    QFETCH(int, system);
    WindowUnderTest ui(test::addTwoTournaments);
    const std::string before = ui.db.snapshot();
    ui.choose("cbSystem", system);
    *ui.probe = {}; // count the seeding's statements only
    ui.click("btSeed");
    expectOneMessage(ui.messages, Kind::Message, "Rozstawienie utworzone", "Ok");
    QVERIFY(ui.probe->statements > 0);
    // Every statement of the click ran with the busy cursor up; the check above makes sure there
    // were some.
    QCOMPARE(ui.probe->statementsWithoutBusyCursor, 0);

    // The same attempt on a twin database, straight through the shared seeding code.
    test::TestDatabase twin;
    test::addTwoTournaments(twin);
    database::Connection connection = twin.connect();
    // The window has the newest tournament open, so the twin's state has to name it as well.
    store::ProgramState programState{.currentTournamentRef = test::kNewest};
    const seeding::SeedingOutcome outcome = seeding::runSeedingAttempt(
        connection, programState, settings::Settings{}, {.system = systemOf(system)});
    QVERIFY(outcome.result == seeding::SeedingResult::Seeded);

    const std::string after = ui.db.snapshot();
    // Without this, two attempts that wrote nothing would also match.
    QVERIFY(after != before);
    QCOMPARE(after, twin.snapshot());
    // Round 12 went in with BSYSTEM 0; after a seeding it is 1 whichever system was used.
    QCOMPARE(ui.db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=12"),
             (std::vector<std::vector<std::string>>{{"1"}}));
}

// The first click uses the preselected Połówkowy, which is Halves on the twin; index 3 is then
// Duńczyk, Danish there. Comparing after both attempts shows which one a difference comes from.
void MainWindowTest::seedingTwiceWorksOnWhatTheFirstWrote() {
    WindowUnderTest ui(test::addTwoTournaments);
    ui.click("btSeed");
    const std::string afterFirst = ui.db.snapshot();
    ui.choose("cbSystem", 3);
    ui.click("btSeed");
    QCOMPARE(ui.messages.shown.size(), std::size_t{2});
    QCOMPARE(ui.messages.shown[1].text, QString("Rozstawienie utworzone"));

    test::TestDatabase twin;
    test::addTwoTournaments(twin);
    database::Connection connection = twin.connect();
    store::ProgramState programState{.currentTournamentRef = test::kNewest};
    seeding::runSeedingAttempt(connection, programState, {},
                               {.system = engine::PairingSystem::Halves});
    QCOMPARE(twin.snapshot(), afterFirst);
    seeding::runSeedingAttempt(connection, programState, {},
                               {.system = engine::PairingSystem::Danish});
    QCOMPARE(ui.db.snapshot(), twin.snapshot());
}

void MainWindowTest::seedingLeavesTheHeaderAsItWas() {
    WindowUnderTest ui(test::addTwoTournaments);
    // Renamed behind the window's back, so a header read again after the seeding would show
    // Przemianowany. The round added next has number 7, above the 2 on display.
    ui.db.execute("UPDATE TOURNAMENT SET SOPIS='Przemianowany' WHERE LTOURNAMENTREF=1");
    ui.db.add(test::RoundRow{.ref = 9, .tournament = test::kNewest, .number = 7});
    ui.click("btSeed");
    QCOMPARE(ui.messages.shown.at(0).text, QString("Rozstawienie utworzone"));
    QCOMPARE(ui.text("lbTourName"), "turniej: " + q(test::kNewestName));
    QCOMPARE(ui.text("lbRound"), QString("runda: 2"));
}

void MainWindowTest::roundWithAResultIsRefusedAndNothingChanges() {
    WindowUnderTest ui(test::addTwoTournaments);
    // Game 5 is at table 2 of round 12 and had scores 0 and 0; one score that is not 0 is enough
    // for the round to be refused.
    ui.db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=5");
    const std::string before = ui.db.snapshot();
    ui.click("btSeed");
    expectOneMessage(ui.messages, Kind::Message, store::kRoundNotReadyMessage, "Błąd");
    QCOMPARE(ui.db.snapshot(), before);
}

// The UPDATE has no WHERE, so it takes the players of both tournaments. Game 6 is 103's bye in
// round 12.
void MainWindowTest::tournamentWithoutActivePlayersIsReported() {
    WindowUnderTest ui(test::addTwoTournaments);
    // No active player left, and a round without a bye row.
    ui.db.execute(std::vector<std::string>{"UPDATE TOUR_PLAYER SET BAKTYWNY=0",
                                           "DELETE FROM GAME WHERE LGAMEREF=6"});
    const std::string before = ui.db.snapshot();
    ui.click("btSeed");
    expectOneMessage(ui.messages, Kind::Message, "Nie wczytano turnieju", "Błąd");
    QCOMPARE(ui.db.snapshot(), before);
}

// Both attempts run in the same window, so the second also shows that a failed one leaves nothing
// behind that blocks the next.
void MainWindowTest::systemWithoutPairingLeavesTheRoundAndAnotherSystemCanPairIt() {
    WindowUnderTest ui(test::addRoundRobinPlayedOut);
    const std::string before = ui.db.snapshot();
    ui.choose("cbSystem", 0);
    ui.click("btSeed");
    expectOneMessage(ui.messages, Kind::Message,
                     "Nie udało się znaleźć rozstawienia wskazanym systemem", "Błąd");
    QCOMPARE(ui.db.snapshot(), before);

    ui.choose("cbSystem", 3); // Danish pairs down the standings, rematches allowed
    ui.click("btSeed");
    QCOMPARE(ui.messages.shown.size(), std::size_t{2});
    QCOMPARE(ui.messages.shown[1].text, QString("Rozstawienie utworzone"));
    QVERIFY(ui.db.snapshot() != before);
}

void MainWindowTest::databaseErrorWhileWritingIsShownRolledBackAndTheNextAttemptWorks() {
    WindowUnderTest ui(test::addTwoTournaments);
    const std::string before = ui.db.snapshot();
    ui.probe->failWhenStartingWith = "UPDATE GAME"; // after the round flag and the bye moved
    ui.click("btSeed");
    QCOMPARE(ui.messages.shown.size(), std::size_t{1});
    QCOMPARE(ui.messages.shown[0].kind, Kind::Error);
    QVERIFY2(ui.messages.shown[0].text.contains("lock conflict"),
             qPrintable(ui.messages.shown[0].text));
    QVERIFY(!ui.messages.shown[0].busyCursorUp);
    QCOMPARE(ui.db.snapshot(), before);
    QVERIFY(ui.window->isVisible());

    ui.probe->failWhenStartingWith = {};
    ui.click("btSeed");
    QCOMPARE(ui.messages.shown.size(), std::size_t{2});
    QCOMPARE(ui.messages.shown[1].text, QString("Rozstawienie utworzone"));
    QVERIFY(ui.db.snapshot() != before);
}

void MainWindowTest::panelChangesTheTournament_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("tournamentLine");
    QTest::addColumn<QString>("roundLine");
    QTest::newRow("the newest again") << 0 << "turniej: " + q(test::kNewestName) << "runda: 2";
    QTest::newRow("the older one") << 1 << "turniej: " + q(test::kOlderName) << "runda: 1";
}

void MainWindowTest::panelChangesTheTournament() {
    QFETCH(int, item);
    QFETCH(QString, tournamentLine);
    QFETCH(QString, roundLine);
    WindowUnderTest ui(test::addTwoTournaments);
    const auto& panel = ui.find<QFrame>("panTourChange");
    ui.doubleClick("lbTourName");
    QVERIFY(panel.isVisible());
    ui.choose("cbTours", item);
    ui.click("ChangeTour");
    QVERIFY(!panel.isVisible());
    QCOMPARE(ui.text("lbTourName"), tournamentLine);
    QCOMPARE(ui.text("lbRound"), roundLine);
    QVERIFY(ui.messages.shown.empty());

    // Seeding now works on the chosen tournament: the older one's round 1 is pairable too.
    ui.click("btSeed");
    QCOMPARE(ui.messages.shown.at(0).text, QString("Rozstawienie utworzone"));
}

void MainWindowTest::failedTournamentChangeLeavesThePanelShown() {
    WindowUnderTest ui(test::addTwoTournaments);
    ui.doubleClick("lbTourName");
    ui.choose("cbTours", 1);
    // Set after the window has started and the entry is chosen, so it is the change itself that
    // fails. The text is the query that reads the tournaments by date, newest first.
    ui.probe->failWhenStartingWith = "SELECT * FROM TOURNAMENT ORDER BY DATA DESC";
    ui.click("ChangeTour");
    QCOMPARE(ui.messages.shown.size(), std::size_t{1});
    QCOMPARE(ui.messages.shown[0].kind, Kind::Error);
    QVERIFY(ui.find<QFrame>("panTourChange").isVisible());
    // The label keeps the old name: a failed change must not leave the header switched while the
    // panel is still open.
    QCOMPARE(ui.text("lbTourName"), "turniej: " + q(test::kNewestName));
}

void MainWindowTest::doubleClickOnTheRoundReReadsTheHeader() {
    WindowUnderTest ui(test::addTwoTournaments);
    ui.db.add(test::RoundRow{.ref = 13, .tournament = test::kNewest, .number = 3});
    // The window does not notice a round added from outside until it is told to read again.
    QCOMPARE(ui.text("lbRound"), QString("runda: 2"));
    ui.doubleClick("lbRound");
    QCOMPARE(ui.text("lbRound"), QString("runda: 3"));
    QVERIFY(!ui.find<QFrame>("panTourChange").isVisible());
    QVERIFY(ui.messages.shown.empty());
}

void MainWindowTest::windowCreationFailsWhenTheDatabaseCannotBeOpened() {
    test::TempDirectory nowhere;
    // The folder exists but the file in it does not, so there is no database to open.
    database::ConnectionTarget missing;
    missing.database = (nowhere.path() / "missing.fdb").string();
    database::Connection connection(missing, [] { return database::Credentials{"SYSDBA", "x"}; });
    RecordingMessageDisplay messages;
    // The constructor opens the database and lets the error out to its caller, with no message of
    // its own.
    QVERIFY_THROWS_EXCEPTION(database::DatabaseError,
                             window::TForm1(settings::Settings{}, std::move(connection), messages));
    QVERIFY(messages.shown.empty());
}

// Supplies main with a QApplication and runs the slots; the moc file below is needed because the
// Q_OBJECT class is in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
