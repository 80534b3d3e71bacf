// The window's side of a server that never answers: at start-up the start-up error box and the
// program ends with 0; during a command the error box, and the window goes on and works once the
// server answers again. The alias's ConnectTimeout bounds each wait.
#include "fault_steps.h"
#include "recording_message_display.h"
#include "silent_port.h"
#include "window/main_window.h"
#include "window/start_up.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zestawak;
using test::RecordingMessageDisplay;

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The settings reader and the alias lookup pointed at a folder of the test's own, the alias
// SCRABBLE at a port that takes connections and never answers.
class HomeWithSilentServer {
public:
    explicit HomeWithSilentServer(const test::SilentPort& silent) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home_.path() / "config").string()));
        qputenv("WINEPREFIX", QByteArray::fromStdString((home_.path() / "wine").string()));
        const auto folder = home_.path() / "config" / "zestawak";
        std::filesystem::create_directories(folder);
        const std::string text =
            "[SCRABBLE]\nDatabase=/nowhere/turniej.fdb\nHost=" + silent.host() +
            "\nPort=" + silent.port() + "\nUser=SYSDBA\nConnectTimeout=1\n";
        QFile file(q((folder / "aliases.ini").string()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    ~HomeWithSilentServer() {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("WINEPREFIX");
    }
    HomeWithSilentServer(const HomeWithSilentServer&) = delete;
    HomeWithSilentServer& operator=(const HomeWithSilentServer&) = delete;

private:
    test::TempDirectory home_{"zestawak-home"};
};

} // namespace

class WindowBoundedWaitTest : public QObject {
    Q_OBJECT

private slots:
    void silentServerAtStartUpIsShownOnceAndEndsWithZero() {
        const test::SilentPort silent(test::SilentPort::Kind::TakesAndNeverAnswers);
        const HomeWithSilentServer home(silent);
        RecordingMessageDisplay messages;
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        QCOMPARE(exitCode, 0);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(messages.shown[0].kind, RecordingMessageDisplay::Kind::Error);
        const QString& text = messages.shown[0].text;
        QVERIFY2(text.contains(q("127.0.0.1 (port " + silent.port() + ")")), qPrintable(text));
        QVERIFY2(text.contains("nie odpowiedział w ciągu 1 s"), qPrintable(text));
    }

    // A hung server (frozen): the system still takes the connection, the server never answers.
    void hungServerDuringACommandIsShownAndTheWindowGoesOn() {
        test::PrivateServer server;
        test::TestDatabase db(server);
        test::addTournament(db);
        const std::string before = db.snapshot();
        RecordingMessageDisplay messages;
        window::TForm1 window(settings::Settings{},
                              db.connect({.lockTimeout = std::chrono::seconds(5),
                                          .connectTimeout = std::chrono::seconds(1)}),
                              messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* seed = window.findChild<QPushButton*>("btSeed");

        server.freeze();
        QTest::mouseClick(seed, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(messages.shown[0].kind, RecordingMessageDisplay::Kind::Error);
        QVERIFY2(messages.shown[0].text.contains(q("127.0.0.1 (port " + server.port() + ")")),
                 qPrintable(messages.shown[0].text));
        QVERIFY(window.isVisible());

        server.thaw();
        QCOMPARE(db.snapshot(), before);
        QTest::mouseClick(seed, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), std::size_t{2});
        QCOMPARE(messages.shown[1].text, QString("Rozstawienie utworzone"));
        QCOMPARE(db.snapshot(), test::undisturbedSeeding());
    }
};

QTEST_MAIN(WindowBoundedWaitTest)
#include "window_bounded_wait_test.moc"
