// Planted cases, each once: what --output names is never harmed (the database file, a FIFO, a
// link, a device, a socket, a folder, another program's file, the engine's lock folder), and
// hostile outside values come back through the one guard for echoed text. Run through the
// built zestawak-cli on an embedded database; every node is made in the test's own folder.
#include "process_runner.h"
#include "program_home.h"
#include "temp_directory.h"
#include "tournaments.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace zestawak::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// No byte below 0x20 but the line ends, no DEL, no C1 control (C2 80 to C2 9F).
std::string controlIn(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
            return "byte " + std::to_string(byte) + " at " + std::to_string(i);
        }
    }
    return {};
}

class PlantedCases : public ::testing::Test {
protected:
    void SetUp() override {
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() + "\n");
        programHome.writeEmptyRegistry();
        addFivePlayerRound(db);
    }

    ProcessResult run(std::vector<std::string> arguments) const {
        ProcessRequest request =
            requestIn(programHome, ZESTAWAK_CLI, std::move(arguments), std::chrono::seconds(60));
        request.workingDirectory = home.path();
        ProcessResult result = runProcess(request);
        EXPECT_TRUE(result.finished()) << result.summary;
        return result;
    }

    TestDatabase db;
    TempDirectory home{"zestawak-planted"};
    ProgramHome programHome = ProgramHome::under(home.path());
};

// What is planted at the --output path before the seeding.
enum class Planted {
    DatabaseFile,
    DatabaseLink,
    Fifo,
    SymbolicLink,
    Device,
    Socket,
    Folder,
    ForeignFile,
    EngineLockFolder
};
struct OutputCase {
    const char* name;
    Planted planted;
    const char* said; // in the usage error
};
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class OutputNeverHarms : public PlantedCases, public ::testing::WithParamInterface<OutputCase> {
protected:
    // The path to give --output, with the node planted there; empty: the case cannot run here.
    fs::path plant(Planted planted) {
        const fs::path folder = home.path() / "out";
        fs::create_directories(folder);
        switch (planted) {
        case Planted::DatabaseFile:
            return db.path();
        case Planted::DatabaseLink: // the same file under a name the command writes
            fs::create_hard_link(db.path(), folder / "kopia.txt");
            return folder / "kopia.txt";
        case Planted::Fifo:
            EXPECT_EQ(::mkfifo((folder / "potok.txt").c_str(), 0600), 0);
            return folder / "potok.txt";
        case Planted::SymbolicLink:
            std::ofstream(folder / "cel.txt") << "kept";
            fs::create_symlink(folder / "cel.txt", folder / "link.txt");
            return folder / "link.txt";
        case Planted::Device:
            if (::geteuid() != 0) {
                return {};
            }
            EXPECT_EQ(::mknod((folder / "null.txt").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
            return folder / "null.txt";
        case Planted::Socket: {
            EXPECT_EQ(::mknod((folder / "gniazdo.txt").c_str(), S_IFSOCK | 0600, 0), 0);
            return folder / "gniazdo.txt";
        }
        case Planted::Folder:
            fs::create_directories(folder / "folder.txt");
            return folder / "folder.txt";
        case Planted::ForeignFile:
            std::ofstream(folder / "notatki.odt") << "kept";
            return folder / "notatki.odt";
        case Planted::EngineLockFolder: { // the test preset's own, which the program inherits
            const char* lock = std::getenv("FIREBIRD_LOCK");
            if (lock == nullptr || *lock == 0) {
                return {};
            }
            fs::create_directories(lock);
            return fs::path(lock) / "runda.txt";
        }
        }
        return {};
    }
};

TEST_P(OutputNeverHarms, IsAUsageErrorBeforeAnythingIsSeeded) {
    const fs::path path = plant(GetParam().planted);
    if (path.empty()) {
        GTEST_SKIP() << (GetParam().planted == Planted::Device
                             ? "a device node can be made only as root; this run is not root"
                             : "FIREBIRD_LOCK is not set (the test presets set it)");
    }
    const std::string before = db.snapshot();
    const auto type = fs::symlink_status(path).type();
    const std::string content =
        fs::is_regular_file(fs::symlink_status(path)) ? contentOf(path) : "";

    const ProcessResult result = run({"seed", "--system", "dubov", "--output", path.string()});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find(GetParam().said), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(db.snapshot(), before); // nothing seeded, and the database still opens
    EXPECT_EQ(fs::symlink_status(path).type(), type);
    const bool database =
        GetParam().planted == Planted::DatabaseFile || GetParam().planted == Planted::DatabaseLink;
    if (type == fs::file_type::regular && !database) { // the engine rewrites its own file's header
        EXPECT_EQ(contentOf(path), content);
    }
    if (GetParam().planted == Planted::SymbolicLink) {
        EXPECT_EQ(contentOf(home.path() / "out" / "cel.txt"), "kept");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Planted, OutputNeverHarms, ::testing::Values(
    OutputCase{"DatabaseFile", Planted::DatabaseFile, "nie kończy się na .txt, .csv, .html, .htm, .json"},
    OutputCase{"DatabaseUnderAnotherName", Planted::DatabaseLink, "to plik bazy danych turnieju"},
    OutputCase{"Fifo", Planted::Fifo, "to nie jest zwykły plik"},
    OutputCase{"SymbolicLink", Planted::SymbolicLink, "to dowiązanie symboliczne"},
    OutputCase{"DeviceNode", Planted::Device, "to nie jest zwykły plik"},
    OutputCase{"Socket", Planted::Socket, "to nie jest zwykły plik"},
    OutputCase{"Folder", Planted::Folder, "to jest folder, nie plik"},
    OutputCase{"ForeignSuffix", Planted::ForeignFile, "może należeć do innego programu"},
    OutputCase{"EngineLockFolder", Planted::EngineLockFolder, "w którym pracuje silnik bazy danych"}),
    [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// The check's protocol is refused in the database file's place as the seeding's table is.
TEST_F(PlantedCases, TheChecksProtocolNeverReplacesTheDatabaseFile) {
    const fs::path link = home.path() / "protokol.html";
    fs::create_hard_link(db.path(), link);
    const std::string before = db.snapshot();
    const ProcessResult result = run({"check", "--format", "html", "--output", link.string()});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("to plik bazy danych turnieju"), std::string::npos) << result.err;
    EXPECT_EQ(db.snapshot(), before);
}

// The refusal keeps the database whole; a file the command may write is written, the seeding
// committed.
TEST_F(PlantedCases, AnOutputFileItMayWriteIsWrittenAndTheSeedingStands) {
    const std::string before = db.snapshot();
    const fs::path file = home.path() / "runda.txt";
    std::ofstream(file) << "stara";
    const ProcessResult result = run({"seed", "--system", "dubov", "--output", file.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(contentOf(file), "stara");
    EXPECT_NE(db.snapshot(), before);
    EXPECT_EQ(run({"show"}).exitCode, 0);
}

// Hostile values (NUL cannot be an argument; the rest can) come back cleaned and cut.
TEST_F(PlantedCases, HostileArgumentsAreEchoedCleanedAndCut) {
    const std::string hostile = "a\a\x1b[31m\r\x7f\xc2\x9b" + std::string(100'000, 'x');
    const std::vector<std::vector<std::string>> runs = {
        {hostile},
        {"--" + hostile},
        {"help", "seed", hostile},
        {"seed", "--" + hostile},
        {"seed", "--system", hostile},
        {"seed", "--system", "swiss", "--bye", hostile},
        {"seed", "--system", "swiss", "--output", "/brak/" + hostile},
        {"show", "--format", hostile},
        {"show", "--tournament", hostile},
        {"show", "--tournament", "--", hostile},
        {"tournaments", "--tournament", hostile},
    };
    for (const auto& arguments : runs) {
        const ProcessResult result = run(arguments);
        EXPECT_NE(result.exitCode, 0) << arguments.front();
        EXPECT_EQ(controlIn(result.err), "")
            << arguments.front() << ": " << result.err.substr(0, 300);
        EXPECT_LT(result.err.size(), 2000u) << arguments.front();
    }
}

// Tournament names the manager let in (its code page has no C1 controls), in every list a
// refusal prints.
TEST_F(PlantedCases, HostileTournamentNamesAreEchoedCleaned) {
    const std::vector<std::string> names = {"Turniej\aBell", "Turniej\x1b[2JEsc", "Turniej\rCr",
                                            "Turniej\x7f"
                                            "Del"};
    TournamentTable table;
    std::int32_t ref = 50;
    for (const std::string& name : names) {
        table.tournament = {ref++, name, "2024-01-01"};
        add(db, table);
    }
    for (const char* selector : {"nie-ma-takiego", "Tu", "Turniej\a"}) {
        const ProcessResult result = run({"show", "--tournament", selector});
        EXPECT_NE(result.exitCode, 0) << selector;
        EXPECT_EQ(controlIn(result.err), "") << selector << ": " << result.err;
        EXPECT_NE(result.err.find("Turniej"), std::string::npos) << result.err;
    }
    const ProcessResult listed = run({"tournaments"});
    EXPECT_EQ(controlIn(listed.out), "") << listed.out;
}

} // namespace
} // namespace zestawak::test
