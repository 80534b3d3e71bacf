// The window's seeding is journalled like the command line's: the window seeds, and
// zestawak-cli undo, run as the referee runs it, takes the seeding back exactly.
#include "recording_message_display.h"
#include "temp_directory.h"
#include "tournaments.h"
#include "window/main_window.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <fstream>

using namespace zestawak;

class WindowUndoTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowsSeedingIsTakenBackByTheCommandLine();
};

void WindowUndoTest::theWindowsSeedingIsTakenBackByTheCommandLine() {
    const test::TempDirectory home("zestawak-home");
    const QString state = QString::fromStdString((home.path() / "state").string());
    qputenv("XDG_STATE_HOME", state.toUtf8());
    test::TestDatabase db;
    test::addTournament(db);
    const std::string preseeding = db.snapshot();

    test::RecordingMessageDisplay messages;
    window::TForm1 window(settings::Settings{}, db.connect(), messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QPushButton*>("btSeed"), Qt::LeftButton);
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QString("Rozstawienie utworzone")); // nothing more
    QVERIFY(db.snapshot() != preseeding);

    std::filesystem::create_directories(home.path() / "config" / "zestawak");
    std::filesystem::create_directories(home.path() / "wine"); // no user.reg: alias SCRABBLE
    std::ofstream(home.path() / "config" / "zestawak" / "aliases.ini")
        << "[SCRABBLE]\nDatabase=" << db.path() << "\n";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_STATE_HOME", state);
    environment.insert("XDG_CONFIG_HOME",
                       QString::fromStdString((home.path() / "config").string()));
    environment.insert("WINEPREFIX", QString::fromStdString((home.path() / "wine").string()));
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(ZESTAWAK_CLI, {"undo"});
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QCOMPARE(db.snapshot(), preseeding);
}

QTEST_MAIN(WindowUndoTest)
#include "window_undo_test.moc"
