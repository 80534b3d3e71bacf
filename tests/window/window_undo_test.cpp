// The window's seeding is journalled like the command line's: the window seeds, and
// zestawak-cli undo, run as the referee runs it, takes the seeding back exactly.
#include "process_runner.h"
#include "recording_message_display.h"
#include "temp_directory.h"
#include "tournaments.h"
#include "window/main_window.h"

#include <QPushButton>
#include <QTest>
#include <fstream>

using namespace zestawak;

// Both tests click the real seeding button and read the recorded messages; they differ in whether
// XDG_STATE_HOME names a place where the journal can be made. Each sets the variable to its own
// folder before creating the window.
class WindowUndoTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowsSeedingIsTakenBackByTheCommandLine();
    void aSeedingTheJournalCannotKeepIsWrittenAndSaysItCannotBeUndone();
};

void WindowUndoTest::theWindowsSeedingIsTakenBackByTheCommandLine() {
    const test::TempDirectory home("zestawak-home");
    const QString state = QString::fromStdString((home.path() / "state").string());
    qputenv("XDG_STATE_HOME", state.toUtf8());
    test::TestDatabase db;
    test::addTournament(db);
    // Taken before the click, as the state that undo has to bring back.
    const std::string preseeding = db.snapshot();

    test::RecordingMessageDisplay messages;
    window::TForm1 window(settings::Settings{}, db.connect(), messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QPushButton*>("btSeed"), Qt::LeftButton);
    // Exactly one message: a journal that could not be kept would add a second, as the other test
    // shows.
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QString("Rozstawienie utworzone")); // nothing more
    // Without this check, a click that changed nothing would let the final comparison pass.
    QVERIFY(db.snapshot() != preseeding);

    std::filesystem::create_directories(home.path() / "config" / "zestawak");
    std::filesystem::create_directories(home.path() / "wine"); // no user.reg: alias SCRABBLE
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the child process reads it.
    std::ofstream(home.path() / "config" / "zestawak" / "aliases.ini")
        << "[SCRABBLE]\nDatabase=" << db.path() << "\n";
    // The child gets the same state folder as the window, which is how it finds the window's
    // journal, and reaches the same database through the alias file. The window is still open
    // while it runs.
    const test::ProcessResult undone =
        test::runProcess({.program = ZESTAWAK_CLI,
                          .arguments = {"undo"},
                          .environment = {{"XDG_STATE_HOME", state.toStdString()},
                                          {"XDG_CONFIG_HOME", (home.path() / "config").string()},
                                          {"WINEPREFIX", (home.path() / "wine").string()}},
                          .bound = std::chrono::seconds(60)});
    // Asked first, so that a child that did not finish is reported with its summary and not by its
    // exit code.
    QVERIFY2(undone.finished(), undone.summary.c_str());
    QVERIFY2(undone.exitCode == 0, undone.err.c_str());
    QCOMPARE(db.snapshot(), preseeding);
}

void WindowUndoTest::aSeedingTheJournalCannotKeepIsWrittenAndSaysItCannotBeUndone() {
    const test::TempDirectory home("zestawak-home");
    // A file where the state folder should be: the journal cannot be made.
    std::ofstream(home.path() / "state") << "not a folder";
    // Names the plain file, so no folder can be made at this path.
    qputenv("XDG_STATE_HOME", QString::fromStdString((home.path() / "state").string()).toUtf8());
    test::TestDatabase db;
    test::addTournament(db);

    test::RecordingMessageDisplay messages;
    window::TForm1 window(settings::Settings{}, db.connect(), messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QPushButton*>("btSeed"), Qt::LeftButton);
    // The success message still comes first; the warning is a second message and does not replace
    // it.
    QCOMPARE(messages.shown.size(), std::size_t{2});
    QCOMPARE(messages.shown[0].text, QString("Rozstawienie utworzone"));
    QCOMPARE(messages.shown[0].caption, QString("Ok"));
    const test::RecordingMessageDisplay::Shown& second = messages.shown[1];
    QCOMPARE(second.kind, test::RecordingMessageDisplay::Kind::Message); // no icon
    QCOMPARE(second.caption, QString("Błąd"));
    QVERIFY2(second.text.startsWith("Tego rozstawienia nie da się cofnąć: Dziennik rozstawień "),
             qPrintable(second.text));
    // Reads the database itself to show that the seeding was written although the journal failed:
    // one row, one column, compared as text.
    QCOMPARE(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=" + std::to_string(test::kRound)),
             (std::vector<std::vector<std::string>>{{"1"}}));
}

// The window and the simulated click need the QApplication that this main() creates.
QTEST_MAIN(WindowUndoTest)
#include "window_undo_test.moc"
