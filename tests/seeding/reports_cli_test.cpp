// What zestawak-cli reports, run as the referee runs it: a committed undo, texts from the
// database.
#include "temp_directory.h"
#include "test_database.h"
#include "tournaments.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// zestawak-cli on a database reached through an alias file, with folders of its own.
class CliOnDatabase {
public:
    explicit CliOnDatabase(const TestDatabase& db, const std::string& aliasLines = {}) {
        std::filesystem::create_directories(home_.path() / "config" / "zestawak");
        std::filesystem::create_directories(home_.path() / "wine");
        std::ofstream(home_.path() / "wine" / "user.reg") << "WINE REGISTRY Version 2\n";
        std::ofstream(home_.path() / "config" / "zestawak" / "aliases.ini")
            << "[SCRABBLE]\nDatabase=" << db.path() << "\nCharacterSet=WIN1250\n"
            << aliasLines;
    }

    CliRun run(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const auto folder = [&](const char* name) {
            return QString::fromStdString((home_.path() / name).string());
        };
        environment.insert("XDG_CONFIG_HOME", folder("config"));
        environment.insert("XDG_STATE_HOME", folder("state"));
        environment.insert("WINEPREFIX", folder("wine"));
        process.setProcessEnvironment(environment);
        process.start(ZESTAWAK_CLI, arguments);
        process.waitForFinished(120'000);
        return CliRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                      process.readAllStandardOutput().toStdString(),
                      process.readAllStandardError().toStdString()};
    }

private:
    TempDirectory home_{"zestawak-home"};
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Once the undo has committed, the database takes no more attachments (another program has the
// embedded file open, or a second undo runs): the undo is done all the same, and says so,
// printing the round it restored with the players' names and points.
TEST(UndoReport, ACommittedUndoIsReportedAsDoneThoughTheDatabaseCannotBeOpenedAgain) {
    TestDatabase db;
    addTournament(db);
    const std::string preseeding = db.snapshot();
    const CliOnDatabase cli(db);
    ASSERT_EQ(cli.run({"seed", "--system", "halves"}).exitCode, 0);
    // Refuses the tool's attachments (WIN1250, where the test's own are UTF8) once the round's
    // seeded mark is gone, as the undo leaves it.
    db.execute("CREATE EXCEPTION FILE_HELD 'the file is held by another program'");
    db.execute("CREATE TRIGGER HELD_AFTER_UNDO ON CONNECT AS BEGIN "
               "IF ((SELECT A.MON$CHARACTER_SET_ID FROM MON$ATTACHMENTS A "
               "     WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION) = "
               "    (SELECT C.RDB$CHARACTER_SET_ID FROM RDB$CHARACTER_SETS C "
               "     WHERE C.RDB$CHARACTER_SET_NAME = 'WIN1250') AND "
               "NOT EXISTS (SELECT 1 FROM ROUND WHERE BSYSTEM = 1)) THEN EXCEPTION FILE_HELD; END");

    const CliRun undone = cli.run({"undo"});
    EXPECT_EQ(undone.exitCode, 0) << undone.err;
    EXPECT_TRUE(contains(undone.out, "Rozstawienie rundy po cofnięciu:\n")) << undone.out;
    EXPECT_TRUE(contains(undone.out, "\nCofnięto rozstawienie rundy zapisane ")) << undone.out;
    EXPECT_TRUE(contains(undone.out, "Połówkowy")) << undone.out;
    EXPECT_FALSE(contains(undone.err, "błąd bazy danych")) << undone.err;

    // The held file shows: the next command cannot open it.
    EXPECT_EQ(cli.run({"show"}).exitCode, 1);
    db.execute("DROP TRIGGER HELD_AFTER_UNDO");
    db.execute("DROP EXCEPTION FILE_HELD");
    EXPECT_EQ(db.snapshot(), preseeding);
    const CliRun again = cli.run({"undo"});
    EXPECT_EQ(again.exitCode, 4) << again.err; // nothing more to take back
}

// Names and the tournament's name holding NUL, ESC (a terminal's colour sequence), DEL and line
// breaks come out with U+FFFD in place of each control character, in every layout but JSON.
TEST(DisplayedTexts, ControlCharactersFromTheDatabaseAreReplacedInEveryLayout) {
    TestDatabase db;
    addFivePlayerRound(db);
    db.execute("ALTER TABLE TOUR_PLAYER ADD SNAZWISKO VARCHAR(60)");
    db.execute(std::vector<std::string>{
        "UPDATE TOUR_PLAYER SET SNAZWISKO='Nowak' || ASCII_CHAR(27) || '[31mCzerwony' "
        "WHERE LTOURPLAYERREF=501",
        "UPDATE TOUR_PLAYER SET SNAZWISKO='Ko' || ASCII_CHAR(0) || 'niec' || ASCII_CHAR(127) "
        "WHERE LTOURPLAYERREF=502",
        "UPDATE TOURNAMENT SET SOPIS='Puchar' || ASCII_CHAR(7) || ASCII_CHAR(27) || ']0;x'"});
    const CliOnDatabase cli(db, "PlayerName=SNAZWISKO\n");
    const std::string replaced = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
    for (const char* format : {"text", "csv", "html"}) {
        SCOPED_TRACE(format);
        const CliRun shown = cli.run({"show", "--format", format});
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_TRUE(contains(shown.out, "Nowak" + replaced + "[31mCzerwony")) << shown.out;
        EXPECT_TRUE(contains(shown.out, "Ko" + replaced + "niec" + replaced)) << shown.out;
        for (const char control : {'\0', '\x1B', '\x7F', '\x07'}) {
            EXPECT_FALSE(contains(shown.out, std::string(1, control))) << int(control);
        }
    }
    EXPECT_TRUE(contains(cli.run({"show"}).out, "Puchar" + replaced + replaced + "]0;x"));
    const CliRun listed = cli.run({"tournaments"});
    EXPECT_TRUE(contains(listed.out, "Puchar" + replaced + replaced + "]0;x")) << listed.out;
    EXPECT_FALSE(contains(listed.out, "\x1B")) << listed.out;
}

} // namespace
} // namespace zestawak::test

// QProcess wants an application object.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
