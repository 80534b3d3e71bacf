#include "process_runner.h"
#include "tournaments.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

// unikaj and stół on a test database, the file of ours under a private configuration folder.
class WishesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home.path() / "config" / "zestawak");
        std::filesystem::create_directories(home.path() / "wine");
        std::ofstream(home.path() / "wine" / "user.reg") << "WINE REGISTRY Version 2\n";
        std::ofstream(home.path() / "config" / "zestawak" / "aliases.ini")
            << "[SCRABBLE]\nDatabase=" << db.path() << "\nCharacterSet=WIN1250\n";
        addTournament(db);
    }

    ProcessResult run(std::vector<std::string> arguments) const {
        return runProcess({.program = ZESTAWAK_CLI,
                           .arguments = std::move(arguments),
                           .environment = {{"XDG_CONFIG_HOME", (home.path() / "config").string()},
                                           {"XDG_STATE_HOME", (home.path() / "state").string()},
                                           {"WINEPREFIX", (home.path() / "wine").string()}}});
    }

    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> found;
        const auto folder = home.path() / "config" / "zestawak" / "wishes";
        if (std::filesystem::exists(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TestDatabase db;
    TempDirectory home{"zestawak-home"};
};

TEST_F(WishesCommandsTest, AvoidListsAreAddedShownAndRemovedInOurFileOnly) {
    const std::string before = db.snapshot();
    ProcessResult added = run({"unikaj", "dodaj", "3", "7", "--name", "Klub Łódź"});
    EXPECT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, "Dodano listę unikania: nr 3, 7 (Klub Łódź).\n");
    added = run({"avoid", "add", "1", "2", "5", "--until-round", "2"});
    EXPECT_EQ(added.exitCode, 0) << added.err;
    const ProcessResult shown = run({"unikaj", "pokaz"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, "Listy unikania turnieju Turniej o Puchar Łodzi:\n"
                         "  1. nr 3, 7 (Klub Łódź)\n"
                         "  2. nr 1, 2, 5, do rundy 2\n");
    ASSERT_EQ(files().size(), 1U);

    EXPECT_EQ(run({"unikaj", "usuń", "--name", "Klub Łódź"}).exitCode, 0);
    const ProcessResult missing = run({"unikaj", "usun", "3", "7"});
    EXPECT_EQ(missing.exitCode, 4) << missing.err;
    EXPECT_EQ(run({"unikaj", "usun", "5", "1", "2"}).exitCode, 0);
    EXPECT_EQ(run({"unikaj", "pokaż"}).out,
              "Turniej Turniej o Puchar Łodzi nie ma list unikania.\n");
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(WishesCommandsTest, FixedTablesAreSetReplacedAndRemoved) {
    EXPECT_EQ(run({"stół", "ustaw", "5", "3"}).exitCode, 0);
    EXPECT_EQ(run({"stol", "ustaw", "5", "1"}).out, "Nr 5 przy stole 1.\n");
    EXPECT_EQ(run({"table", "list"}).out, "Stałe stoły turnieju Turniej o Puchar Łodzi:\n"
                                          "  nr 5 przy stole 1\n");
    EXPECT_EQ(run({"stół", "usuń", "5"}).exitCode, 0);
    EXPECT_EQ(run({"stół", "usuń", "5"}).exitCode, 4);
}

TEST_F(WishesCommandsTest, WrongRequestsAreSaidAndChangeNothing) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {{"unikaj", "dodaj", "3", "9"}, 1, "numerze startowym 9"},
        {{"unikaj", "dodaj", "3"}, 2, "co najmniej dwa różne numery"},
        {{"unikaj", "dodaj", "3", "3"}, 2, "co najmniej dwa różne numery"},
        {{"unikaj", "dodaj", "3", "x"}, 2, "'x' nie jest numerem"},
        {{"unikaj", "zrob"}, 2, "nieznane 'zrob'"},
        {{"unikaj"}, 2, "trzeba podać, co zrobić"},
        {{"unikaj", "usuń"}, 2, "numery startowe listy albo --name"},
        {{"stół", "ustaw", "5"}, 2, "numer startowy i stół"},
        {{"stół", "ustaw", "12", "1"}, 1, "numerze startowym 12"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[1] << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
    EXPECT_TRUE(files().empty());
}

TEST_F(WishesCommandsTest, DamagedFileIsSaidWithItsLineAndLeftAsItIs) {
    ASSERT_EQ(run({"stół", "ustaw", "5", "1"}).exitCode, 0);
    ASSERT_EQ(files().size(), 1U);
    std::ofstream(files().front(), std::ios::app) << "avoid 3\n";
    const ProcessResult result = run({"unikaj", "dodaj", "3", "7"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("jest uszkodzony (wiersz 5: lista unikania potrzebuje"),
              std::string::npos)
        << result.err;
}

TEST_F(WishesCommandsTest, FileOfAVanishedTournamentIsSaidAndUnused) {
    ASSERT_EQ(run({"stół", "ustaw", "5", "1"}).exitCode, 0);
    ASSERT_EQ(files().size(), 1U);
    const auto orphan =
        files().front().parent_path() / (files().front().stem().string().substr(0, 17) + "99.txt");
    std::filesystem::copy_file(files().front(), orphan);
    const ProcessResult result = run({"stół", "pokaż"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.err.find("dotyczy turnieju, którego nie ma już w bazie danych"),
              std::string::npos)
        << result.err;
}

} // namespace
} // namespace zestawak::test
