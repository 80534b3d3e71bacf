// The command line as a new user meets it: every command's usage errors in their one short
// shape, the Polish command names beside the English ones, and tournaments chosen by name, run
// through the built zestawak-cli on an embedded database (built for Windows, on the test
// script's server).
#include "process_runner.h"
#include "program_home.h"
#include "tournaments.h"

#ifdef _WIN32
#include "private_server.h"
#include "settings/file_privacy_windows.h"
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zestawak::test {
namespace {

// A final line end does not produce an empty last line: "a\nb\n" gives a and b, and empty text
// gives no lines. An empty line in the middle is kept, so callers that count lines count it too.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        result.push_back(text.substr(start, end - start));
        // Without a further line end, the substr above has already taken the rest, and moving to
        // the end of the text stops the loop.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

// Text without a line end is returned whole, since substr accepts npos as its length.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// zestawak-cli with its configuration, state and registry under a home of its own, the alias
// file pointing at the fixture's database.
// On Windows the program reads its alias file from the user's roaming folder only, which the
// whole Wine prefix shares (so the cases run one after another); the database is on the
// server, reached with ISC_USER and ISC_PASSWORD, so the file holds no password.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        programHome.writeEmptyRegistry();
#ifdef _WIN32
        // An empty result would make the path below relative, and the file would land in the
        // current folder, so the test stops here.
        const std::string roaming = settings::roamingApplicationData();
        ASSERT_FALSE(roaming.empty());
        // The folder's name is UTF-8. Going through u8string makes the path read it as such, where
        // a plain string would be taken in the Windows code page.
        aliasFile = std::filesystem::path(std::u8string(roaming.begin(), roaming.end())) /
                    "zestawak" / "aliases.ini";
        std::filesystem::create_directories(aliasFile.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before any run.
        std::ofstream(aliasFile) << "[SCRABBLE]\nDatabase=" << db.path()
                                 << "\nHost=" << server.host() << "\nPort=" << server.port()
                                 << "\n";
#else
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() + "\n");
#endif
        // The input for the pair cases: two players without earlier games, the smallest round that
        // still gives a pairing. It does not come from the database, and the cases name it by its
        // bare file name.
        std::ofstream(home.path() / "round.json")
            << R"({"tournamentRef": 12, "players": [)"
               R"({"tourPlayerRef": 1, "startNr": 1, "rank": 1, "bigPoints": 0, "smallPoints": 0, "gamesPlayed": 0, "scalps": 0},)"
               R"({"tourPlayerRef": 2, "startNr": 2, "rank": 1, "bigPoints": 0, "smallPoints": 0, "gamesPlayed": 0, "scalps": 0}],)"
               R"( "earlierGames": []})";
    }

    // Returns the output with line ends already evened out, so the expected texts can be written
    // with \n on either platform. An unfinished run is reported here without stopping the test.
    ProcessResult run(std::vector<std::string> arguments) const {
        ProcessRequest request =
            requestIn(programHome, ZESTAWAK_CLI, std::move(arguments), std::chrono::seconds(60));
        // The cases pass relative names such as round.json and wine/user.reg, which are found only
        // when the program starts in this folder.
        request.workingDirectory = home.path();
#ifdef _WIN32
        // Handed over in the environment because the alias file written in SetUp holds neither the
        // user nor the password.
        request.environment["ISC_USER"] = db.credentials().user;
        request.environment["ISC_PASSWORD"] = db.credentials().password;
#endif
        ProcessResult result = runProcess(request);
        EXPECT_TRUE(result.finished()) << result.summary;
#ifdef _WIN32
        // Windows ends lines with CR LF. Without this, the exact comparisons would fail on the
        // carriage returns alone.
        for (std::string* text : {&result.out, &result.err}) {
            std::erase(*text, '\r');
        }
#endif
        return result;
    }

#ifdef _WIN32
    // The folder is shared, so a file left behind would point later cases at a database that is
    // gone. The error code overload keeps a failed removal from throwing out of the clean-up.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(aliasFile, ignored);
    }

    // Declared before the database, which is created on it. Members are destroyed in reverse
    // order, so the server also outlives the database.
    PrivateServer server;
    TestDatabase db{server};
    std::filesystem::path aliasFile;
#else
    TestDatabase db;
#endif
    TempDirectory home{"zestawak-home"};
    // Depends on home, so the two must stay in this order.
    ProgramHome programHome = ProgramHome::under(home.path());
};

struct UsageCase {
    // Becomes part of the test's name, for which GoogleTest accepts only letters and digits, and
    // it has to be unique within the suite.
    const char* what;
    std::vector<std::string> arguments;
    // 2 is a usage error. Cases with other codes get past the parsing of options: undo
    // --tournament=0 --dry-run is well formed but ends with 4, as there is no seeding to undo, and
    // pair with --json after a double dash ends with 1, as it takes that word for a file name.
    int exitCode;
    // The first line of standard error, or of standard output when the command succeeds.
    std::string firstLine;
};

class UsageErrorTest : public CommandLineTest, public ::testing::WithParamInterface<UsageCase> {
protected:
    // Overriding SetUp replaces the base version, so it has to be called by hand, or there would
    // be no alias file and no round.json. The round is added here and not in the base class,
    // because TournamentByNameTest needs the same round under another tournament name.
    void SetUp() override {
        CommandLineTest::SetUp();
        addFivePlayerRound(db);
    }
};

// Each case is one command line with its exit code and first line. The cases come in pairs where
// it matters: a misspelling close to a known word must bring a suggestion ('szwajacr' brings
// 'szwajcar'), and a word close to nothing must not.
TEST_P(UsageErrorTest, ExitsWithItsCodeAndSaysWhatIsWrongFirst) {
    const UsageCase& c = GetParam();
    const ProcessResult result = run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    // The stream is picked by the code the run really gave, not by the expected one, so a wrong
    // exit code still compares the text that was actually printed for it.
    EXPECT_EQ(firstLine(result.exitCode == 0 ? result.out : result.err), c.firstLine)
        << result.out << result.err;
    // Only usage errors are held to this shape. The other failures may list tournaments or begin
    // with the tournament's title, and so may be longer.
    if (c.exitCode == 2) {
        // Short enough to read: at most three lines, the last one says where the help is.
        const std::vector<std::string> said = lines(result.err);
        EXPECT_LE(said.size(), 3u) << result.err;
        // Stops the test here, as back() on an empty vector is undefined.
        ASSERT_FALSE(said.empty());
        // The command's name is left open between the two checks: errors of the program itself
        // point to its general help, those of a command to that command's page.
        EXPECT_EQ(said.back().rfind("Pomoc: zestawak-cli", 0), 0u) << result.err;
        EXPECT_TRUE(said.back().ends_with(" --help")) << result.err;
        // Standard output must stay empty, so that a script reading it never takes an error for a
        // result.
        EXPECT_EQ(result.out, "");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryCommand, UsageErrorTest, ::testing::Values(
    // seed
    UsageCase{"SeedMissingValue", {"seed", "--system"}, 2, "zestawak-cli seed: opcja '--system' wymaga wartości (SYSTEM)"},
    UsageCase{"SeedMissingValueBeforeAnOption", {"seed", "--system", "--dry-run"}, 2, "zestawak-cli seed: opcja '--system' wymaga wartości (SYSTEM)"},
    UsageCase{"SeedWrongKind", {"seed", "--system", "halves", "--bye", "ala"}, 2, "zestawak-cli seed: opcja '--bye' przyjmuje liczbę (NR), nie 'ala'"},
    UsageCase{"SeedUnknownSystemClose", {"seed", "--system", "szwajacr"}, 2, "zestawak-cli seed: nieznany system 'szwajacr'; czy chodziło o 'szwajcar'?"},
    UsageCase{"SeedUnknownOptionClose", {"seed", "--sytem", "swiss"}, 2, "zestawak-cli seed: nieznana opcja '--sytem'; czy chodziło o '--system'?"},
    UsageCase{"SeedUnknownOption", {"seed", "--system", "swiss", "--tables"}, 2, "zestawak-cli seed: nieznana opcja '--tables'"},
    UsageCase{"SeedRepeated", {"seed", "--system", "swiss", "--system", "halves"}, 2, "zestawak-cli seed: opcja '--system' podana więcej niż raz"},
    UsageCase{"SeedJsonBesideFormat", {"seed", "--system", "swiss", "--format", "csv", "--json"}, 2, "zestawak-cli seed: opcje '--format' i '--json' wybierają to samo; proszę podać jedną z nich"},
    UsageCase{"SeedEqualsForm", {"seed", "--dry-run", "--system=halves"}, 0, "Rozstawienie systemem Połówkowy:"},
    UsageCase{"SeedDoubleDash", {"seed", "--system", "halves", "--", "--dry-run"}, 2, "zestawak-cli seed: nieoczekiwany argument '--dry-run'"},
    UsageCase{"SeedRequired", {"seed", "--dry-run"}, 2, "zestawak-cli seed: trzeba podać --system SYSTEM (szwajcar, połówkowy, dubov albo duńczyk)"},
    // show
    UsageCase{"ShowMissingValue", {"show", "--tournament"}, 2, "zestawak-cli show: opcja '--tournament' wymaga wartości (TURNIEJ)"},
    UsageCase{"ShowEmptyValue", {"show", "--tournament="}, 2, "zestawak-cli show: opcja '--tournament' wymaga wartości (TURNIEJ)"},
    UsageCase{"ShowWrongKind", {"show", "--format", "pdf"}, 2, "zestawak-cli show: nieznany format 'pdf' (text, csv, html albo json)"},
    // --output is checked before anything is read or written.
    UsageCase{"ShowOutputIsAFolder", {"show", "--output", "/"}, 2, "zestawak-cli show: --output /: to jest folder, nie plik"},
    UsageCase{"SeedOutputInNoFolder", {"seed", "--system", "swiss", "--output", "/brak-folderu/runda.csv"}, 2, "zestawak-cli seed: --output /brak-folderu/runda.csv: nie ma folderu /brak-folderu"},
    UsageCase{"ShowWrongKindClose", {"show", "--format", "htm"}, 2, "zestawak-cli show: nieznany format 'htm'; czy chodziło o 'html'?"},
    UsageCase{"ShowUnknownOptionClose", {"show", "--fromat", "csv"}, 2, "zestawak-cli show: nieznana opcja '--fromat'; czy chodziło o '--format'?"},
    UsageCase{"ShowUnknownOption", {"show", "--verbose"}, 2, "zestawak-cli show: nieznana opcja '--verbose'"},
    UsageCase{"ShowOptionOfAnother", {"show", "--system", "swiss"}, 2, "zestawak-cli show: show nie przyjmuje opcji '--system' (to opcja innego polecenia)"},
    UsageCase{"ShowRepeated", {"show", "--format", "csv", "--format=html"}, 2, "zestawak-cli show: opcja '--format' podana więcej niż raz"},
    UsageCase{"ShowEqualsForm", {"show", "--tournament=0"}, 0, "Turniej, runda 2:"},
    UsageCase{"ShowDoubleDash", {"show", "--", "--json"}, 2, "zestawak-cli show: nieoczekiwany argument '--json'"},
    // undo
    UsageCase{"UndoMissingValue", {"undo", "--format"}, 2, "zestawak-cli undo: opcja '--format' wymaga wartości (F)"},
    UsageCase{"UndoWrongKind", {"undo", "--format", "xml"}, 2, "zestawak-cli undo: nieznany format 'xml' (text, csv, html albo json)"},
    UsageCase{"UndoFlagWithValue", {"undo", "--dry-run=yes"}, 2, "zestawak-cli undo: opcja '--dry-run' nie przyjmuje wartości"},
    UsageCase{"UndoUnknownOptionClose", {"undo", "--dryrun"}, 2, "zestawak-cli undo: nieznana opcja '--dryrun'; czy chodziło o '--dry-run'?"},
    UsageCase{"UndoUnknownOption", {"undo", "--all"}, 2, "zestawak-cli undo: nieznana opcja '--all'"},
    UsageCase{"UndoRepeated", {"undo", "--dry-run", "--dry-run"}, 2, "zestawak-cli undo: opcja '--dry-run' podana więcej niż raz"},
    UsageCase{"UndoEqualsForm", {"undo", "--tournament=0", "--dry-run"}, 4, "Turniej „Turniej”, runda 2:"},
    UsageCase{"UndoDoubleDash", {"undo", "--", "0"}, 2, "zestawak-cli undo: nieoczekiwany argument '0'"},
    // tournaments (its values are texts: no wrong kind)
    UsageCase{"TournamentsMissingValue", {"tournaments", "--registry"}, 2, "zestawak-cli tournaments: opcja '--registry' wymaga wartości (PLIK)"},
    UsageCase{"TournamentsUnknownOptionClose", {"tournaments", "--tournamnet", "0"}, 2, "zestawak-cli tournaments: nieznana opcja '--tournamnet'; czy chodziło o '--tournament'?"},
    UsageCase{"TournamentsUnknownOption", {"tournaments", "--all"}, 2, "zestawak-cli tournaments: nieznana opcja '--all'"},
    UsageCase{"TournamentsRepeated", {"tournaments", "--tournament", "0", "--tournament", "0"}, 2, "zestawak-cli tournaments: opcja '--tournament' podana więcej niż raz"},
    UsageCase{"TournamentsEqualsForm", {"tournaments", "--tournament=Turniej"}, 0, "* 0  Turniej"},
    UsageCase{"TournamentsDoubleDash", {"tournaments", "--", "--all"}, 2, "zestawak-cli tournaments: nieoczekiwany argument '--all'"},
    // export
    UsageCase{"ExportMissingValue", {"export", "--tournament"}, 2, "zestawak-cli export: opcja '--tournament' wymaga wartości (TURNIEJ)"},
    UsageCase{"ExportUnknownOptionClose", {"export", "--registy", "x"}, 2, "zestawak-cli export: nieznana opcja '--registy'; czy chodziło o '--registry'?"},
    UsageCase{"ExportUnknownOption", {"export", "--pretty"}, 2, "zestawak-cli export: nieznana opcja '--pretty'"},
    UsageCase{"ExportOptionOfAnother", {"export", "--json"}, 2, "zestawak-cli export: export nie przyjmuje opcji '--json' (to opcja innego polecenia)"},
    UsageCase{"ExportRepeated", {"export", "--tournament=0", "--tournament=0"}, 2, "zestawak-cli export: opcja '--tournament' podana więcej niż raz"},
    UsageCase{"ExportEqualsForm", {"export", "--tournament=0"}, 0, "{\"tournamentRef\": 12,"},
    UsageCase{"ExportDoubleDash", {"export", "--", "x"}, 2, "zestawak-cli export: nieoczekiwany argument 'x'"},
    // settings
    UsageCase{"SettingsMissingValue", {"settings", "--registry"}, 2, "zestawak-cli settings: opcja '--registry' wymaga wartości (PLIK)"},
    UsageCase{"SettingsUnknownOptionClose", {"settings", "--regsitry", "x"}, 2, "zestawak-cli settings: nieznana opcja '--regsitry'; czy chodziło o '--registry'?"},
    UsageCase{"SettingsUnknownOption", {"settings", "--verbose"}, 2, "zestawak-cli settings: nieznana opcja '--verbose'"},
    UsageCase{"SettingsRepeated", {"settings", "--registry", "a", "--registry", "b"}, 2, "zestawak-cli settings: opcja '--registry' podana więcej niż raz"},
    UsageCase{"SettingsEqualsForm", {"settings", "--registry=wine/user.reg"}, 0, "DatabaseAlias=SCRABBLE"},
    UsageCase{"SettingsDoubleDash", {"settings", "--", "--registry"}, 2, "zestawak-cli settings: nieoczekiwany argument '--registry'"},
    // pair
    UsageCase{"PairMissingValue", {"pair", "round.json", "--bye"}, 2, "zestawak-cli pair: opcja '--bye' wymaga wartości (NR)"},
    UsageCase{"PairWrongKind", {"pair", "--system", "chess"}, 2, "zestawak-cli pair: nieznany system 'chess' (szwajcar, połówkowy, dubov albo duńczyk)"},
    UsageCase{"PairUnknownOptionClose", {"pair", "--jsno"}, 2, "zestawak-cli pair: nieznana opcja '--jsno'; czy chodziło o '--json'?"},
    UsageCase{"PairUnknownOption", {"pair", "--tables"}, 2, "zestawak-cli pair: nieznana opcja '--tables'"},
    UsageCase{"PairRepeated", {"pair", "--json", "--system=swiss", "--json"}, 2, "zestawak-cli pair: opcja '--json' podana więcej niż raz"},
    UsageCase{"PairEqualsForm", {"pair", "round.json", "--system=dubov"}, 0, "Rozstawienie systemem Dubov:"},
    UsageCase{"PairDoubleDash", {"pair", "--system", "swiss", "--", "--json"}, 1, "zestawak-cli pair: nie da się odczytać pliku --json: nie ma takiego pliku"},
    UsageCase{"PairTwoFiles", {"pair", "--system", "swiss", "round.json", "round.json"}, 2, "zestawak-cli pair: nieoczekiwany argument 'round.json'"},
    // the program itself
    UsageCase{"NoCommand", {}, 2, "zestawak-cli: brak polecenia (na przykład turnieje, rozstaw, pokaż, cofnij)"},
    UsageCase{"UnknownCommandClose", {"rozstwa"}, 2, "zestawak-cli: nieznane polecenie 'rozstwa'; czy chodziło o 'rozstaw'?"},
    UsageCase{"UnknownCommand", {"frobnicate"}, 2, "zestawak-cli: nieznane polecenie 'frobnicate'"},
    UsageCase{"UnknownProgramOption", {"--verbose"}, 2, "zestawak-cli: nieznana opcja '--verbose'"},
    UsageCase{"HelpOfAnUnknownCommand", {"help", "sed"}, 2, "zestawak-cli: nieznane polecenie 'sed'; czy chodziło o 'seed'?"},
    UsageCase{"Version", {"--version"}, 0, "zestawak-cli 1.0"},
    UsageCase{"ShortVersion", {"-V"}, 0, "zestawak-cli 1.0"}),
    [](const ::testing::TestParamInfo<UsageCase>& param) { return std::string(param.param.what); });
// clang-format on

TEST_F(CommandLineTest, VersionNamesTheFirebirdClientOnItsOwnLine) {
    const ProcessResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    const std::vector<std::string> said = lines(version.out);
    // Exactly two lines, the program's version and the client library's. The check has to stop the
    // test, since said[1] is read next.
    ASSERT_EQ(said.size(), 2u) << version.out;
    // Only the major version is fixed, so a newer 3.x client library does not break the test.
    EXPECT_EQ(said[1].rfind("biblioteka klienta Firebird 3.", 0), 0u) << version.out;
}

// Every command's help in the same four parts, its exit codes ascending; the same page for
// "help X", "pomoc X" and "X --help".
TEST_F(CommandLineTest, EveryHelpPageHasTheSameShapeWhereverItIsAskedFor) {
    // The English names are enough here, because PolishNamesRunTheEnglishCommands compares the
    // Polish names' pages with these.
    for (const char* command :
         {"seed", "show", "undo", "tournaments", "settings", "export", "pair"}) {
        const ProcessResult page = run({command, "--help"});
        EXPECT_EQ(page.exitCode, 0) << command;
        // Each search starts where the previous part was found, so the parts must be present and
        // also in this order.
        std::size_t at = 0;
        for (const char* part :
             {"Użycie: zestawak-cli ", "\nOpcje:\n", "\nPrzykłady:\n", "\nKody wyjścia:\n"}) {
            const std::size_t found = page.out.find(part, at);
            EXPECT_NE(found, std::string::npos) << command << " lacks " << part;
            // A missing part leaves the position as it was, so the remaining parts are still
            // looked for and one gap is reported once. After the loop the position is that of the
            // exit codes, the last part.
            at = found == std::string::npos ? at : found;
        }
        // Lower than any code, so a list that begins with 0 passes the first comparison.
        int previous = -1;
        for (const std::string& line : lines(page.out.substr(at))) {
            // A code's line has two spaces and then the digit, so "  2 ..." is read as 2. Lines
            // indented further, such as the continuation of a description, have a space in the
            // third place and are skipped.
            if (line.size() > 3 && line.rfind("  ", 0) == 0 && std::isdigit(line[2])) {
                // Strictly ascending, so a code listed twice fails as well. Only one digit is
                // read, which means a code of 10 or more would be taken for its first digit.
                EXPECT_LT(previous, line[2] - '0') << command << ": " << line;
                previous = line[2] - '0';
            }
        }
        // The page from --help is the reference. The two spellings of the help command and the
        // short option must give it byte for byte.
        EXPECT_EQ(run({"help", command}).out, page.out) << command;
        EXPECT_EQ(run({"pomoc", command}).out, page.out) << command;
        EXPECT_EQ(run({command, "-h"}).out, page.out) << command;
    }
    EXPECT_EQ(run({"help"}).out, run({"--help"}).out);
}

// Each Polish name runs the English command: the same help page, the same refusal, which names
// the command as it was typed.
TEST_F(CommandLineTest, PolishNamesRunTheEnglishCommands) {
    // The command pokaż is listed a second time without its diacritic, for keyboards on which the
    // letter is hard to type.
    const std::vector<std::pair<const char*, const char*>> names = {
        {"rozstaw", "seed"},         {"pokaż", "show"},
        {"pokaz", "show"},           {"cofnij", "undo"},
        {"turnieje", "tournaments"}, {"ustawienia", "settings"},
        {"eksport", "export"},       {"paruj", "pair"}};
    for (const auto& [polish, english] : names) {
        EXPECT_EQ(run({polish, "--help"}).out, run({english, "--help"}).out) << polish;
        // An option that no command knows gets the same refusal from each of them, so the two
        // errors may differ only in the command's name.
        const ProcessResult polishError = run({polish, "--no-such-option"});
        const ProcessResult englishError = run({english, "--no-such-option"});
        EXPECT_EQ(polishError.exitCode, 2) << polish;
        std::string said = englishError.err;
        const std::string englishName = std::string("zestawak-cli ") + english;
        // Replaces each mention of the command, in the error line and in the line that points to
        // the help. The search resumes at the place just replaced, so the loop ends only because
        // no Polish name here begins with its English one; a new pair has to keep to that.
        for (std::size_t at = said.find(englishName); at != std::string::npos;
             at = said.find(englishName, at)) {
            said.replace(at, englishName.size(), std::string("zestawak-cli ") + polish);
        }
        EXPECT_EQ(polishError.err, said) << polish;
    }
}

// Three tournaments whose names share a beginning and carry Polish letters; newest first they
// are Puchar Łodzi (0), Puchar Żółwia 2 (1), Puchar Żółwia (2).
class TournamentByNameTest : public CommandLineTest {
protected:
    // Only Puchar Łodzi has a round, because it takes over the five-player table together with
    // reference 12. The other two are bare tournament rows. The dates and not the order of
    // insertion decide the positions, so changing a date moves the numbers the tests expect.
    void SetUp() override {
        CommandLineTest::SetUp();
        TournamentTable lodz = fivePlayerRound();
        lodz.tournament = {12, "Puchar Łodzi", "2025-01-01"};
        add(db, lodz);
        db.add(TournamentRow{1, "Puchar Żółwia", "2024-01-01"});
        db.add(TournamentRow{2, "Puchar Żółwia 2", "2024-06-01"});
    }
    // The tournament `tournaments` marks as chosen, by its line.
    ProcessResult chosen(const char* selector) const {
        return run({"tournaments", "--tournament", selector});
    }
};

TEST_F(TournamentByNameTest, ChoosesByPositionExactNameFoldedNameOrUniquePrefix) {
    struct Choice {
        const char* selector;
        const char* markedLine;
    };
    // Puchar Żółwia is also the beginning of Puchar Żółwia 2, so an exact name has to win over a
    // prefix, and the same in capitals over a prefix of the folded names. Folding drops case and
    // Polish diacritics: "puchar l" finds Łodzi because Ł counts as l.
    for (const Choice& c : std::vector<Choice>{{"1", "* 1  Puchar Żółwia 2"},
                                               {"Puchar Żółwia", "* 2  Puchar Żółwia"},
                                               {"puchar zolwia 2", "* 1  Puchar Żółwia 2"},
                                               {"PUCHAR ŻÓŁWIA", "* 2  Puchar Żółwia"},
                                               {"puchar l", "* 0  Puchar Łodzi"},
                                               {"Puchar Ł", "* 0  Puchar Łodzi"}}) {
        const ProcessResult result = chosen(c.selector);
        EXPECT_EQ(result.exitCode, 0) << c.selector << ": " << result.err;
        // The line end put in front lets the first line of the output match like the others. The
        // one behind the name keeps "Puchar Żółwia" from being found inside "Puchar Żółwia 2".
        EXPECT_NE(("\n" + result.out).find(std::string("\n") + c.markedLine + "\n"),
                  std::string::npos)
            << c.selector << ":\n"
            << result.out;
    }
    // The command then works on that tournament's reference.
    const ProcessResult shown = run({"show", "--json", "--tournament", "puchar ło"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_TRUE(shown.out.ends_with(", \"tournamentRef\": 12}\n")) << shown.out;
    const ProcessResult seeded =
        run({"seed", "--system", "halves", "--dry-run", "--json", "--tournament=Puchar Łodzi"});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_TRUE(seeded.out.ends_with(", \"tournamentRef\": 12}\n")) << seeded.out;
    // Choosing a tournament that has no round is not an error of the choice: the title already
    // carries the chosen name, and only the round is missing.
    EXPECT_EQ(run({"show", "--tournament", "Puchar Żółwia"}).err,
              "Turniej „Puchar Żółwia”, bez rund:\n"
              "zestawak-cli show: turniej nie ma jeszcze żadnej rundy; proszę ją dodać w programie "
              "turniejowym.\n");
}

TEST_F(TournamentByNameTest, AnAmbiguousOrUnknownNameListsTheCandidatesWithTheirPositions) {
    // This beginning fits two names and is neither of them in full, so nothing is chosen. Only the
    // candidates are listed, with the positions that can be typed instead.
    const ProcessResult ambiguous = run({"show", "--tournament", "puchar ż"});
    EXPECT_EQ(ambiguous.exitCode, 1);
    EXPECT_EQ(ambiguous.out, "");
    EXPECT_EQ(ambiguous.err, "zestawak-cli show: 'puchar ż' to początek nazwy kilku turniejów; "
                             "proszę podać dłuższy albo pozycję:\n"
                             "  1  Puchar Żółwia 2\n"
                             "  2  Puchar Żółwia\n");
    // Nothing fits, not even as a beginning, so all the tournaments are listed as a help.
    const ProcessResult unknown =
        run({"seed", "--system", "swiss", "--tournament", "Puchar Krakowa"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "zestawak-cli seed: nie ma turnieju 'Puchar Krakowa'; turnieje w bazie "
                           "danych:\n"
                           "  0  Puchar Łodzi\n"
                           "  1  Puchar Żółwia 2\n"
                           "  2  Puchar Żółwia\n");
    // The positions run from 0 to 2, so 3 is the first one past the end. A number gets a short
    // answer that points to the listing command and no list of names.
    const ProcessResult past = run({"export", "--tournament", "3"});
    EXPECT_EQ(past.exitCode, 1);
    EXPECT_EQ(past.err, "zestawak-cli export: nie ma turnieju na pozycji 3 (wypisze je "
                        "'zestawak-cli turnieje')\n");
}

TEST_F(TournamentByNameTest, TwoTournamentsOfOneNameAreChosenByPositionOnly) {
    // The oldest date puts it last, at position 3, and leaves the positions of the others as they
    // were.
    db.add(TournamentRow{3, "Puchar Łodzi", "2023-01-01"});
    // Both names match exactly, so even the full name cannot decide and the position is the only
    // way left.
    const ProcessResult twice = run({"undo", "--tournament", "Puchar Łodzi"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_EQ(twice.err, "zestawak-cli undo: kilka turniejów nazywa się 'Puchar Łodzi'; proszę "
                         "podać pozycję:\n"
                         "  0  Puchar Łodzi\n"
                         "  3  Puchar Łodzi\n");
    EXPECT_NE(chosen("3").out.find("\n* 3  Puchar Łodzi\n"), std::string::npos);
    // Position 0 is the first line of the output, with no line end before it, so the match is tied
    // to the start of the text.
    EXPECT_EQ(chosen("0").out.rfind("* 0  Puchar Łodzi\n", 0), 0u);
}

TEST_F(TournamentByNameTest, ANameOfDigitsIsAPosition) {
    // Dated before the others, so it takes position 3 and does not move the tournament at position
    // 2.
    db.add(TournamentRow{4, "2", "2022-01-01"});
    // "2" is the position of Puchar Żółwia, not the tournament named "2" at position 3.
    EXPECT_NE(chosen("2").out.find("\n* 2  Puchar Żółwia\n"), std::string::npos);
}

} // namespace
} // namespace zestawak::test
