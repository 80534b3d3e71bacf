// zestawak-cli seed under the same faults, as a separate process reaching the private server
// through the alias file: exit 1 with the reason, nothing written, and the next run seeds.
#include "fault_steps.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zestawak::test {
namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliFaultTest : public ::testing::Test {
protected:
    CliFaultTest() : db(server) {
        addTournament(db);
        before = db.snapshot();
        std::filesystem::create_directories(home.path() / "config" / "zestawak");
        std::filesystem::create_directories(home.path() / "wine"); // no user.reg: alias SCRABBLE
    }

    void writeAliasFile(std::chrono::seconds lockTimeout) const {
        const auto path = home.path() / "config" / "zestawak" / "aliases.ini";
        const std::string text = "[SCRABBLE]\nDatabase=" + db.path() +
                                 "\nHost=127.0.0.1\nPort=" + server.port() +
                                 "\nUser=SYSDBA\nPassword=" + db.credentials().password +
                                 "\nLockTimeout=" + std::to_string(lockTimeout.count()) + "\n";
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        ::chmod(path.c_str(), 0600);
    }

    void start(QProcess& process) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME",
                           QString::fromStdString((home.path() / "config").string()));
        environment.insert("WINEPREFIX", QString::fromStdString((home.path() / "wine").string()));
        environment.remove("ISC_USER");
        environment.remove("ISC_PASSWORD");
        process.setProcessEnvironment(environment);
        process.start(ZESTAWAK_CLI, {"seed", "--system", "halves"});
        ASSERT_TRUE(process.waitForStarted());
    }

    static CliRun finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    CliRun seedOnce() const {
        QProcess process;
        start(process);
        return finish(process);
    }

    PrivateServer server;
    TestDatabase db;
    std::string before;
    TempDirectory home{"zestawak-home"};
};

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TEST_F(CliFaultTest, ServerKilledWhileTheSeedWritesExits1AndTheRunAfterARestartSeeds) {
    writeAliasFile(std::chrono::seconds(120)); // only the server's death ends the wait
    // The manager holds the pre-seeded bye player's row, so the seed stops at taking the
    // credit back, after it has locked the round's games and flagged the round.
    database::Connection manager = db.connect();
    manager.open();
    std::optional<database::Transaction> editing = manager.startTransaction();
    editing->execute("UPDATE TOUR_PLAYER SET NGRY=NGRY WHERE LTOURPLAYERREF=" +
                     std::to_string(kPreseededByePlayer));

    QProcess process;
    start(process);
    waitUntilRunning(db, "UPDATE TOUR_PLAYER SET DDP=DDP-");
    server.kill();
    const CliRun failed = finish(process);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(q(kConnectionLostWords))) << failed.err.toStdString();

    server.restart();
    EXPECT_EQ(db.snapshot(), before);
    const CliRun retry = seedOnce();
    EXPECT_EQ(retry.exitCode, 0) << retry.err.toStdString();
    EXPECT_TRUE(retry.out.contains("Rozstawienie utworzone")) << retry.out.toStdString();
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

TEST_F(CliFaultTest, RowsHeldByTheManagerExit1NamingTheConflictAfterTheAliasLockTimeout) {
    writeAliasFile(std::chrono::seconds(1));
    database::Connection manager = db.connect();
    manager.open();
    std::optional<database::Transaction> editing = manager.startTransaction();
    editing->execute("UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=380 WHERE LGAMEREF=" +
                     std::to_string(kTable2Game));

    const CliRun blocked = seedOnce();
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.err.contains(q(kRowsInUseWords))) << blocked.err.toStdString();
    EXPECT_EQ(db.snapshot(), before);

    editing->rollback();
    const CliRun retry = seedOnce();
    EXPECT_EQ(retry.exitCode, 0) << retry.err.toStdString();
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

} // namespace
} // namespace zestawak::test

// QProcess wants an application object.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
