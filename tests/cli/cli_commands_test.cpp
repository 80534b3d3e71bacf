/*
 * Runs the built zestawak-cli as a child process against test databases and checks its exit code,
 * its two output streams and what it left in the database. The fixture ties a database to a home
 * folder through an alias file; a test then fills in rows, takes a snapshot, runs commands and
 * compares the snapshot again. Runs that share a home folder also share the journal of seedings,
 * so the order of seed and undo commands inside a test matters. The later suites start their own
 * server to check logins, or drop a column to check how a damaged schema is reported. Across the
 * tests, exit code 1 stands for an error, 2 for options that do not go together, 3 for no pairing
 * found and 4 for a refusal.
 */
#include "private_server.h"
#include "process_runner.h"
#include "program_home.h"
#include "store/refusal.h"
#include "tournaments.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>

namespace zestawak::test {
namespace {

// zestawak-cli with its configuration, state and registry folders under `home`.
ProcessResult runCli(const TempDirectory& home, std::vector<std::string> arguments) {
    // The state folder lies under `home`, so a later call with the same folder sees what an
    // earlier one recorded; that is how undo finds the seeding of a previous run.
    return runProcess(
        requestIn(ProgramHome::under(home.path()), ZESTAWAK_CLI, std::move(arguments)));
}

// zestawak-cli on a test database reached through an alias file, with no registry (so the
// default alias and bye settings apply).
class CliCommandsTest : public ::testing::Test {
protected:
    // The tests here pass no alias name, so the section must be called SCRABBLE, the name the
    // command looks up by default.
    void SetUp() override {
        const ProgramHome programHome = ProgramHome::under(home.path());
        programHome.writeEmptyRegistry();
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() +
                                   "\nCharacterSet=WIN1250\n");
    }

    ProcessResult run(std::vector<std::string> arguments) const {
        return runCli(home, std::move(arguments));
    }

    // GoogleTest builds a new fixture object for each test, so no rows or journal entries carry
    // over. Both members exist before SetUp runs, which needs the path of each.
    TestDatabase db;
    TempDirectory home{"zestawak-home"};
};

TEST_F(CliCommandsTest, TournamentsListsPositionsNewestFirstWithTheCurrentHeader) {
    // Added first, yet expected at position 1: the list does not follow the order of insertion.
    // Position 0 carries the star, and the header below the list describes that tournament.
    db.add(TournamentRow{1, "Puchar Wiosny w Gdańsku", "2024-03-01"});
    addFivePlayerRound(db);
    const ProcessResult result = run({"tournaments"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The whole output is compared, so the blank line and the column spacing are part of what is
    // checked.
    EXPECT_EQ(result.out,
              "* 0  Turniej\n  1  Puchar Wiosny w Gdańsku\n\nturniej: Turniej\nrunda: 2\n");
}

TEST_F(CliCommandsTest, DryRunPairsAndWritesNothingThenSeedWrites) {
    addFivePlayerRound(db);
    const std::string before = db.snapshot();
    const ProcessResult dry = run({"seed", "--system", "danish", "--dry-run", "--json"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with
    // this text". The same idiom is used throughout the tests below.
    EXPECT_EQ(dry.out.rfind("{\"system\": \"danish\", \"pairing\": [", 0), 0u) << dry.out;
    // With --json the closing sentence goes to stderr, which leaves stdout to the JSON; without it
    // the sentence ends stdout, as the --why test relies on.
    EXPECT_EQ(dry.err, "Rozstawienie znalezione; nic nie zapisano\n");
    EXPECT_EQ(db.snapshot(), before);

    // Starts from the same rows as the dry run, since the snapshot above has just shown them
    // unchanged.
    const ProcessResult seeded = run({"seed", "--system", "danish"});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_EQ(seeded.out.rfind("Rozstawienie systemem Duńczyk:\n", 0), 0u) << seeded.out;
    EXPECT_TRUE(seeded.out.ends_with("\nRozstawienie utworzone\nCofnięcie: zestawak-cli undo\n"))
        << seeded.out;
    // The check reads the database itself, not the command's report: seeding must have set the
    // flag of the round to 1.
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(CliCommandsTest, WhyFollowsTheTableOfADryRunAndOnlyWithTextOrJson) {
    addFivePlayerRound(db);
    const std::string before = db.snapshot();
    const ProcessResult plain = run({"seed", "--system", "swiss", "--dry-run"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::string kLast = "Rozstawienie znalezione; nic nie zapisano\n";
    // Has to stop the test on failure: the subtraction below is unsigned and would wrap around if
    // the output were shorter than kLast.
    ASSERT_TRUE(plain.out.ends_with(kLast)) << plain.out;
    const std::string table = plain.out.substr(0, plain.out.size() - kLast.size());

    const ProcessResult why = run({"seed", "--system", "swiss", "--dry-run", "--why"});
    EXPECT_EQ(why.exitCode, 0) << why.err;
    // The same table, then the reasons, then the same last line.
    EXPECT_EQ(why.out.rfind(table + "\nDlaczego te pary \u2014 system Szwajcar\n\nStół 1: ", 0), 0U)
        << why.out;
    // Five players leave one without an opponent, so the reasons must include a bye besides the
    // tables. The line break before "Pauza: " ties that entry to the start of a line.
    for (const char* said : {"Szuka pary: ", "Para: ", "Zaczyna ", "\nPauza: "}) {
        EXPECT_NE(why.out.find(said), std::string::npos) << said << '\n' << why.out;
    }
    EXPECT_TRUE(why.out.ends_with(kLast)) << why.out;

    const ProcessResult json = run({"seed", "--system", "swiss", "--dry-run", "--why", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\n\"why\": {\"tables\": [\n  {\"tableNr\": 1, \"seeker\": "),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"bye\": {\"player\": "), std::string::npos) << json.out;

    // The combination is turned down as a whole: exit code 2 and nothing on stdout, rather than a
    // CSV table without its reasons.
    const ProcessResult csv =
        run({"seed", "--system", "swiss", "--dry-run", "--why", "--format", "csv"});
    EXPECT_EQ(csv.exitCode, 2) << csv.err;
    EXPECT_EQ(csv.out, "");
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CliCommandsTest, UndoTakesBackEachSeedingPrintingTheRestoredPairing) {
    addFivePlayerRound(db);
    const std::string preseeding = db.snapshot();
    ASSERT_EQ(run({"seed", "--system", "halves"}).exitCode, 0);
    // Taken between the two seedings, because undo works backwards: the first undo must bring back
    // this state and the second the one before any seeding.
    const std::string byHalves = db.snapshot();
    ASSERT_EQ(run({"seed", "--system", "danish"}).exitCode, 0);

    // The preview must name the danish seeding, the later of the two, and must not use up its
    // journal entry: the real undo that follows still has to take back that same seeding.
    const ProcessResult dry = run({"undo", "--dry-run", "--json"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out.rfind("{\"dryRun\":true,", 0), 0u) << dry.out;
    EXPECT_NE(dry.out.find("\"system\":\"danish\""), std::string::npos) << dry.out;
    EXPECT_NE(dry.err.find("Nic nie zmieniono."), std::string::npos) << dry.err;

    const ProcessResult first = run({"undo"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out.rfind("Rozstawienie rundy po cofnięciu:\n", 0), 0u) << first.out;
    EXPECT_NE(first.out.find("\nCofnięto rozstawienie rundy zapisane "), std::string::npos)
        << first.out;
    EXPECT_EQ(db.snapshot(), byHalves);

    EXPECT_EQ(run({"undo"}).exitCode, 0);
    EXPECT_EQ(db.snapshot(), preseeding);
    // Two seedings were made and two undone, so the journal has nothing left to offer; this is a
    // refusal (4), not an error (1), and the pairing stays as it was.
    const ProcessResult none = run({"undo"});
    EXPECT_EQ(none.exitCode, 4);
    EXPECT_EQ(none.err, "Turniej „Turniej”, runda 2:\n"
                        "W dzienniku nie ma rozstawienia tego turnieju, które można cofnąć.\n");
    EXPECT_EQ(db.snapshot(), preseeding);
}

TEST_F(CliCommandsTest, UndoRefusesWhenAResultWasEnteredAndChangesNothing) {
    addFivePlayerRound(db);
    ASSERT_EQ(run({"seed", "--system", "halves"}).exitCode, 0);
    // Enters a result after the seeding, so the game no longer matches what seed left behind.
    // Undoing now would lose a played game.
    db.execute("UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=370 WHERE LGAMEREF=4");
    // Taken after the result is entered, so the comparison at the end would also catch an undo
    // that wiped the scores.
    const std::string withResult = db.snapshot();
    const ProcessResult refused = run({"undo"});
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_EQ(refused.out, "");
    // The message has to lead the referee to the spot: the table, the number of the board and the
    // value found there.
    EXPECT_NE(refused.err.find("GAME, stół 1"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("NSCOREPLAYER2 jest 370"), std::string::npos) << refused.err;
    EXPECT_EQ(db.snapshot(), withResult);
}

TEST_F(CliCommandsTest, SeedWhoseJournalCannotBeWrittenSeedsAndWarnsItCannotBeUndone) {
    addFivePlayerRound(db);
    // A plain file in place of the folder makes the journal impossible to write whatever rights
    // the user running the tests has; taking away permissions would not stop root.
    std::ofstream(home.path() / "state") << "a file where the state folder should be";
    const ProcessResult seeded = run({"seed", "--system", "halves"});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    // The output must end here, without the "Cofnięcie:" line a journaled seeding prints, because
    // there is nothing to undo from.
    EXPECT_TRUE(seeded.out.ends_with("\nRozstawienie utworzone\n")) << seeded.out;
    EXPECT_EQ(seeded.err.rfind("Uwaga: Dziennik rozstawień ", 0), 0u) << seeded.err;
    EXPECT_TRUE(seeded.err.ends_with(
        "\nTego rozstawienia nie da się cofnąć poleceniem zestawak-cli undo.\n"))
        << seeded.err;
    // A failed journal does not hold back the seeding: the round is flagged in the database just
    // as after an ordinary seed.
    EXPECT_EQ(db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(CliCommandsTest, RefusedRoundPrintsTheMessageAndExits4) {
    addFivePlayerRound(db);
    // A single score in one game is enough for the round to be refused.
    db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=4");
    const std::string before = db.snapshot();
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"seed", "--system", "swiss"}, {"export"}}) {
        const ProcessResult result = run(command);
        EXPECT_EQ(result.exitCode, 4) << testing::PrintToString(command);
        // seed names the round it refuses; export's output is for a program.
        const std::string about = command.front() == "seed" ? "Turniej „Turniej”, runda 2:\n" : "";
        // Compared with the constant of the store, so a change of wording there needs no change
        // here, while both commands are held to the same text.
        EXPECT_EQ(result.err, about + std::string(store::kRoundNotReadyMessage) + "\n")
            << testing::PrintToString(command);
    }
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CliCommandsTest, NoPairingExits3AndWritesNothing) {
    // Four players who have all met: the Swiss system finds no pairing without a rematch.
    db.add(TournamentRow{12, "Turniej", "2024-05-01"});
    for (std::int32_t ref = 1; ref <= 4; ++ref) {
        // The ranks come out as 99, 98, 97 and 96, so the order by rank is the same as the order
        // by start number.
        db.add(PlayerRow{.ref = ref, .tournament = 12, .startNr = ref, .rank = 100.0 - ref});
    }
    // Each row is one round, read as two pairs: {1, 3, 2, 4} is 1-3 and 2-4. Four players form
    // 4*3/2 = 6 pairs and three rounds of two games use up all six, so any fourth round must
    // repeat one.
    const std::int32_t meetings[3][4] = {{1, 2, 3, 4}, {1, 3, 2, 4}, {1, 4, 2, 3}};
    std::int32_t game = 1;
    // Makes rounds 100 to 102, numbered 1 to 3, with games 1 to 6; the first player of each pair
    // wins 400:300.
    for (std::int32_t round = 0; round < 3; ++round) {
        db.add(RoundRow{100 + round, 12, round + 1});
        db.add(
            GameRow{game++, 12, 100 + round, 1, meetings[round][0], meetings[round][1], 400, 300});
        db.add(
            GameRow{game++, 12, 100 + round, 2, meetings[round][2], meetings[round][3], 400, 300});
    }
    // The round to be seeded already holds games, both at 0:0: unplayed, so the command gets past
    // the refusal for a round with results and really searches for a pairing.
    db.add(RoundRow{103, 12, 4});
    db.add(GameRow{game++, 12, 103, 1, 1, 2, 0, 0});
    db.add(GameRow{game++, 12, 103, 2, 3, 4, 0, 0});
    const std::string before = db.snapshot();
    const ProcessResult result = run({"seed", "--system", "swiss"});
    // 3 keeps "searched and found nothing" apart from 4, where the round is refused before any
    // search.
    EXPECT_EQ(result.exitCode, 3) << result.err;
    // The explanation says it once, after the round it is about; nothing more on stderr.
    EXPECT_EQ(
        result.out.rfind("Turniej „Turniej”, runda 4:\n"
                         "Nie udało się znaleźć rozstawienia wskazanym systemem (Szwajcar).\n",
                         0),
        0u)
        << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(db.snapshot(), before);
}

// Five players: 601 has met 602, 603 and 604; 605 (no bye yet, lowest placed) sits out by the
// rule, which leaves 601 without an opponent. Round 4 is pre-seeded with 605's bye credited.
TournamentTable unpairableForTheRulesBye() {
    // A game lists its ref, round, table, two players and scores; 0 as the second player marks a
    // bye. 601 has met 603, 602 and 604 in rounds 1 to 3, so with 605 sitting out nobody is left
    // for 601. If 602 sits out instead, 601-605 and 603-604 are both new pairs, and the same works
    // for 603 or 604. A bye for 601 does not help, since 605 has met the other three. Changing one
    // game can break the tests built on this.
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
    const ProcessResult explained = run({"seed", "--system", "swiss", "--dry-run", "--json"});
    ASSERT_EQ(explained.exitCode, 3) << explained.err;
    // The comma matters: it ties the match to the bye chosen by the rule, which is followed by
    // further fields, and not to an offered one.
    EXPECT_NE(explained.out.find("\"byePlayerRef\": 605,"), std::string::npos) << explained.out;
    EXPECT_NE(explained.out.find("\"closedGroups\": [[601]"), std::string::npos) << explained.out;
    std::smatch offered;
    // The closing brace right after the number picks an object holding nothing but a bye, which is
    // how an offered bye looks. The matches point into explained.out, so that string must outlive
    // them.
    ASSERT_TRUE(
        std::regex_search(explained.out, offered, std::regex(R"(\{"byePlayerRef": 60(\d)\})")))
        << explained.out;
    const std::string startNr = offered[1]; // 60N has start number N

    const ProcessResult text = run({"seed", "--system", "swiss", "--dry-run"});
    EXPECT_EQ(text.exitCode, 3);
    // --bye takes the start number of the player, while the JSON gives the ref; the text output
    // must have made that conversion for the reader.
    EXPECT_NE(text.out.find("zestawak-cli seed --system swiss --bye " + startNr + " --dry-run"),
              std::string::npos)
        << text.out;

    // Takes the offer at its word: the round that failed a moment ago must now be paired, with the
    // offered player against ref 0, the bye.
    const ProcessResult paired =
        run({"seed", "--system", "swiss", "--dry-run", "--json", "--bye", startNr});
    ASSERT_EQ(paired.exitCode, 0) << paired.err;
    EXPECT_NE(paired.out.find("\"player1Ref\": 60" + startNr + ", \"player2Ref\": 0}"),
              std::string::npos)
        << paired.out;
    EXPECT_EQ(db.snapshot(), before);
}

// Every suggestion under "Co zrobić:", pasted into the shell as printed, runs the command as the
// referee typed it on the same tournament and round: a name with a space and a quote is quoted
// once. The newer tournament, first in the list, has no round: a suggestion that lost the
// tournament would be refused there (exit code 4).
TEST_F(CliCommandsTest, SuggestionsPastedIntoTheShellPairTheSameTournamentAndRound) {
    TournamentTable table = unpairableForTheRulesBye();
    // The space and the quotes force the printed command to quote the name; a plain name would
    // pass even if quoting were missing.
    table.tournament.name = "Turniej klubowy 'A'";
    add(db, table);
    db.add(TournamentRow{14, "Inny", "2025-01-01"});
    // The command has a Polish and an English name, and a suggestion must repeat the one that was
    // typed.
    for (const std::string typed : {"rozstaw", "seed"}) {
        const ProcessResult explained = run(
            {typed, "--system", "szwajcar", "--dry-run", "--tournament", "Turniej klubowy 'A'"});
        ASSERT_EQ(explained.exitCode, 3) << explained.err;
        std::vector<std::string> suggestions;
        // Matches a line indented by two spaces, with a label up to its first colon and then the
        // command, which is captured without the label.
        const std::regex suggestion(R"(^  [^:]+: (zestawak-cli .*)$)");
        std::istringstream lines(explained.out);
        for (std::string line; std::getline(lines, line);) {
            if (std::smatch found; std::regex_match(line, found, suggestion)) {
                // Copies the text out at once: the match points into `line`, which the next
                // getline overwrites.
                suggestions.push_back(found[1]);
            }
        }
        // Without this check an output with no suggestions would pass, because the loop below
        // would have nothing to run.
        ASSERT_FALSE(suggestions.empty()) << explained.out;
        for (const std::string& pasted : suggestions) {
            EXPECT_EQ(pasted.rfind("zestawak-cli " + typed + " ", 0), 0u) << pasted;
            // Swaps only the leading program name for the full path of the built program, in
            // quotes in case the path has a space. The rest stays exactly as printed, so that bash
            // does the unquoting, as it would for a referee.
            const std::string command = std::string("'") + ZESTAWAK_CLI + "'" +
                                        pasted.substr(std::string("zestawak-cli").size());
            const ProcessResult result = runProcess(
                requestIn(ProgramHome::under(home.path()), "/bin/bash", {"-c", command}));
            EXPECT_EQ(result.exitCode, 0) << pasted << "\n" << result.err;
            // Five players of round 4: two tables and the bye at the third.
            EXPECT_NE(result.out.find("Pauza (stół 3): "), std::string::npos) << result.out;
        }
    }
}

TEST_F(CliCommandsTest, AByeOutsideTheActivePlayersIsRefused) {
    add(db, unpairableForTheRulesBye());
    const std::string before = db.snapshot();
    // The start numbers in this tournament run from 1 to 5, so 9 belongs to nobody. The result is
    // an error (1), not a failed search (3): no pairing is attempted with another bye instead.
    const ProcessResult result = run({"seed", "--system", "danish", "--bye", "9"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Turniej „Turniej”, runda 4:\n"
                          "Nie można dać pauzy: gracz o numerze startowym 9 nie jest aktywnym "
                          "graczem tego turnieju. Proszę podać numer startowy aktywnego gracza.\n");
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CliCommandsTest, ExportPrintsTheRoundWithTheByeCreditTakenBack) {
    addFivePlayerRound(db);
    const ProcessResult result = run({"export", "--tournament", "0"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // These are the sums as they stood before the round: what the pre-seeded bye had credited must
    // not show in them, or a program reading the export would count it.
    EXPECT_NE(result.out.find("{\"tourPlayerRef\": 504, \"startNr\": 4, \"rank\": 120, "
                              "\"bigPoints\": 0, \"smallPoints\": 360"),
              std::string::npos)
        << result.out;
}

TEST_F(CliCommandsTest, DatabaseErrorExits1WithTheServersText) {
    // Replaces the alias file written by SetUp. The section is there but points at a path with no
    // file, so the failure comes from opening the database, not from looking up the alias. The
    // stream is a temporary, closed at the end of the statement, so the text is on disk before the
    // command starts.
    std::ofstream(ProgramHome::under(home.path()).aliasFile())
        << "[SCRABBLE]\nDatabase=" << db.path() << ".missing\n";
    const ProcessResult result = run({"seed", "--system", "halves"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
}

// The first start: no section for the alias, and no database file of its name either. Said in
// the alias file's terms, not in the client library's English.
TEST_F(CliCommandsTest, AliasWithoutSectionOrDatabaseNamesTheAliasFileInPolish) {
    const auto aliases = ProgramHome::under(home.path()).aliasFile();
    struct Case {
        const char* aliasFile; // null: none
        std::string said;
    };
    // Both ways of lacking the section: no alias file at all, and a file that has only a section
    // for something else. Each has its own sentence.
    const Case cases[] = {
        {nullptr, "Plik aliasów " + aliases.string() +
                      " nie istnieje, więc nie ma w nim sekcji [SCRABBLE]."},
        {"; only another tournament's\n[KLUB]\nDatabase=/a.fdb\n",
         "Plik aliasów " + aliases.string() + " nie ma sekcji [SCRABBLE]."},
    };
    for (const Case& c : cases) {
        // Clears what SetUp or the previous case left; the first case needs the file gone.
        // Removing a file that is not there is no error.
        std::filesystem::remove(aliases);
        if (c.aliasFile) {
            std::ofstream(aliases) << c.aliasFile;
        }
        const std::vector<std::vector<std::string>> commands = {{"tournaments"},
                                                                {"seed", "--system", "halves"}};
        for (const auto& command : commands) {
            const ProcessResult result = run(command);
            EXPECT_EQ(result.exitCode, 1) << command.front();
            EXPECT_EQ(result.err.rfind("zestawak-cli ", 0), 0u) << result.err;
            EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
            // An alias with no section is also tried as the name of a database file, so the
            // message has to say that this failed too.
            EXPECT_NE(result.err.find("pliku bazy danych o nazwie „SCRABBLE” też nie ma"),
                      std::string::npos)
                << result.err;
            EXPECT_NE(
                result.err.find("Pomoc.html), rozdział „Pierwsze uruchomienie: plik aliasów”"),
                std::string::npos)
                << result.err;
            // The opposite of the missing database test above, where the original text must come
            // through: here the library's wording would only hide the real cause.
            EXPECT_EQ(result.err.find("I/O error"), std::string::npos) << result.err;
        }
    }
}

TEST_F(CliCommandsTest, PositionPastTheLastTournamentIsAnError) {
    addFivePlayerRound(db);
    // Positions count from 0 and there is one tournament, so 0 is the only valid one.
    const ProcessResult result = run({"seed", "--system", "halves", "--tournament", "3"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("nie ma turnieju na pozycji 3"), std::string::npos) << result.err;
}

// Does not use the fixture, whose database is not made on a server of the test's own.
TEST(CliOnServer, LoginThroughTheAliasFileAndAWrongPasswordRefused) {
    // Declared first so that it is destroyed last and is still running when the database made on
    // it goes away.
    PrivateServer server;
    TestDatabase db(server);
    addFivePlayerRound(db);
    TempDirectory home("zestawak-home");
    const auto aliases = ProgramHome::under(home.path()).aliasFile();
    // An output stream does not create missing folders; without this the alias file would silently
    // not be written.
    std::filesystem::create_directories(aliases.parent_path());
    // Writes the whole file anew at each call, so the two runs below differ in the password alone.
    const auto run = [&](const std::string& password) {
        std::ofstream(aliases) << "[SCRABBLE]\nDatabase=" << db.path()
                               << "\nHost=127.0.0.1\nPort=" << server.port()
                               << "\nUser=SYSDBA\nPassword=" << password << "\n";
        // The file holds a password, so only its owner may read or write it. Without further
        // options the call replaces the whole mode instead of adding to it.
        std::filesystem::permissions(aliases, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write);
        return runCli(home, {"tournaments"});
    };
    // Run first to show that the host, port and user work; the failure that follows can then only
    // come from the password.
    const ProcessResult right = run(server.credentials().password);
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_NE(right.out.find("turniej: Turniej"), std::string::npos) << right.out;

    const ProcessResult wrong = run("wrong-password-1618");
    EXPECT_EQ(wrong.exitCode, 1);
    // In Polish first, naming the alias file, its section and the keys; the server's own text
    // kept after it.
    EXPECT_NE(wrong.err.find("odrzucił użytkownika SYSDBA albo jego hasło"), std::string::npos)
        << wrong.err;
    EXPECT_NE(wrong.err.find("sekcja [SCRABBLE] pliku aliasów " + aliases.string()),
              std::string::npos)
        << wrong.err;
    EXPECT_NE(wrong.err.find("User= i Password="), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find("Komunikat serwera:\nYour user name and password are not defined"),
              std::string::npos)
        << wrong.err;
    // The rejected password must not be repeated in either stream, even though the message quotes
    // the user name and the server's reply.
    EXPECT_EQ((wrong.out + wrong.err).find("wrong-password-1618"), std::string::npos);
}

// Servers set up as older servers log in: every command works where the server lets an
// unencrypted login in, and where it requires encryption every command says in Polish what to
// change on the server, writing nothing.
class CliOnServerSetup : public ::testing::TestWithParam<ServerSetup> {};

TEST_P(CliOnServerSetup, EveryCommandWorksOrSaysWhichServerSettingToChange) {
    const ServerSetup setup = GetParam();
    // Only the encryption setting decides the outcome; the kind of login is the same in all the
    // instances below.
    const bool refused = setup.wireCrypt == WireCrypt::Required;
    PrivateServer server(setup);
    // A server that lets no client in cannot make the database: it is made embedded.
    std::optional<TestDatabase> made;
    // The optional lets the database be built in place by one of two constructors while it lives
    // to the end of the test. Both branches fill it, so the dereference below is valid.
    if (refused) {
        made.emplace();
    } else {
        made.emplace(server);
    }
    TestDatabase& db = *made;
    addFivePlayerRound(db);
    TempDirectory home("zestawak-home");
    const auto aliases = ProgramHome::under(home.path()).aliasFile();
    std::filesystem::create_directories(aliases.parent_path());
    // The alias goes through the host and port in both cases, so the command meets the server's
    // login rules even when the database itself was made without the server.
    std::ofstream(aliases) << "[SCRABBLE]\nDatabase=" << db.path()
                           << "\nHost=127.0.0.1\nPort=" << server.port()
                           << "\nUser=SYSDBA\nPassword=" << server.credentials().password << "\n";
    std::filesystem::permissions(aliases, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_write);
    // Taken only when refused, since nothing may change then. Where the commands work, seed and
    // undo do write, and the snapshot is not used.
    const std::string before = refused ? db.snapshot() : std::string();
    // The order matters, as all of them share one home folder and one database: undo needs the
    // journal entry of the real seeding before it, and its dry run must come while that entry is
    // still there.
    const std::vector<std::vector<std::string>> commands = {
        {"tournaments"},
        {"show"},
        {"export"},
        {"seed", "--system", "halves", "--dry-run"},
        {"seed", "--system", "halves"},
        {"undo", "--dry-run"},
        {"undo"},
        {"doctor"}};
    for (const std::vector<std::string>& command : commands) {
        const ProcessResult result = runCli(home, command);
        if (refused) {
            EXPECT_EQ(result.exitCode, 1) << command.front() << ": " << result.out << result.err;
            // Both streams are searched together, because not every command reports its trouble on
            // stderr.
            EXPECT_NE((result.out + result.err).find("ustawić WireCrypt = Enabled (albo Disabled)"),
                      std::string::npos)
                << command.front() << ": " << result.out << result.err;
        } else {
            EXPECT_EQ(result.exitCode, 0) << command.front() << ": " << result.out << result.err;
        }
    }
    if (refused) {
        EXPECT_EQ(db.snapshot(), before);
    }
}

// GoogleTest wants a distinct name made of letters, digits and underscores for each instance,
// which setupName has to provide.
INSTANTIATE_TEST_SUITE_P(
    OlderLogin, CliOnServerSetup,
    ::testing::Values(ServerSetup{ServerLogin::LegacyAuth, WireCrypt::Enabled},
                      ServerSetup{ServerLogin::LegacyAuth, WireCrypt::Disabled},
                      ServerSetup{ServerLogin::LegacyAuth, WireCrypt::Required}),
    [](const ::testing::TestParamInfo<ServerSetup>& param) { return setupName(param.param); });

// A column dropped on a copy of the schema: each command that reads or writes it names the
// table and the column in Polish and writes nothing; a dry run does not read the columns only
// the writer writes.
struct DroppedColumnCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* statement;
    std::vector<std::string> command;
    const char* says; // empty: the command does not need the column and works
};

// WithParamInterface adds only the parameter. TestWithParam would bring in ::testing::Test a
// second time, next to the one that comes with CliCommandsTest.
class CliWithDroppedColumn : public CliCommandsTest,
                             public ::testing::WithParamInterface<DroppedColumnCase> {};

TEST_P(CliWithDroppedColumn, NamesTheTableAndColumnAndWritesNothing) {
    const DroppedColumnCase& dropped = GetParam();
    addFivePlayerRound(db);
    // Dropped after the round is filled in, so the rows are added while the schema is still whole.
    db.execute(dropped.statement);
    // Names only columns of GAME, which no case below drops, so the query works before and after
    // the command in each case. The ordering keeps the comparison free of the order in which the
    // server returns rows.
    const auto rows = [&] {
        return db.query(
            "SELECT LGAMEREF, LTOURPLAYERREF1, LTOURPLAYERREF2, NSCOREPLAYER1 FROM GAME "
            "ORDER BY 1");
    };
    const auto before = rows();
    const ProcessResult result = run(dropped.command);
    if (std::string(dropped.says).empty()) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
    } else {
        EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
        const std::string said = result.out + result.err; // diagnoza speaks on stdout
        EXPECT_NE(said.find(dropped.says), std::string::npos) << said;
        EXPECT_NE(said.find("Nic nie zostało zapisane"), std::string::npos) << said;
    }
    // Holds for the successful case as well, because that one is a dry run; a new case whose
    // command succeeds in writing a pairing would fail here.
    EXPECT_EQ(rows(), before);
}

// The first two cases drop the same column: the real seeding writes NROZNICAMP and must stop,
// while the dry run does without it and succeeds. NSKALPY is different: it is needed for reading,
// so even a dry run stops.
INSTANTIATE_TEST_SUITE_P(
    Schema, CliWithDroppedColumn,
    ::testing::Values(
        DroppedColumnCase{"SeedWithoutDifference",
                          "ALTER TABLE TOUR_PLAYER DROP NROZNICAMP",
                          {"seed", "--system", "halves"},
                          "Tabela TOUR_PLAYER w bazie danych nie ma kolumny NROZNICAMP"},
        DroppedColumnCase{"DryRunWithoutDifference",
                          "ALTER TABLE TOUR_PLAYER DROP NROZNICAMP",
                          {"seed", "--system", "halves", "--dry-run"},
                          ""},
        DroppedColumnCase{"SeedWithoutRoundFlag",
                          "ALTER TABLE ROUND DROP BSYSTEM",
                          {"seed", "--system", "halves"},
                          "Tabela ROUND w bazie danych nie ma kolumny BSYSTEM"},
        DroppedColumnCase{"ShowWithoutSmallPoints",
                          "ALTER TABLE TOUR_PLAYER DROP NMP",
                          {"show"},
                          "Tabela TOUR_PLAYER w bazie danych nie ma kolumny NMP"},
        DroppedColumnCase{"DryRunWithoutScalps",
                          "ALTER TABLE TOUR_PLAYER DROP NSKALPY",
                          {"seed", "--system", "halves", "--dry-run"},
                          "Tabela TOUR_PLAYER w bazie danych nie ma kolumny NSKALPY"},
        DroppedColumnCase{"DoctorWithoutScalps",
                          "ALTER TABLE TOUR_PLAYER DROP NSKALPY",
                          {"doctor"},
                          "tabela TOUR_PLAYER nie ma kolumny NSKALPY"}),
    [](const ::testing::TestParamInfo<DroppedColumnCase>& param) {
        return std::string(param.param.name);
    });

} // namespace
} // namespace zestawak::test
