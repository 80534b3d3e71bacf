/*
 * Runs the zestawak-cli program as a child process and checks its exit code, its two output
 * streams and what it leaves in a test database. A temporary home folder holds the alias file that
 * leads the program to that database; a case fills the database, then runs one or more commands on
 * it. Runs within a case share the database and the state folder with the seeding journal, so undo
 * depends on which seedings came before it. Snapshots of the database taken around a command show
 * whether it changed anything. The last case logs in to a private server instead.
 */
#include "round_fixture.h"
#include "store/refusal.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace zestawak::test {
namespace {

// What one run left behind. The cases here meet exit code 0 for success, 1 for an error, 3 when no
// pairing was found and 4 for a refused command.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// zestawak-cli with its configuration, state and registry folders under `home`.
CliRun runCli(const TempDirectory& home, const std::string& arguments) {
    // popen pipes stdout alone, so stderr goes through a file, which also keeps the two streams
    // apart for the checks.
    const auto errFile = home.path() / "stderr.txt";
    // Assignments in front of the program name set the variables for this child alone and leave
    // the test process's environment as it is. The paths are single-quoted for the shell, while
    // the arguments stay bare so that the shell splits them into words; a value with spaces has to
    // bring its own quotes.
    const std::string command = "XDG_CONFIG_HOME='" + (home.path() / "config").string() +
                                "' XDG_STATE_HOME='" + (home.path() / "state").string() +
                                "' WINEPREFIX='" + (home.path() / "wine").string() + "' '" +
                                ZESTAWAK_CLI + "' " + arguments + " 2>'" + errFile.string() + "'";
    CliRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t count = 0;
    // Reading to the end of the stream drains the pipe, so a child with a lot of output cannot
    // block on a full pipe while pclose waits for it.
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, count);
    }
    // pclose waits for the child to end, so stderr.txt is complete by the time it is read below.
    const int status = ::pclose(pipe);
    // The wait status is not the exit code itself, so it has to be unpacked. A child killed by a
    // signal has no exit code and is reported as -1, which no expected code equals.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    result.err = text.str();
    return result;
}

// zestawak-cli on a test database reached through an alias file, with no registry (so the
// default alias and bye settings apply).
class CliCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ofstream creates a file but not its folders, so both folders must exist before the
        // writes below.
        std::filesystem::create_directories(home.path() / "config" / "zestawak");
        // A registry without the manager's keys: the defaults, and nothing to warn about.
        std::filesystem::create_directories(home.path() / "wine");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a command reads it. The alias file below relies on the same thing.
        std::ofstream(home.path() / "wine" / "user.reg") << "WINE REGISTRY Version 2\n";
        std::ofstream(home.path() / "config" / "zestawak" / "aliases.ini")
            << "[SCRABBLE]\nDatabase=" << db.path() << "\nCharacterSet=WIN1250\n";
    }

    CliRun run(const std::string& arguments) const { return runCli(home, arguments); }

    TestDatabase db;
    TempDirectory home{"zestawak-home"};
};

TEST_F(CliCommandsTest, TournamentsListsPositionsNewestFirstWithTheCurrentHeader) {
    // This tournament gets the lower reference and the earlier date, so it must be listed second
    // although it is added first. Positions count from 0, and the star marks the tournament whose
    // header is printed below the list.
    db.add(TournamentRow{1, "Puchar Wiosny w Gdańsku", "2024-03-01"});
    addFivePlayerRound(db);
    const CliRun result = run("tournaments");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "* 0  Turniej\n  1  Puchar Wiosny w Gdańsku\n\nturniej: Turniej\nrunda: 2\n");
}

TEST_F(CliCommandsTest, DryRunPairsAndWritesNothingThenSeedWrites) {
    addFivePlayerRound(db);
    const std::string before = db.snapshot();
    const CliRun dry = run("seed --system danish --dry-run --json");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test;
    // a failure prints the whole output.
    EXPECT_EQ(dry.out.rfind("{\"system\": \"danish\", \"pairing\": [", 0), 0u) << dry.out;
    // With --json the sentence for people goes to stderr, which leaves stdout to the JSON.
    EXPECT_EQ(dry.err, "Rozstawienie znalezione; nic nie zapisano\n");
    EXPECT_EQ(db.snapshot(), before);

    const CliRun seeded = run("seed --system danish");
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_EQ(seeded.out.rfind("Rozstawienie systemem Duńczyk:\n", 0), 0u) << seeded.out;
    // The hint about undo is printed when the seeding could be journalled; the case with an
    // unwritable journal expects the same ending without it.
    EXPECT_TRUE(seeded.out.ends_with("\nRozstawienie utworzone\nCofnięcie: zestawak-cli undo\n"))
        << seeded.out;
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(CliCommandsTest, UndoTakesBackEachSeedingPrintingTheRestoredPairing) {
    addFivePlayerRound(db);
    const std::string preseeding = db.snapshot();
    // ASSERT rather than EXPECT, because the undo steps below need both seedings in the journal.
    // The snapshot between the two is the state that the first undo must bring back.
    ASSERT_EQ(run("seed --system halves").exitCode, 0);
    const std::string byHalves = db.snapshot();
    ASSERT_EQ(run("seed --system danish").exitCode, 0);

    // The newest seeding is offered first, hence danish. The real undo that follows also proves
    // that the dry run consumed no journal entry: otherwise it would go straight back past the
    // halves seeding.
    const CliRun dry = run("undo --dry-run --json");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out.rfind("{\"dryRun\":true,", 0), 0u) << dry.out;
    EXPECT_NE(dry.out.find("\"system\":\"danish\""), std::string::npos) << dry.out;
    EXPECT_NE(dry.err.find("Nic nie zmieniono."), std::string::npos) << dry.err;

    const CliRun first = run("undo");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out.rfind("Rozstawienie rundy po cofnięciu:\n", 0), 0u) << first.out;
    EXPECT_NE(first.out.find("\nCofnięto rozstawienie rundy zapisane "), std::string::npos)
        << first.out;
    EXPECT_EQ(db.snapshot(), byHalves);

    EXPECT_EQ(run("undo").exitCode, 0);
    EXPECT_EQ(db.snapshot(), preseeding);
    // Both seedings are taken back by now, so a third undo finds nothing and is refused, with the
    // database left at its starting state.
    const CliRun none = run("undo");
    EXPECT_EQ(none.exitCode, 4);
    EXPECT_EQ(none.err, "W dzienniku nie ma rozstawienia tego turnieju, które można cofnąć.\n");
    EXPECT_EQ(db.snapshot(), preseeding);
}

TEST_F(CliCommandsTest, UndoRefusesWhenAResultWasEnteredAndChangesNothing) {
    addFivePlayerRound(db);
    ASSERT_EQ(run("seed --system halves").exitCode, 0);
    // Game 4 is the game at table 1. A score typed in after the seeding means the row no longer
    // holds what the seeding wrote, and undoing would lose the result. The refusal names the
    // table, the column and the value found there.
    db.execute("UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=370 WHERE LGAMEREF=4");
    const std::string withResult = db.snapshot();
    const CliRun refused = run("undo");
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("GAME, stół 1"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("NSCOREPLAYER2 jest 370"), std::string::npos) << refused.err;
    EXPECT_EQ(db.snapshot(), withResult);
}

TEST_F(CliCommandsTest, SeedWhoseJournalCannotBeWrittenSeedsAndWarnsItCannotBeUndone) {
    addFivePlayerRound(db);
    // A plain file takes the place of the state folder, so no folder or journal can be created
    // beneath it, whatever the permissions of the user running the test.
    std::ofstream(home.path() / "state") << "a file where the state folder should be";
    const CliRun seeded = run("seed --system halves");
    // A missing journal costs the undo but not the seeding: the exit code stays 0, the round is
    // written, and the trouble is told as a warning on stderr.
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_TRUE(seeded.out.ends_with("\nRozstawienie utworzone\n")) << seeded.out;
    EXPECT_EQ(seeded.err.rfind("Uwaga: Dziennik rozstawień ", 0), 0u) << seeded.err;
    EXPECT_TRUE(seeded.err.ends_with(
        "\nTego rozstawienia nie da się cofnąć poleceniem zestawak-cli undo.\n"))
        << seeded.err;
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(CliCommandsTest, RefusedRoundPrintsTheMessageAndExits4) {
    addFivePlayerRound(db);
    // One score is enough to make the round count as started. Export writes nothing to the
    // database, yet it is refused with the same message as the seeding.
    db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=4");
    const std::string before = db.snapshot();
    for (const char* command : {"seed --system swiss", "export"}) {
        const CliRun result = run(command);
        EXPECT_EQ(result.exitCode, 4) << command;
        EXPECT_EQ(result.err, std::string(store::kRoundNotReadyMessage) + "\n") << command;
    }
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CliCommandsTest, NoPairingExits3AndWritesNothing) {
    // Four players who have all met: the Swiss system finds no pairing without a rematch.
    db.add(TournamentRow{12, "Turniej", "2024-05-01"});
    for (std::int32_t ref = 1; ref <= 4; ++ref) {
        db.add(PlayerRow{.ref = ref, .tournament = 12, .startNr = ref, .rank = 100.0 - ref});
    }
    // Each row is one round, read as two games: the first row gives 1-2 and 3-4, the second 1-3
    // and 2-4, the third 1-4 and 2-3. Together these are all six pairs that four players can form.
    const std::int32_t meetings[3][4] = {{1, 2, 3, 4}, {1, 3, 2, 4}, {1, 4, 2, 3}};
    std::int32_t game = 1;
    for (std::int32_t round = 0; round < 3; ++round) {
        db.add(RoundRow{100 + round, 12, round + 1});
        db.add(
            GameRow{game++, 12, 100 + round, 1, meetings[round][0], meetings[round][1], 400, 300});
        db.add(
            GameRow{game++, 12, 100 + round, 2, meetings[round][2], meetings[round][3], 400, 300});
    }
    // Round 4 has its two game rows with scores of 0:0, so it is ready for seeding and the failure
    // can come only from the search for a pairing. The running number gives these games the
    // references 7 and 8.
    db.add(RoundRow{103, 12, 4});
    db.add(GameRow{game++, 12, 103, 1, 1, 2, 0, 0});
    db.add(GameRow{game++, 12, 103, 2, 3, 4, 0, 0});
    const std::string before = db.snapshot();
    const CliRun result = run("seed --system swiss");
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_EQ(result.err, "Nie udało się znaleźć rozstawienia wskazanym systemem\n");
    EXPECT_EQ(db.snapshot(), before);
}

// Five players: 601 has met 602, 603 and 604; 605 (no bye yet, lowest placed) sits out by the
// rule, which leaves 601 without an opponent. Round 4 is pre-seeded with 605's bye credited.
TournamentTable unpairableForTheRulesBye() {
    // Six games between real players leave four pairs that have not met: 601-605, 602-603, 602-604
    // and 603-604. With 605 sitting out, 601 has nobody left. With 602 sitting out instead,
    // 601-605 and 603-604 fill the round, and a bye for 603 or 604 works the same way. A game
    // against player 0 is a bye, and changing any opponent here can change which byes help.
    return {.tournament = {13, "Turniej", "2024-06-01"},
            .rounds = {{61, 1}, {62, 2}, {63, 3}, {64, 4}},
            //  ref start rank  DDP  NMP  NROZNICAMP NGRY
            .players = {{601, 1, 150, 3, 1200, 300, 3},
                        {602, 2, 140, 2, 1100, 100, 3},
                        {603, 3, 130, 1.5, 1000, 0, 3},
                        {604, 4, 120, 1, 900, -100, 3},
                        {605, 5, 110, 0.5, 600, -300, 3}},
            .games = {{1, 61, 1, 601, 603, 400, 300},
                      {2, 61, 2, 604, 605, 400, 300},
                      {3, 61, 3, 602, 0, 300},
                      {4, 62, 1, 601, 602, 400, 300},
                      {5, 62, 2, 603, 605, 400, 300},
                      {6, 62, 3, 604, 0, 300},
                      {7, 63, 1, 601, 604, 400, 300},
                      {8, 63, 2, 602, 605, 400, 300},
                      {9, 63, 3, 603, 0, 300},
                      {10, 64, 1, 601, 602},
                      {11, 64, 2, 603, 604},
                      {12, 64, 3, 605, 0, 300}}};
}

TEST_F(CliCommandsTest, TheByeTheExplanationOffersPairsTheRound) {
    add(db, unpairableForTheRulesBye());
    const std::string before = db.snapshot();
    const CliRun explained = run("seed --system swiss --dry-run --json");
    ASSERT_EQ(explained.exitCode, 3) << explained.err;
    EXPECT_NE(explained.out.find("\"byePlayerRef\": 605,"), std::string::npos) << explained.out;
    EXPECT_NE(explained.out.find("\"closedGroups\": [[601]"), std::string::npos) << explained.out;
    std::smatch offered;
    // The pattern wants an object holding nothing but the bye player, so it passes over the rule's
    // own choice, which is followed by a comma, and finds an offered alternative. The group
    // captures the last digit of the reference.
    ASSERT_TRUE(
        std::regex_search(explained.out, offered, std::regex(R"(\{"byePlayerRef": 60(\d)\})")))
        << explained.out;
    const std::string startNr = offered[1]; // 60N has start number N

    const CliRun text = run("seed --system swiss --dry-run");
    EXPECT_EQ(text.exitCode, 3);
    EXPECT_NE(text.out.find("zestawak-cli seed --system swiss --bye " + startNr + " --dry-run"),
              std::string::npos)
        << text.out;

    // Feeding the offered start number back must turn exit code 3 into 0, with that same player
    // paired against 0.
    const CliRun paired = run("seed --system swiss --dry-run --json --bye " + startNr);
    ASSERT_EQ(paired.exitCode, 0) << paired.err;
    EXPECT_NE(paired.out.find("\"player1Ref\": 60" + startNr + ", \"player2Ref\": 0}"),
              std::string::npos)
        << paired.out;
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CliCommandsTest, AByeOutsideTheActivePlayersIsRefused) {
    add(db, unpairableForTheRulesBye());
    const std::string before = db.snapshot();
    // The start numbers in this table run from 1 to 5, so 9 belongs to nobody. This counts as a
    // wrong argument, exit code 1, and not as a failed search.
    const CliRun result = run("seed --system danish --bye 9");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Nie można dać pauzy: gracz o numerze startowym 9 nie jest aktywnym "
                          "graczem tego turnieju. Proszę podać numer startowy aktywnego gracza.\n");
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CliCommandsTest, ExportPrintsTheRoundWithTheByeCreditTakenBack) {
    addFivePlayerRound(db);
    const CliRun result = run("export --tournament 0");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The database holds 0.5 and 660 for player 504, with the pre-seeded bye already credited.
    // Taking back 0.5 and 300 gives the 0 and 360 printed here.
    EXPECT_NE(result.out.find("{\"tourPlayerRef\": 504, \"startNr\": 4, \"rank\": 120, "
                              "\"bigPoints\": 0, \"smallPoints\": 360"),
              std::string::npos)
        << result.out;
}

TEST_F(CliCommandsTest, DatabaseErrorExits1WithTheServersText) {
    // Opening the stream truncates the file from SetUp, so the alias now leads to a path where no
    // database exists.
    std::ofstream(home.path() / "config" / "zestawak" / "aliases.ini")
        << "[SCRABBLE]\nDatabase=" << db.path() << ".missing\n";
    const CliRun result = run("seed --system halves");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
}

TEST_F(CliCommandsTest, PositionPastTheLastTournamentIsAnError) {
    addFivePlayerRound(db);
    const CliRun result = run("seed --system halves --tournament 3");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("nie ma turnieju na pozycji 3"), std::string::npos) << result.err;
}

TEST(CliOnServer, LoginThroughTheAliasFileAndAWrongPasswordRefused) {
    PrivateServer server;
    TestDatabase db(server);
    addFivePlayerRound(db);
    TempDirectory home("zestawak-home");
    const auto aliases = home.path() / "config" / "zestawak" / "aliases.ini";
    std::filesystem::create_directories(aliases.parent_path());
    const auto run = [&](const std::string& password) {
        // Each call replaces the whole file, so the two runs differ in nothing but the password.
        std::ofstream(aliases) << "[SCRABBLE]\nDatabase=" << db.path()
                               << "\nHost=127.0.0.1\nPort=" << server.port()
                               << "\nUser=SYSDBA\nPassword=" << password << "\n";
        // The file holds a password, so it is cut down to its owner before the program opens it.
        std::filesystem::permissions(aliases, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write);
        return runCli(home, "tournaments");
    };
    const CliRun right = run(server.credentials().password);
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_NE(right.out.find("turniej: Turniej"), std::string::npos) << right.out;

    const CliRun wrong = run("wrong-password-1618");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("Your user name and password are not defined"), std::string::npos)
        << wrong.err;
    // Joining both streams checks in one search that the rejected password is echoed in neither.
    EXPECT_EQ((wrong.out + wrong.err).find("wrong-password-1618"), std::string::npos);
}

} // namespace
} // namespace zestawak::test
