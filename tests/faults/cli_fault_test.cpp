// zestawak-cli seed under the same faults, as a separate process reaching the private server
// through the alias file: exit 1 with the reason, nothing written, and the next run seeds.
#include "fault_steps.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zestawak::test {
namespace {

// Runs the seeding command line program as a child process against a private database server and
// checks its exit code, its output and the database contents. The fixture loads a tournament and
// keeps a snapshot; each test then writes the alias file, which must exist before the child
// starts, and opens a manager transaction that blocks the seed. After the failed run the database
// must equal that snapshot. Once the obstacle is gone, a second run must leave the same rows as a
// seeding that nothing disturbed.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliFaultTest : public ::testing::Test {
protected:
    // The snapshot is taken after the tournament is added, so it stands for the pre-seeded round
    // and not for an empty database.
    CliFaultTest() : db(server) {
        addTournament(db);
        before = db.snapshot();
        std::filesystem::create_directories(home.path() / "config" / "zestawak");
        std::filesystem::create_directories(home.path() / "wine"); // no user.reg: alias SCRABBLE
    }

    // ASSERT_TRUE needs a void function, and a failure returns only from this helper, so the
    // calling test continues. The timeout is written in whole seconds: a value of 1 gives
    // LockTimeout=1.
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

    RunningProcess start() const {
        RunningProcess process(
            {.program = ZESTAWAK_CLI,
             .arguments = {"seed", "--system", "halves"},
             .environment = {{"XDG_CONFIG_HOME", (home.path() / "config").string()},
                             {"WINEPREFIX", (home.path() / "wine").string()},
                             {"ISC_USER", std::nullopt},
                             {"ISC_PASSWORD", std::nullopt}}});
        EXPECT_TRUE(process.started());
        return process;
    }

    static CliRun finish(RunningProcess& process) {
        const ProcessResult result = process.finish(std::chrono::seconds(120));
        // EXPECT is used because ASSERT cannot return from a function with a result; the output is
        // still handed back for the caller's checks.
        EXPECT_TRUE(result.finished()) << result.summary;
        return {result.exitCode, QString::fromStdString(result.out),
                QString::fromStdString(result.err)};
    }

    CliRun seedOnce() const {
        RunningProcess process = start();
        return finish(process);
    }

    // Declaration order matters: db is built from server, so server must come first, and it is
    // destroyed after db.
    PrivateServer server;
    TestDatabase db;
    std::string before;
    TempDirectory home{"zestawak-home"};
};

// The length is passed explicitly because a string_view need not end in a null; decoding as UTF-8
// keeps the Polish letters intact for comparison with the program's output.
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

    RunningProcess process = start();
    // Killing the server before this statement is running could hit the program at an earlier
    // stage, where no partial write would be tested.
    waitUntilRunning(db, "UPDATE TOUR_PLAYER SET DDP=DDP-");
    server.kill();
    const CliRun failed = finish(process);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(q(kConnectionLostWords))) << failed.err.toStdString();

    // The snapshot needs a running server, so the restart comes before the comparison.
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
    // Left uncommitted, the 410:380 result keeps game 22 locked yet stays out of the snapshot
    // compared below.
    editing->execute("UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=380 WHERE LGAMEREF=" +
                     std::to_string(kTable2Game));

    const CliRun blocked = seedOnce();
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.err.contains(q(kRowsInUseWords))) << blocked.err.toStdString();
    EXPECT_EQ(db.snapshot(), before);

    // Releases the row; otherwise the retry would meet the same conflict.
    editing->rollback();
    const CliRun retry = seedOnce();
    EXPECT_EQ(retry.exitCode, 0) << retry.err.toStdString();
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

} // namespace
} // namespace zestawak::test

// The process runner's QProcess wants an application object.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // Removes the GoogleTest flags it recognises from argv and lowers argc to match.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
