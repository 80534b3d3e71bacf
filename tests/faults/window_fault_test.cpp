// The window's side of the faults: what the referee is shown when the server dies in the
// middle of the write or the manager program holds the round's rows, and that the next press
// of the button works once the fault is gone.
#include "fault_steps.h"
#include "recording_message_display.h"
#include "window/main_window.h"

#include <QPushButton>
#include <QTest>

using namespace zestawak;
using test::RecordingMessageDisplay;

namespace {

// A window on a database of a private server; the observer can be armed once the window's
// start-up has done its reading.
struct WindowOnServer {
    WindowOnServer() : db(server) {
        test::addTournament(db);
        before = db.snapshot();
    }

    void open(database::ConnectionOptions options = {}) {
        database::Connection connection = db.connect(options);
        connection.setStatementObserver([armed = armed](const database::StatementEvent& event) {
            if (*armed) {
                (*armed)(event);
            }
        });
        window =
            std::make_unique<window::TForm1>(settings::Settings{}, std::move(connection), messages);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void pressSeed() const {
        QTest::mouseClick(window->findChild<QPushButton*>("btSeed"), Qt::LeftButton);
    }

    // The last message shown: its kind and its text.
    const RecordingMessageDisplay::Shown& last() const { return messages.shown.back(); }

    test::PrivateServer server;
    test::TestDatabase db;
    std::string before;
    RecordingMessageDisplay messages;
    std::shared_ptr<database::StatementObserver> armed =
        std::make_shared<database::StatementObserver>();
    std::unique_ptr<window::TForm1> window;
};

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class WindowFaultTest : public QObject {
    Q_OBJECT

private slots:
    void serverKilledWhileWritingIsShownAndTheNextPressAfterARestartSeeds();
    void rowsHeldByTheManagerAreNamedInTheErrorAndNothingIsWritten();
};

void WindowFaultTest::serverKilledWhileWritingIsShownAndTheNextPressAfterARestartSeeds() {
    WindowOnServer ui;
    ui.open();
    // Statement 5 of the writer: the round flag and the bye take-back are sent, no game yet.
    *ui.armed = test::afterStatementOfTransaction(2, 5, [&] { ui.server.kill(); });
    ui.pressSeed();
    QCOMPARE(ui.messages.shown.size(), std::size_t{1});
    QCOMPARE(ui.last().kind, RecordingMessageDisplay::Kind::Error);
    QVERIFY2(ui.last().text.contains(q(test::kConnectionLostWords)), qPrintable(ui.last().text));
    QVERIFY(ui.window->isVisible());

    ui.server.restart();
    QCOMPARE(ui.db.snapshot(), ui.before);
    *ui.armed = nullptr;
    ui.pressSeed();
    QCOMPARE(ui.messages.shown.size(), std::size_t{2});
    QCOMPARE(ui.last().kind, RecordingMessageDisplay::Kind::Message);
    QCOMPARE(ui.last().text, QString("Rozstawienie utworzone"));
    QCOMPARE(ui.last().caption, QString("Ok"));
    QCOMPARE(ui.db.snapshot(), test::undisturbedSeeding());
}

void WindowFaultTest::rowsHeldByTheManagerAreNamedInTheErrorAndNothingIsWritten() {
    WindowOnServer ui;
    ui.open(database::ConnectionOptions{std::chrono::seconds(1)});
    database::Connection manager = ui.db.connect();
    manager.open();
    std::optional<database::Transaction> editing = manager.startTransaction();
    editing->execute("UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=380 WHERE LGAMEREF=" +
                     std::to_string(test::kTable2Game));

    ui.pressSeed();
    QCOMPARE(ui.messages.shown.size(), std::size_t{1});
    QCOMPARE(ui.last().kind, RecordingMessageDisplay::Kind::Error);
    QVERIFY2(ui.last().text.contains(q(test::kRowsInUseWords)), qPrintable(ui.last().text));
    QCOMPARE(ui.db.snapshot(), ui.before);

    editing->rollback();
    ui.pressSeed();
    QCOMPARE(ui.last().text, QString("Rozstawienie utworzone"));
    QCOMPARE(ui.db.snapshot(), test::undisturbedSeeding());
}

QTEST_MAIN(WindowFaultTest)
#include "window_fault_test.moc"
