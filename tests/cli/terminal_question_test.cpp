/*
 * Checks that zestawak-cli asks before it writes or undoes a seeding at a terminal, and that only
 * a yes lets it go on. The tests start from the same five-player round and run the program either
 * at a terminal, where an answer is typed once the question appears, or through pipes, where
 * nothing is asked. What happened is judged from the screen and from the database itself, by a
 * snapshot or by the round's BSYSTEM flag. One parameterised test counts the program's
 * connections, so that asking does not cost an extra one.
 */
#include "process_runner.h"
#include "program_home.h"
#include "terminal_runner.h"
#include "test_database.h"
#include "tournaments.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

// These texts are also the cue for typing the answer, so they have to match the program's question
// letter for letter.
constexpr const char* kSeedQuestion = "Zapisać to rozstawienie w bazie? [t/N] ";
constexpr const char* kUndoQuestion = "Cofnąć to rozstawienie w bazie? [t/N] ";

// zestawak-cli at a terminal (or through pipes) on a test database reached through an alias
// file, with a registry without the manager's keys.
class TerminalQuestionTest : public ::testing::Test {
protected:
    // The character set makes the program's connections differ from the test's own, and
    // AttachmentCountTest tells them apart by it.
    void SetUp() override {
        programHome.writeEmptyRegistry();
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() +
                                   "\nCharacterSet=WIN1250\n");
        addFivePlayerRound(db);
    }

    // Returns the request without running it, so the same command line can go to a terminal or
    // through pipes.
    ProcessRequest request(std::vector<std::string> arguments) const {
        return requestIn(programHome, ZESTAWAK_CLI, std::move(arguments));
    }

    TerminalResult atTerminal(std::vector<std::string> arguments, TerminalAnswer answer) const {
        return runOnTerminal(request(std::move(arguments)), answer);
    }

    // The flag reads "1" once a seeding is written and "0" before that and after an undo. A
    // missing round makes at() throw instead of giving a misleading value.
    std::string roundFlag() const {
        return db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=345").at(0).at(0);
    }

    TestDatabase db;
    TempDirectory home{"zestawak-home"};
    ProgramHome programHome = ProgramHome::under(home.path());
};

struct AnswerCase {
    const char* name;
    // The raw keystrokes, line end included. End of input is the single control character 4, which
    // a terminal takes as Ctrl-D at the start of a line.
    const char* typed;
    bool writes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it, a failure would print the case as raw bytes.
void PrintTo(const AnswerCase& answer, std::ostream* out) {
    *out << answer.name;
}

class SeedAnswerTest : public TerminalQuestionTest,
                       public ::testing::WithParamInterface<AnswerCase> {};

// Only yes writes; a wrong key, an empty line and the end of input write nothing.
TEST_P(SeedAnswerTest, ShowsThePairingAsksAndWritesOnlyOnYes) {
    const std::string before = db.snapshot();
    const TerminalResult result =
        atTerminal({"rozstaw", "--system", "duńczyk"}, {kSeedQuestion, GetParam().typed});
    ASSERT_EQ(result.exitCode, 0) << result.screen;
    // The dry run's table and line come first, then the question.
    const std::size_t table = result.screen.find("Rozstawienie systemem Duńczyk");
    // Both positions are checked against npos before they are compared, so a missing text fails
    // with the screen shown and not as a puzzling order.
    const std::size_t question = result.screen.find(kSeedQuestion);
    ASSERT_NE(table, std::string::npos) << result.screen;
    ASSERT_NE(question, std::string::npos) << result.screen;
    EXPECT_LT(table, question);
    // Needs no check of its own for a missing line: npos is the largest value, so the comparison
    // fails then too.
    EXPECT_LT(result.screen.find("Rozstawienie znalezione; nic nie zapisano\n"), question);
    // The table rightly stands before the question, so the search for a second one has to begin at
    // the question.
    const std::string after = result.screen.substr(question);
    if (GetParam().writes) {
        EXPECT_NE(after.find("\nRozstawienie utworzone\nCofnięcie: zestawak-cli cofnij\n"),
                  std::string::npos)
            << result.screen;
        EXPECT_EQ(after.find("Rozstawienie systemem"), std::string::npos)
            << "the table is not shown twice:\n"
            << result.screen;
        EXPECT_EQ(roundFlag(), "1");
    } else {
        EXPECT_TRUE(after.ends_with("\nNic nie zapisano.\n")) << result.screen;
        EXPECT_EQ(db.snapshot(), before);
    }
}

// Case and surrounding blanks are ignored, as " TAK " shows.
INSTANTIATE_TEST_SUITE_P(Answers, SeedAnswerTest,
                         ::testing::Values(AnswerCase{"t", "t\n", true},
                                           AnswerCase{"TakUpperCase", " TAK \n", true},
                                           AnswerCase{"n", "n\n", false},
                                           AnswerCase{"nie", "nie\n", false},
                                           AnswerCase{"emptyLine", "\n", false},
                                           AnswerCase{"endOfInput", "\x04", false}),
                         [](const auto& answer) { return std::string(answer.param.name); });

TEST_F(TerminalQuestionTest, ARoundThatChangedWhileAskedIsNotWrittenAndExits4) {
    const TerminalResult result = atTerminal(
        {"rozstaw", "--system", "duńczyk"},
        {.after = kSeedQuestion,
         .typed = "t\n",
         // The last player climbs to the top: the Danish pairing is no longer the one shown.
         .meanwhile = [&] {
             // Runs while the question stands open, so the pairing the referee agrees to has been
             // computed from points that no longer hold.
             db.execute("UPDATE TOUR_PLAYER SET DDP=3 WHERE LTOURPLAYERREF=505");
         }});
    const std::string changed = db.snapshot();
    EXPECT_EQ(result.exitCode, 4) << result.screen;
    EXPECT_NE(result.screen.find("Runda zmieniła się od podglądu"), std::string::npos)
        << result.screen;
    // The yes was given, yet the flag is still 0: the outdated pairing was not written.
    EXPECT_EQ(roundFlag(), "0");
    EXPECT_EQ(db.snapshot(), changed);
}

// How many times a run attaches to the database: the seed reads in one unit of work and writes
// in one, whether the write was asked about or not.
struct AttachmentCase {
    const char* name;
    std::vector<std::string> arguments;
    bool atTerminal;
    const char* typed; // at a terminal: the answer to the question, if one is asked
    int attachments;
};

void PrintTo(const AttachmentCase& run, std::ostream* out) {
    *out << run.name;
}

class AttachmentCountTest : public TerminalQuestionTest,
                            public ::testing::WithParamInterface<AttachmentCase> {};

TEST_P(AttachmentCountTest, ReadsInOneUnitAndWritesInOne) {
    // Counts the tool's attachments (WIN1250; the test's own are UTF8) as they are made.
    db.execute("CREATE TABLE TOOL_ATTACHMENTS (N INTEGER)");
    // The table has to exist first, since the trigger's body refers to it. The trigger fires on
    // each new connection, looks up that connection's character set and adds a row only for
    // WIN1250. The counting query below connects with UTF8 and so does not count itself.
    db.execute("CREATE TRIGGER COUNT_TOOL_ATTACHMENTS ON CONNECT AS BEGIN "
               "IF ((SELECT A.MON$CHARACTER_SET_ID FROM MON$ATTACHMENTS A "
               "     WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION) = "
               "    (SELECT C.RDB$CHARACTER_SET_ID FROM RDB$CHARACTER_SETS C "
               "     WHERE C.RDB$CHARACTER_SET_NAME = 'WIN1250')) THEN "
               "INSERT INTO TOOL_ATTACHMENTS VALUES (1); END");
    const AttachmentCase& run = GetParam();
    int exitCode = kNoExitCode;
    std::string said;
    if (run.atTerminal) {
        // For the dry run the question never appears, so its empty answer goes unused.
        const TerminalResult result = atTerminal(run.arguments, {kSeedQuestion, run.typed});
        exitCode = result.exitCode;
        said = result.screen;
    } else {
        const ProcessResult result = runProcess(request(run.arguments));
        exitCode = result.exitCode;
        said = result.err;
    }
    ASSERT_EQ(exitCode, 0) << said;
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM TOOL_ATTACHMENTS").at(0).at(0),
              std::to_string(run.attachments));
}

// Reading takes one connection and writing another. A dry run and a declined question stop after
// the first (1), while a confirmed run and one through a pipe go on to write (2).
INSTANTIATE_TEST_SUITE_P(
    Runs, AttachmentCountTest,
    ::testing::Values(
        AttachmentCase{"dryRun", {"rozstaw", "--system", "duńczyk", "--dry-run"}, true, "", 1},
        AttachmentCase{"throughAPipe", {"rozstaw", "--system", "duńczyk"}, false, "", 2},
        AttachmentCase{"confirmed", {"rozstaw", "--system", "duńczyk"}, true, "t\n", 2},
        AttachmentCase{"declined", {"rozstaw", "--system", "duńczyk"}, true, "n\n", 1}),
    [](const auto& run) { return std::string(run.param.name); });

TEST_F(TerminalQuestionTest, YesAnswersInAdvance) {
    const TerminalResult seeded = atTerminal({"rozstaw", "--system", "duńczyk", "--yes"}, {});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.screen;
    EXPECT_EQ(seeded.screen.find("[t/N]"), std::string::npos) << seeded.screen;
    EXPECT_EQ(roundFlag(), "1");
    const TerminalResult undone = atTerminal({"cofnij", "--yes"}, {});
    EXPECT_EQ(undone.exitCode, 0) << undone.screen;
    EXPECT_EQ(undone.screen.find("[t/N]"), std::string::npos) << undone.screen;
    EXPECT_EQ(roundFlag(), "0");
}

TEST_F(TerminalQuestionTest, ThroughAPipeNothingIsAskedAndTheSeedingIsWritten) {
    const ProcessResult result = runProcess(request({"rozstaw", "--system", "duńczyk"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Both streams are searched, as a question could be printed on either.
    EXPECT_EQ(result.out.find("[t/N]"), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find("[t/N]"), std::string::npos) << result.err;
    EXPECT_EQ(roundFlag(), "1");
}

TEST_F(TerminalQuestionTest, ADryRunAtATerminalAsksNothing) {
    const std::string before = db.snapshot();
    const TerminalResult result = atTerminal({"rozstaw", "--system", "duńczyk", "--dry-run"}, {});
    EXPECT_EQ(result.exitCode, 0) << result.screen;
    EXPECT_EQ(result.screen.find("[t/N]"), std::string::npos) << result.screen;
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(TerminalQuestionTest, UndoAtATerminalShowsWhatItRestoresAndTakesBackOnlyOnYes) {
    const std::string preseeding = db.snapshot();
    // Run through pipes, where a seeding is written without a question.
    ASSERT_EQ(runProcess(request({"rozstaw", "--system", "połówkowy"})).exitCode, 0);
    const std::string seeded = db.snapshot();

    const TerminalResult declined = atTerminal({"cofnij"}, {kUndoQuestion, "n\n"});
    EXPECT_EQ(declined.exitCode, 0) << declined.screen;
    EXPECT_LT(declined.screen.find("Rozstawienie rundy po cofnięciu"),
              declined.screen.find(kUndoQuestion))
        << declined.screen;
    EXPECT_TRUE(declined.screen.ends_with("\nNic nie zmieniono.\n")) << declined.screen;
    EXPECT_EQ(db.snapshot(), seeded);

    // The earlier refusal left the seeding in place, so it can still be undone here. This run also
    // covers the English command name and the long form of yes.
    const TerminalResult accepted = atTerminal({"undo"}, {kUndoQuestion, "tak\n"});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.screen;
    EXPECT_NE(accepted.screen.find("\nCofnięto rozstawienie rundy zapisane "), std::string::npos)
        << accepted.screen;
    // The whole snapshot has to match, not just the flag, so the undo must restore the rows as
    // they were before the seeding.
    EXPECT_EQ(db.snapshot(), preseeding);
}

} // namespace
} // namespace zestawak::test
