// No wait without a bound: opening a connection gives up after the alias's ConnectTimeout with
// words that name the server, and SIGTERM or SIGINT ends either program while it is stuck in a
// database call that never returns. The programs run as their own processes; each bound is
// checked only to have ended the wait well before a generous limit, never for its speed.
#include "database/connection.h"
#include "database/database_error.h"
#include "fault_steps.h"
#include "process_runner.h"
#include "silent_port.h"
#include "temp_directory.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace zestawak::test {
namespace {

constexpr int kGenerousMs = 20'000;

std::string connectionError(const std::string& host, const std::string& port) {
    database::Connection connection(
        {"/nowhere/turniej.fdb", host, port, "WIN1250"},
        [] {
            return database::Credentials{"SYSDBA", "x"};
        },
        database::ConnectionOptions{.lockTimeout = std::chrono::seconds(5),
                                    .connectTimeout = std::chrono::seconds(1)});
    try {
        connection.open();
    } catch (const database::DatabaseError& error) {
        return error.what();
    }
    return "opened";
}

struct SilentCase {
    const char* name;
    SilentPort::Kind kind;
    std::string_view words; // what the referee is told
};
void PrintTo(const SilentCase& c, std::ostream* out) {
    *out << c.name;
}

class SilentServerTest : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentServerTest, OpeningGivesUpAfterTheConnectTimeoutNamingTheServer) {
    const SilentPort silent(GetParam().kind);
    const std::string error = connectionError(silent.host(), silent.port());
    EXPECT_NE(error.find(std::string(GetParam().words)), std::string::npos) << error;
    EXPECT_NE(error.find("127.0.0.1 (port " + silent.port() + ")"), std::string::npos) << error;
    EXPECT_NE(error.find("w ciągu 1 s (ConnectTimeout"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Silent, SilentServerTest,
    ::testing::Values(SilentCase{"ServerNeverAnswers", SilentPort::Kind::TakesAndNeverAnswers,
                                 "przyjął połączenie, ale nie odpowiedział"},
                      SilentCase{"HostNeverAnswers", SilentPort::Kind::NeverTakes,
                                 "komputer 127.0.0.1"}),
    [](const ::testing::TestParamInfo<SilentCase>& tested) { return tested.param.name; });

// The alias SCRABBLE's section, pointing at a server.
std::string aliasSection(const std::string& database, const std::string& host,
                         const std::string& port, const std::string& settings) {
    return "[SCRABBLE]\nDatabase=" + database + "\nHost=" + host + "\nPort=" + port +
           "\nUser=SYSDBA\n" + settings;
}

std::string silentAlias(const SilentPort& silent, int connectTimeoutSeconds) {
    return aliasSection("/nowhere/turniej.fdb", silent.host(), silent.port(),
                        "ConnectTimeout=" + std::to_string(connectTimeoutSeconds) + "\n");
}

// A program of ours as its own process, with an alias file of its own.
class Program {
public:
    explicit Program(const std::string& aliasFile) {
        const auto folder = home_.path() / "config" / "zestawak";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(home_.path() / "wine"); // no user.reg: SCRABBLE
        QFile file(QString::fromStdString((folder / "aliases.ini").string()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aliasFile.data(), static_cast<qint64>(aliasFile.size()));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    void start(const char* program, std::vector<std::string> arguments,
               std::map<std::string, std::optional<std::string>> environment = {}) {
        environment.insert({{"XDG_CONFIG_HOME", (home_.path() / "config").string()},
                            {"WINEPREFIX", (home_.path() / "wine").string()},
                            {"QT_QPA_PLATFORM", "offscreen"},
                            {"ISC_USER", std::nullopt},
                            {"ISC_PASSWORD", std::nullopt}});
        process_.emplace(ProcessRequest{.program = program,
                                        .arguments = std::move(arguments),
                                        .environment = std::move(environment)});
        ASSERT_TRUE(process_->started());
    }

    void signal(int number) const { process_->signal(number); }

    // Whether it ended before the generous limit (then killed, so no test run hangs).
    bool ended() {
        result_ = process_->finish(std::chrono::milliseconds(kGenerousMs));
        return result_.finished();
    }
    int exitCode() const { return result_.exitCode; }
    QString standardError() const { return QString::fromStdString(result_.err); }

private:
    TempDirectory home_{"zestawak-home"};
    std::optional<RunningProcess> process_;
    ProcessResult result_;
};

TEST(SilentServerCli, TournamentsExits1WithinTheConnectTimeoutNamingTheServer) {
    const SilentPort silent(SilentPort::Kind::TakesAndNeverAnswers);
    Program cli(silentAlias(silent, 2));
    cli.start(ZESTAWAK_CLI, {"tournaments"});
    ASSERT_TRUE(cli.ended());
    EXPECT_EQ(cli.exitCode(), 1);
    const QString error = cli.standardError();
    EXPECT_TRUE(error.contains(QString::fromStdString("127.0.0.1 (port " + silent.port() + ")")))
        << error.toStdString();
    EXPECT_TRUE(error.contains("nie odpowiedział w ciągu 2 s")) << error.toStdString();
}

struct StuckCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    int signal;
    int exitCode;
};
void PrintTo(const StuckCase& c, std::ostream* out) {
    *out << c.name;
}

class StuckProgramTest : public ::testing::TestWithParam<StuckCase> {};

// The server takes the connection and never answers; only the signal can end the wait.
TEST_P(StuckProgramTest, SignalEndsItWithItsExitCode) {
    const StuckCase& c = GetParam();
    const SilentPort silent(SilentPort::Kind::TakesAndNeverAnswers);
    Program program(silentAlias(silent, 3600));
    program.start(c.program, c.arguments);
    ASSERT_TRUE(silent.waitForConnections(1, kGenerousMs)); // now inside the attach
    program.signal(c.signal);
    ASSERT_TRUE(program.ended()) << "still running " << kGenerousMs << " ms after the signal";
    EXPECT_EQ(program.exitCode(), c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Stuck, StuckProgramTest,
    ::testing::Values(StuckCase{"CliOnSigterm", ZESTAWAK_CLI, {"tournaments"}, SIGTERM, 1},
                      StuckCase{
                          "CliOnSigint", ZESTAWAK_CLI, {"seed", "--system", "halves"}, SIGINT, 1},
                      StuckCase{"WindowOnSigterm", ZESTAWAK_WINDOW, {}, SIGTERM, 0},
                      StuckCase{"WindowOnSigint", ZESTAWAK_WINDOW, {}, SIGINT, 0}),
    [](const ::testing::TestParamInfo<StuckCase>& tested) { return tested.param.name; });

// A seed waiting for a row the manager holds, the lock timeout long: the signal ends it with 1,
// saying so, and nothing is written. Firebird's client library, left to itself, would shut its
// engine down under the waiting command (which was seen to crash it now and then).
TEST(InterruptedCli, SeedWaitingForAHeldRowEndsWith1SayingSoAndWritesNothing) {
    PrivateServer server;
    TestDatabase db(server);
    addTournament(db);
    const std::string before = db.snapshot();
    database::Connection manager = db.connect();
    manager.open();
    std::optional<database::Transaction> editing = manager.startTransaction();
    editing->execute("UPDATE TOUR_PLAYER SET NGRY=NGRY WHERE LTOURPLAYERREF=" +
                     std::to_string(kPreseededByePlayer));

    Program cli(aliasSection(db.path(), server.host(), server.port(),
                             "Password=" + db.credentials().password + "\nLockTimeout=3600\n"));
    cli.start(ZESTAWAK_CLI, {"seed", "--system", "halves"});
    waitUntilRunning(db, "UPDATE TOUR_PLAYER SET DDP=DDP-");
    cli.signal(SIGTERM);
    ASSERT_TRUE(cli.ended());
    EXPECT_EQ(cli.exitCode(), 1);
    const QString error = cli.standardError();
    EXPECT_TRUE(error.contains("od żądania zakończenia")) << error.toStdString();
    editing->rollback();
    EXPECT_EQ(db.snapshot(), before);
}

// Only the database waits were said before: an input that never ends was blamed on a database.
TEST(InterruptedCli, PairReadingAnInputThatNeverEndsSaysItWasReadingTheInput) {
    RunningProcess pair(ProcessRequest{.program = ZESTAWAK_CLI,
                                       .arguments = {"pair", "--system", "swiss", "-"},
                                       .inputEnds = false});
    ASSERT_TRUE(pair.started());
    for (int tries = 0; tries < 2000 && !pair.readingStandardInput(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(pair.readingStandardInput());
    pair.signal(SIGTERM);
    const ProcessResult result = pair.finish(std::chrono::milliseconds(kGenerousMs));
    ASSERT_TRUE(result.finished()) << result.summary;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("czyta dane ze standardowego wejścia"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("bazę danych"), std::string::npos) << result.err;
}

// An embedded engine's lock folder of the test's own, with another process holding it as an
// engine stuck while it maps its shared files does (its init lock, fb_init): every embedded
// attach through that folder waits for it, whatever the database.
class HeldLockFolder {
public:
    HeldLockFolder() {
        std::filesystem::create_directories(lock());
        std::filesystem::create_directories(folder_.path() / "tmp");
        hold();
    }

    std::map<std::string, std::optional<std::string>> environment() const {
        return {{"FIREBIRD_LOCK", lock().string()},
                {"FIREBIRD_TMP", (folder_.path() / "tmp").string()}};
    }
    std::string lockPath() const { return lock().string(); }
    void release() { holder_.reset(); }

private:
    std::filesystem::path lock() const { return folder_.path() / "lock"; }

    void hold() {
        const std::string init = (lock() / "fb_init").string();
        holder_.emplace(ProcessRequest{
            .program = "flock", .arguments = {"--exclusive", "--no-fork", init, "sleep", "3600"}});
        ASSERT_TRUE(holder_->started());
        for (int tries = 0; tries < 500; ++tries) {
            const int fd = ::open(init.c_str(), O_RDONLY | O_CLOEXEC);
            const bool held =
                fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (fd >= 0) {
                ::close(fd); // also lets go of a lock taken before the holder got it
            }
            if (held) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the holder never took " << init;
    }

    TempDirectory folder_{"zestawak-firebird"};
    std::optional<RunningProcess> holder_;
};

std::string embeddedAlias(const std::string& database, int connectTimeoutSeconds) {
    return "[SCRABBLE]\nDatabase=" + database +
           "\nUser=SYSDBA\nConnectTimeout=" + std::to_string(connectTimeoutSeconds) + "\n";
}

// Waited for ever before, whatever ConnectTimeout said: only a signal ended it.
TEST(HeldLockFolderCli, SeedExits1WithinTheConnectTimeoutNamingTheFolderAndWritesNothing) {
    TestDatabase db;
    addTournament(db);
    const std::string before = db.snapshot();
    HeldLockFolder folder;
    for (int attempt = 0; attempt < 2; ++attempt) { // a later command waits the same bound
        Program cli(embeddedAlias(db.path(), 1));
        cli.start(ZESTAWAK_CLI, {"seed", "--system", "halves"}, folder.environment());
        ASSERT_TRUE(cli.ended()) << "still waiting " << kGenerousMs << " ms on";
        EXPECT_EQ(cli.exitCode(), 1);
        const std::string error = cli.standardError().toStdString();
        EXPECT_NE(error.find(folder.lockPath()), std::string::npos) << error;
        EXPECT_NE(error.find("FIREBIRD_LOCK"), std::string::npos) << error;
        EXPECT_NE(error.find("w ciągu 1 s (ConnectTimeout"), std::string::npos) << error;
        EXPECT_NE(error.find("inny proces"), std::string::npos) << error;
        EXPECT_EQ(db.snapshot(), before);
    }

    folder.release();
    Program cli(embeddedAlias(db.path(), 1));
    cli.start(ZESTAWAK_CLI, {"seed", "--system", "halves"}, folder.environment());
    ASSERT_TRUE(cli.ended());
    EXPECT_EQ(cli.exitCode(), 0) << cli.standardError().toStdString();
    EXPECT_EQ(db.snapshot(), undisturbedSeeding());
}

} // namespace
} // namespace zestawak::test

// The process runner's QProcess wants an application object.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
