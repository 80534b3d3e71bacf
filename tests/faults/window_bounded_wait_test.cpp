// The window's side of a server that never answers, or of another process holding the embedded
// engine's lock folder: at start-up the start-up error box and the program ends with 0; during a
// command the error box, and the window goes on and works once the wait is over. The alias's
// ConnectTimeout bounds each wait.
#include "fault_steps.h"
#include "recording_message_display.h"
#include "silent_port.h"
#include "window/main_window.h"
#include "window/start_up.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

using namespace zestawak;
using test::RecordingMessageDisplay;

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The settings reader and the alias lookup pointed at a folder of the test's own, with the
// alias SCRABBLE's section given.
class HomeWithAlias {
public:
    explicit HomeWithAlias(const std::string& text) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home_.path() / "config").string()));
        qputenv("WINEPREFIX", QByteArray::fromStdString((home_.path() / "wine").string()));
        const auto folder = home_.path() / "config" / "zestawak";
        std::filesystem::create_directories(folder);
        QFile file(q((folder / "aliases.ini").string()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    ~HomeWithAlias() {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("WINEPREFIX");
    }
    HomeWithAlias(const HomeWithAlias&) = delete;
    HomeWithAlias& operator=(const HomeWithAlias&) = delete;

private:
    test::TempDirectory home_{"zestawak-home"};
};

// The alias SCRABBLE at a port that takes connections and never answers.
std::string silentServerAlias(const test::SilentPort& silent) {
    return "[SCRABBLE]\nDatabase=/nowhere/turniej.fdb\nHost=" + silent.host() +
           "\nPort=" + silent.port() + "\nUser=SYSDBA\nConnectTimeout=1\n";
}

// This process's embedded lock folder (FIREBIRD_LOCK, the test's own: ctest sets it) held as an
// engine stuck while it maps its shared files holds it: its init lock, on a descriptor of its
// own, so that the engine's own lock in this process waits for it too.
class HeldLockFolder {
public:
    HeldLockFolder() {
        const char* folder = std::getenv("FIREBIRD_LOCK");
        if (!folder || !*folder) {
            throw std::runtime_error("FIREBIRD_LOCK must name a lock folder of this test's own");
        }
        path_ = std::string(folder);
        fd_ = ::open((path_ + "/fb_init").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            throw std::runtime_error("cannot hold " + path_ + "/fb_init");
        }
    }
    ~HeldLockFolder() { release(); }
    HeldLockFolder(const HeldLockFolder&) = delete;
    HeldLockFolder& operator=(const HeldLockFolder&) = delete;

    const std::string& path() const { return path_; }
    void release() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    std::string path_;
    int fd_ = -1;
};

// What the referee is told about a held lock folder.
void checkNamesTheLockFolder(const QString& text, const std::string& folder) {
    QVERIFY2(text.contains(q(folder)), qPrintable(text));
    QVERIFY2(text.contains("FIREBIRD_LOCK"), qPrintable(text));
    QVERIFY2(text.contains("w ciągu 1 s (ConnectTimeout"), qPrintable(text));
    QVERIFY2(text.contains("trzyma inny proces"), qPrintable(text));
}

} // namespace

class WindowBoundedWaitTest : public QObject {
    Q_OBJECT

private slots:
    void silentServerAtStartUpIsShownOnceAndEndsWithZero() {
        const test::SilentPort silent(test::SilentPort::Kind::TakesAndNeverAnswers);
        const HomeWithAlias home(silentServerAlias(silent));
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

    // Waited for ever before, whatever ConnectTimeout said.
    void heldLockFolderAtStartUpIsShownOnceAndEndsWithZero() {
        test::TestDatabase db;
        test::addTournament(db);
        const HomeWithAlias home("[SCRABBLE]\nDatabase=" + db.path() +
                                 "\nUser=SYSDBA\nConnectTimeout=1\n");
        HeldLockFolder held;
        RecordingMessageDisplay messages;
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        held.release(); // lets the attach given up on end
        QCOMPARE(exitCode, 0);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(messages.shown[0].kind, RecordingMessageDisplay::Kind::Error);
        checkNamesTheLockFolder(messages.shown[0].text, held.path());
    }

    void heldLockFolderDuringACommandIsShownAndTheWindowGoesOn() {
        test::TestDatabase db;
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

        std::optional<HeldLockFolder> held(std::in_place);
        QTest::mouseClick(seed, Qt::LeftButton);
        QTest::mouseClick(seed, Qt::LeftButton); // bounded the same way again
        QCOMPARE(messages.shown.size(), std::size_t{2});
        for (const auto& shown : messages.shown) {
            QCOMPARE(shown.kind, RecordingMessageDisplay::Kind::Error);
            checkNamesTheLockFolder(shown.text, held->path());
        }
        QVERIFY(window.isVisible());

        held.reset();
        QCOMPARE(db.snapshot(), before);
        QTest::mouseClick(seed, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), std::size_t{3});
        QCOMPARE(messages.shown[2].text, QString("Rozstawienie utworzone"));
        QCOMPARE(db.snapshot(), test::undisturbedSeeding());
    }
};

QTEST_MAIN(WindowBoundedWaitTest)
#include "window_bounded_wait_test.moc"
