// The round window's connection check: the button's report, from the alias file to the latest
// round, with nothing written; and a database of another schema named at start-up.
#include "../window/recording_message_display.h"
#include "private_server.h"
#include "round_window/round_window.h"
#include "settings/diagnosis.h"
#include "settings/messages.h"
#include "store/player_names.h"
#include "temp_directory.h"
#include "test_database.h"
#include "tournaments.h"
#include "window/main_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

using namespace zestawak;

namespace {

// A round window on the database, its connection check reading the alias file and user.reg
// of `home` (pointed at by XDG_CONFIG_HOME and WINEPREFIX), as the program's own does.
std::unique_ptr<round_window::RoundWindow>
windowOn(const test::TestDatabase& db, const test::TempDirectory& home,
         std::optional<store::PlayerNameSource> playerNames = std::nullopt) {
    // The folders have to exist before the two files are opened below, since an ofstream makes no
    // directories of its own.
    const std::filesystem::path config = home.path() / "config" / "zestawak";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(home.path() / "wine");
    // Each unnamed stream is closed at the end of its own statement, so both files are complete on
    // disk before the permissions are changed or the window reads them.
    std::ofstream(home.path() / "wine" / "user.reg") << "WINE REGISTRY Version 2\n";
    // The alias names the same database that `connect` opens below, so the check that goes through
    // the alias file and the window's own reads meet one and the same schema.
    std::ofstream(config / "aliases.ini") << "[SCRABBLE]\nDatabase=" << db.path() << "\n";
    // Replaces whatever mode the umask gave the new file: the owner reads and writes it, and
    // nobody else has access.
    std::filesystem::permissions(config / "aliases.ini", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
    // diagnoseConnection() takes no arguments, so the environment is how the check finds this
    // home. The variables hold for the whole process and stay set after the test; the next call of
    // windowOn() overwrites them with its own home.
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(QString::fromStdString((home.path() / "config").string())));
    qputenv("WINEPREFIX",
            QFile::encodeName(QString::fromStdString((home.path() / "wine").string())));
    // `connect` keeps a reference to `db`, and the check reads the files of `home` each time the
    // button is pressed. Both must therefore outlive the window, which is why the tests declare
    // them before it.
    auto window = std::make_unique<round_window::RoundWindow>(
        round_window::Workplace{
            .settings = {},
            .connect = [&db] { return db.connect(); },
            .playerNames = std::move(playerNames),
            .aliasFile = QStringLiteral("aliases.ini"),
            .journalPath = QString::fromStdString((home.path() / "journal.json").string()),
            .aliasLookup = {},
            .checkConnection =
                [] { return settings::diagnosisReport(settings::diagnoseConnection()); }},
        [](const QString&) { return true; });
    // The callers start waiting only after this function has returned, so they count on the first
    // read ending later, from the event loop, and not within show().
    window->show();
    return window;
}

// Call this right after the step that starts an action. The spy counts only signals sent after it
// was made, so with nothing under way it would wait the full 60 seconds and then fail.
void waitIdle(round_window::RoundWindow& window) {
    QSignalSpy ended(&window, &round_window::RoundWindow::actionEnded);
    // By default a failed QVERIFY2 returns from this helper alone: the failure is recorded, but
    // the calling test goes on with its next line.
    QVERIFY2(ended.wait(60000), "the window's action did not end");
}

QString statusOf(const round_window::RoundWindow& window) {
    return window.findChild<QPlainTextEdit*>("status")->toPlainText();
}

} // namespace

// Each test makes a database, a home and a window of its own, so none depends on what another left
// behind. The one thing they share is the environment, which windowOn() sets afresh.
class RoundWindowConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void theButtonReportsEveryStepAndWritesNothing() {
        test::TestDatabase db;
        test::addFivePlayerRound(db);
        test::TempDirectory home("zestawak-home");
        auto window = windowOn(db, home);
        waitIdle(*window);
        // Taken once the first read has ended, so that a difference found at the end could come
        // only from the check itself.
        const std::string before = db.snapshot();
        auto* check = window->findChild<QPushButton*>("checkConnection");
        QVERIFY(check != nullptr);
        QVERIFY(check->isVisible());
        // By its letter, which no other control of the window shares (Alt+P is Połówkowy's).
        QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
        waitIdle(*window);
        const QString report = statusOf(*window);
        QVERIFY2(report.startsWith(QString::fromUtf8(settings::kAllStepsOkMessage)),
                 qPrintable(report));
        // Step 8 comes after the schema's step 7, the one the next test sees fail, so this line
        // shows that the check went past the schema to the tournaments.
        QVERIFY2(report.contains(QStringLiteral("8. Turnieje: OK")), qPrintable(report));
        QCOMPARE(db.snapshot(), before);
    }

    void aDatabaseOfAnotherSchemaIsNamedAtStartUp() {
        test::TestDatabase db;
        test::addFivePlayerRound(db);
        // Dropped before the window is made, so its very first read meets the missing column.
        db.execute("ALTER TABLE TOUR_PLAYER DROP NROZNICAMP");
        test::TempDirectory home("zestawak-home");
        auto window = windowOn(db, home);
        waitIdle(*window);
        // A start-up error is shown whole in place of the tabs.
        const QString said = window->findChild<QLabel*>("failure")->text();
        // The message has to name both the table and the column, which is what tells this schema
        // from the expected one.
        QVERIFY2(said.contains(QStringLiteral("tabela TOUR_PLAYER nie ma kolumny NROZNICAMP")),
                 qPrintable(said));
        // The button then stops at the schema's step.
        QTest::mouseClick(window->findChild<QPushButton*>("checkConnection"), Qt::LeftButton);
        waitIdle(*window);
        // The check opens the database through the alias file, not through the window's `connect`,
        // and finds the same missing column there.
        QVERIFY2(statusOf(*window).contains(QStringLiteral("7. Schemat bazy: BŁĄD")),
                 qPrintable(statusOf(*window)));
    }

    // A names key the database does not fit leaves only the names out, said once a run.
    void aNamesKeyThatDoesNotFitLeavesOnlyTheNamesOutSaidOnce() {
        test::TestDatabase db;
        test::addFivePlayerRound(db);
        test::TempDirectory home("zestawak-home");
        // The key parses, but the test database has no such column in TOUR_PLAYER, so the misfit
        // shows only once the database is read.
        auto window = windowOn(db, home, store::parsePlayerNameSource("SNAZWISKO"));
        waitIdle(*window);
        const QString said = statusOf(*window);
        QVERIFY2(said.contains(QStringLiteral("tabela TOUR_PLAYER nie ma kolumny SNAZWISKO")),
                 qPrintable(said));
        QVERIFY2(window->findChild<QPushButton*>("write") != nullptr, "no write button");
        // F5 starts a second read in the same window, with the same names key. The status it
        // leaves must no longer mention the column.
        QTest::keyClick(window.get(), Qt::Key_F5);
        waitIdle(*window);
        QVERIFY2(!statusOf(*window).contains(QStringLiteral("SNAZWISKO")),
                 qPrintable(statusOf(*window)));
    }

    // Servers set up as older servers log in, the wire plain: both windows seed.
    void bothWindowsSeedOnAServerSetUpTheOldWay_data() {
        // The rows carry the enumerator as an int, a type QFETCH knows without registration; the
        // test casts it back when it sets up the server.
        QTest::addColumn<int>("wireCrypt");
        QTest::newRow("LegacyAuthEnabled") << static_cast<int>(test::WireCrypt::Enabled);
        QTest::newRow("LegacyAuthDisabled") << static_cast<int>(test::WireCrypt::Disabled);
    }
    void bothWindowsSeedOnAServerSetUpTheOldWay() {
        QFETCH(int, wireCrypt);
        // Declared before the database that lives on it, so it is destroyed after the database and
        // the windows that use it.
        test::PrivateServer server(
            {test::ServerLogin::LegacyAuth, static_cast<test::WireCrypt>(wireCrypt)});
        test::TestDatabase db(server);
        test::addFivePlayerRound(db);
        {
            // The inner block destroys the form, and with it the connection it was given, before
            // the round window opens on the same database.
            test::RecordingMessageDisplay messages;
            window::TForm1 form(settings::Settings{}, db.connect(), messages);
            form.show();
            QTest::mouseClick(form.findChild<QPushButton*>("btSeed"), Qt::LeftButton);
            // The form seeds within the click, so its message can be read at once; the round
            // window below works in the background and needs waitIdle().
            QCOMPARE(messages.shown.size(), std::size_t{1});
            QCOMPARE(messages.shown[0].text, QStringLiteral("Rozstawienie utworzone"));
        }
        test::TempDirectory home("zestawak-home");
        auto window = windowOn(db, home);
        waitIdle(*window);
        // The first tab whose pairing can be written: a system's preview.
        auto* tabs = window->findChild<QTabWidget*>("tabs");
        auto* write = window->findChild<QPushButton*>("write");
        // Stops at the first tab that enables the button. If no tab does, the loop ends on the
        // last one and the check after it fails.
        for (int tab = 0; tab < tabs->count() && !write->isEnabled(); ++tab) {
            tabs->setCurrentIndex(tab);
        }
        QVERIFY(write->isEnabled());
        // The confirmation passed by windowOn() answers yes, so no message box opens and the write
        // starts straight from the click.
        QTest::mouseClick(write, Qt::LeftButton);
        waitIdle(*window);
        QVERIFY2(statusOf(*window).contains(QStringLiteral("Rozstawienie utworzone")),
                 qPrintable(statusOf(*window)));
    }
};

// The class with Q_OBJECT is declared in this .cpp and not in a header, so the .moc file has to be
// included here, after the class.
QTEST_MAIN(RoundWindowConnectionTest)
#include "round_window_connection_test.moc"
