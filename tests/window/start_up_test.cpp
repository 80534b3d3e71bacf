/*
 * Drives window::runProgram in process, usually with window::openConfiguredWindow as the factory,
 * and checks the exit code, the messages and the windows left over. ConfiguredHome has to come
 * first: it points the environment at a temporary folder, holding a Wine registry that names an
 * alias and, where a test needs one, an alias file that maps it to a database. Messages go to a
 * display object that opens no real box. As runProgram blocks while a window is up, tests queue a
 * zero timer beforehand, which fires inside its event loop and closes the window or raises the
 * signal.
 */
#include "database/database_error.h"
#include "recording_message_display.h"
#include "tournaments.h"
#include "window/start_up.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <stdexcept>

using namespace zestawak;
using test::RecordingMessageDisplay;

namespace {

// Points the settings reader and the alias lookup at folders of the test's own.
class ConfiguredHome {
public:
    // Environment variables belong to the whole process, so keep one ConfiguredHome alive at a
    // time. The subfolders named here need not exist yet; write() makes them when a file is put
    // there.
    ConfiguredHome() {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home_.path() / "config").string()));
        qputenv("WINEPREFIX", QByteArray::fromStdString((home_.path() / "wine").string()));
    }
    // Runs before home_ is destroyed, so the variables never name a folder that is already gone.
    // They are removed, not set back to an earlier value.
    ~ConfiguredHome() {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("WINEPREFIX");
    }
    // A copy's destructor would unset the variables while the original still relies on them.
    ConfiguredHome(const ConfiguredHome&) = delete;
    ConfiguredHome& operator=(const ConfiguredHome&) = delete;

    // The manager program's registry under Wine, with only the database alias.
    void setAlias(const std::string& alias) const {
        // Four backslashes in the literal are two in the file, which is how Wine's registry format
        // escapes one key separator. The alias goes in unescaped, so it must hold no quote or
        // backslash.
        write("wine/user.reg",
              "WINE REGISTRY Version 2\n\n[Software\\\\Literion\\\\Baza Danych] 0\n"
              "\"Alias\"=\"" +
                  alias + "\"\n");
    }
    // Writes a complete alias file with this one section; a second call replaces the first section
    // and does not add to it.
    void mapAlias(const std::string& alias, const std::string& databasePath) const {
        write("config/zestawak/aliases.ini",
              "[" + alias + "]\nDatabase=" + databasePath + "\nCharacterSet=WIN1250\n");
    }

    // Takes the text as it is, so a test can leave out a key, misspell one or name another
    // section.
    void writeAliasFile(const std::string& text) const {
        write("config/zestawak/aliases.ini", text);
    }
    // Must stay the same path that mapAlias() and writeAliasFile() write to: tests build the
    // expected messages from it, and one makes a folder there.
    std::string aliasFilePath() const {
        return (home_.path() / "config" / "zestawak" / "aliases.ini").string();
    }

private:
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = home_.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        QFile file(QString::fromStdString(path.string()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        // Leaves access to the owner alone, which is what the alias file's privacy rule is about;
        // otherwise the mode would depend on the umask of whoever runs the tests.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    test::TempDirectory home_;
};

// Blocks in an event loop of its own while it shows an error, as a modal box does, and sends
// the process SIGTERM from inside that loop.
class SignalledWhileShowingAnError final : public window::MessageDisplay {
public:
    // Not counted: the test using this class expects its one message through showError.
    void showMessage(const QString&, const QString&) override {}
    void showError(const QString&) override {
        ++errors;
        QEventLoop box;
        QTimer guard; // only so that a failure cannot hang the test run
        guard.setSingleShot(true);
        // Ends the loop with 1, so that a timeout can be told from an orderly quit, which ends
        // loops with 0.
        QObject::connect(&guard, &QTimer::timeout, [&box] { box.exit(1); });
        guard.start(30'000);
        // A zero timer fires only once box.exec() handles events, so the signal arrives while the
        // box is blocking and not before it. SIGTERM must already be handled by then, or its
        // default action would end the test process.
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        loopResult = box.exec();
    }
    int errors = 0;
    // Stays -1 if no error was ever shown, a value neither quit (0) nor the guard (1) gives.
    int loopResult = -1;
};

// Qt's list holds hidden top-level widgets too, so only the visible ones are counted; 0 after
// runProgram means that no window was left on the screen.
int visibleTopLevelWindows() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() ? 1 : 0;
    }
    return count;
}

} // namespace

// Qt Test calls the private slots in the order they are declared, so moving one changes what ran
// before it. A slot ending in _data fills the table for the slot of the same name, which then runs
// once for each row.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // QTEST_MAIN creates the application object itself, so the naming is done here, once, before
    // the first test.
    void initTestCase() { zestawak::window::nameApplication(); }

    // First: once any event loop was ended, a new one would return at once and prove nothing.
    void terminationSignalClosesTheStartUpErrorBox() {
        ConfiguredHome home;
        home.setAlias("NIEZNANY_ALIAS");
        SignalledWhileShowingAnError messages;
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        QCOMPARE(exitCode, 0);
        QCOMPARE(messages.errors, 1);
        // 0 shows that the signal ended the box's own loop; 1 would mean that the 30 second guard
        // had to do it.
        QCOMPARE(messages.loopResult, 0);
    }

    void errorWhileCreatingTheWindowIsShownOnceAndEndsWithZero_data() {
        QTest::addColumn<bool>("standardError");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("database error") << true << "Unable to complete network request";
        QTest::newRow("anything else") << false << "";
    }

    void errorWhileCreatingTheWindowIsShownOnceAndEndsWithZero() {
        QFETCH(bool, standardError);
        QFETCH(QString, shownText);
        RecordingMessageDisplay messages;
        // The return type is spelled out because the lambda only throws: without it the compiler
        // would deduce void, which is no window pointer.
        const int exitCode =
            window::runProgram(messages, [standardError]() -> std::unique_ptr<window::TForm1> {
                if (standardError) {
                    throw database::DatabaseError("Unable to complete network request");
                }
                // An int does not derive from std::exception, so only a handler for everything can
                // take it.
                throw 42;
            });
        QCOMPARE(exitCode, 0);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(messages.shown[0].kind, RecordingMessageDisplay::Kind::Error);
        QCOMPARE(messages.shown[0].text, shownText);
    }

    void unknownAliasEndsTheStartWithOneErrorAndNoWindow() {
        ConfiguredHome home;
        home.setAlias("NIEZNANY_ALIAS"); // no alias file section: Firebird gets the bare name
        RecordingMessageDisplay messages;
        QTimer quitIfAWindowOpened; // gone with this test, so it cannot end a later one
        quitIfAWindowOpened.setSingleShot(true);
        connect(&quitIfAWindowOpened, &QTimer::timeout, [] { QApplication::quit(); });
        // Fires only if an event loop runs. A start that fails before that never sees it, while a
        // window opened by mistake is quit at once instead of hanging the test.
        quitIfAWindowOpened.start(0);
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        // A failed start still ends with 0, so the exit code alone proves little; the message and
        // the window count below tell the failure from a normal run.
        QCOMPARE(exitCode, 0);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(messages.shown[0].kind, RecordingMessageDisplay::Kind::Error);
        QVERIFY2(messages.shown[0].text.contains("NIEZNANY_ALIAS"),
                 qPrintable(messages.shown[0].text));
        QCOMPARE(visibleTopLevelWindows(), 0);
    }

    // The error box says in Polish what is wrong with the alias file, and where; a folder in
    // its place too, not in the system's English.
    void damagedAliasFileEndsTheStartWithItsErrorInPolish_data() {
        QTest::addColumn<QString>("content"); // empty: a folder stands in the file's place
        QTest::addColumn<QString>("said");    // after "Plik aliasów PATH"
        QTest::newRow("no Database=")
            << "[TURNIEJE]\nHost=serwer\n"
            << ", sekcja [TURNIEJE]: nie podano Database= (ścieżki pliku bazy danych). Proszę "
               "dopisać w tej sekcji Database=ścieżka pliku bazy.";
        QTest::newRow("a folder") << QString()
                                  << ", nie da się go odczytać (to jest folder, nie plik). Proszę "
                                     "sprawdzić, czy ten plik jest czytelny dla użytkownika.";
    }

    void damagedAliasFileEndsTheStartWithItsErrorInPolish() {
        QFETCH(QString, content);
        QFETCH(QString, said);
        ConfiguredHome home;
        home.setAlias("TURNIEJE");
        if (content.isEmpty()) {
            // Makes a folder named aliases.ini, parents included, so the path exists but cannot be
            // read as a file.
            std::filesystem::create_directories(home.aliasFilePath());
        } else {
            home.writeAliasFile(content.toStdString());
        }
        RecordingMessageDisplay messages;
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        QCOMPARE(exitCode, 0);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        // Compares the whole text, so anything added before or after the expected sentence fails
        // the test too.
        QCOMPARE(messages.shown[0].text,
                 "Plik aliasów " + QString::fromStdString(home.aliasFilePath()) + said);
        QCOMPARE(visibleTopLevelWindows(), 0);
    }

    // The first start: the one error box names the alias file read and the missing section,
    // in Polish, instead of the client library's English.
    void aliasWithoutSectionOrDatabaseSaysWhichAliasFileWasRead_data() {
        QTest::addColumn<bool>("aliasFileExists");
        QTest::addColumn<QString>("read");
        QTest::newRow("no alias file")
            << false << " nie istnieje, więc nie ma w nim sekcji [SCRABBLE].";
        QTest::newRow("no section") << true << " nie ma sekcji [SCRABBLE].";
    }

    void aliasWithoutSectionOrDatabaseSaysWhichAliasFileWasRead() {
        QFETCH(bool, aliasFileExists);
        QFETCH(QString, read);
        ConfiguredHome home;
        home.setAlias("SCRABBLE");
        if (aliasFileExists) {
            // A well-formed file with a section for another alias: it can be read, and only
            // [SCRABBLE] is missing from it.
            home.writeAliasFile("[KLUB]\nDatabase=/a.fdb\n");
        }
        RecordingMessageDisplay messages;
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        QCOMPARE(exitCode, 0);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(messages.shown[0].kind, RecordingMessageDisplay::Kind::Error);
        const QString& text = messages.shown[0].text;
        // Both rows share this beginning and differ in what follows the path: the file does not
        // exist, or it exists without the section.
        QVERIFY2(text.startsWith("Nie znaleziono bazy danych SCRABBLE. Plik aliasów " +
                                 QString::fromStdString(home.aliasFilePath()) + read),
                 qPrintable(text));
        QVERIFY2(text.contains("pliku bazy danych o nazwie „SCRABBLE” też nie ma"),
                 qPrintable(text));
        QVERIFY2(text.contains("Pomoc.html"), qPrintable(text));
        QVERIFY2(!text.contains("I/O error"), qPrintable(text));
        QCOMPARE(visibleTopLevelWindows(), 0);
    }

    // A key the alias file should not have gets no box of its own, only a line in one that the
    // start-up shows anyway.
    void unknownAliasKeyIsOnlyAddedToAnErrorBoxShownAnyway() {
        test::TestDatabase db;
        test::addTwoTournaments(db);
        ConfiguredHome home;
        home.setAlias("TURNIEJE");
        const QString warning = "Uwaga: plik aliasów " +
                                QString::fromStdString(home.aliasFilePath()) +
                                ", sekcja [TURNIEJE]: pominięto nieznany klucz LockTimout (czy "
                                "chodziło o LockTimeout?)";

        // The misspelt key stands in both runs. Here the database exists, so the window opens and
        // the warning must not appear.
        home.writeAliasFile("[TURNIEJE]\nDatabase=" + db.path() + "\nLockTimout=9\n");
        RecordingMessageDisplay opened;
        // Queued before runProgram, but run by its event loop, when the window is already up.
        // Closing the window lets runProgram return.
        QTimer::singleShot(0, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() && widget->objectName() == "Form1") {
                    widget->close();
                }
            }
        });
        QCOMPARE(
            window::runProgram(opened, [&opened] { return window::openConfiguredWindow(opened); }),
            0);
        QVERIFY(opened.shown.empty());

        // No file is created under this name, so the second run fails to open its database and has
        // an error box to carry the warning.
        const std::string missing = db.path() + ".brak";
        home.writeAliasFile("[TURNIEJE]\nDatabase=" + missing + "\nLockTimout=9\n");
        RecordingMessageDisplay failed;
        QCOMPARE(
            window::runProgram(failed, [&failed] { return window::openConfiguredWindow(failed); }),
            0);
        QCOMPARE(failed.shown.size(), std::size_t{1});
        const QString& text = failed.shown[0].text;
        QVERIFY2(text.contains(QString::fromStdString(missing)), qPrintable(text));
        // The warning comes last, set off by an empty line, so the error itself is read first.
        QVERIFY2(text.endsWith("\n\n" + warning), qPrintable(text));
        QCOMPARE(visibleTopLevelWindows(), 0);
    }

    void configuredAliasOpensTheWindowOnItsDatabase() {
        test::TestDatabase db;
        test::addTwoTournaments(db);
        ConfiguredHome home;
        home.setAlias("TURNIEJE");
        home.mapAlias("TURNIEJE", db.path());
        RecordingMessageDisplay messages;
        QString tournamentLine;
        QString roundLine;
        // The labels are read before close(), while the window surely exists; after runProgram
        // returns there is none to ask. The locals captured by reference outlive the call.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() && widget->objectName() == "Form1") {
                    tournamentLine = widget->findChild<QLabel*>("lbTourName")->text();
                    roundLine = widget->findChild<QLabel*>("lbRound")->text();
                    widget->close();
                }
            }
        });
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        QCOMPARE(exitCode, 0);
        QVERIFY(messages.shown.empty());
        QCOMPARE(tournamentLine, "turniej: " + QString::fromStdString(test::kNewestName));
        QCOMPARE(roundLine, QString("runda: 2"));
    }

    // Firebird's client library catches SIGTERM and would otherwise leave the window running.
    void terminationSignalClosesTheWindowAndEndsWithZero() {
        test::TestDatabase db;
        test::addTwoTournaments(db);
        ConfiguredHome home;
        home.setAlias("TURNIEJE");
        home.mapAlias("TURNIEJE", db.path());
        RecordingMessageDisplay messages;
        bool closedByGuard = false;
        QTimer guard; // only so that a failure cannot hang the test run
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&closedByGuard] {
            closedByGuard = true;
            QApplication::quit();
        });
        QTimer::singleShot(0, [&guard] {
            // Started inside the event loop and before the signal, so the 30 seconds do not
            // include the time taken to open the window.
            guard.start(30'000);
            std::raise(SIGTERM);
        });
        const int exitCode = window::runProgram(
            messages, [&messages] { return window::openConfiguredWindow(messages); });
        // Checked apart from the exit code, because the guard's quit() also ends the loop with 0
        // and would look like success.
        QVERIFY(!closedByGuard);
        QCOMPARE(exitCode, 0);
        QVERIFY(messages.shown.empty());
    }
};

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
