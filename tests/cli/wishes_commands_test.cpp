/*
 * Each test starts the command line program as a separate process and judges it from outside, by
 * its exit code, its two output streams and the files left in the wishes folder. The fixture gives
 * every test its own database with one tournament and its own home folder, so what one run leaves
 * for the next passes through the disk. Avoid lists and fixed tables are first stored with unikaj
 * and stół, then the pairing command rozstaw is run to see how they change a round. Many tests
 * take a plain dry run first and measure later runs against it, which needs pairings that repeat
 * exactly for the same data.
 */
#include "process_runner.h"
#include "program_home.h"
#include "tournaments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace zestawak::test {
namespace {

// unikaj and stół on a test database, the file of ours under a private configuration folder.
class WishesCommandsTest : public ::testing::Test {
protected:
    // Runs before each test. The alias file ties the name SCRABBLE to this test's database path,
    // so the started program opens that database. The tournament has to be there before the first
    // command runs.
    void SetUp() override {
        programHome.writeEmptyRegistry();
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() +
                                   "\nCharacterSet=WIN1250\n");
        addTournament(db);
    }

    // Every call is a new process, so nothing is remembered in memory between two calls of one
    // test. The returned result carries exitCode, out and err, and a failing command is reported
    // there for the test to judge.
    ProcessResult run(std::vector<std::string> arguments) const {
        return runProcess(requestIn(programHome, ZESTAWAK_CLI, std::move(arguments)));
    }

    // A folder that does not exist yet gives an empty list, the same as a folder without files,
    // because directory_iterator would throw on a missing path. The order of entries is
    // unspecified, so tests call front() after checking that there is exactly one file.
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> found;
        const auto folder = home.path() / "config" / "zestawak" / "wishes";
        if (std::filesystem::exists(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.is_regular_file()) { // not the folder of files set aside
                    found.push_back(entry.path());
                }
            }
        }
        return found;
    }

    TestDatabase db;
    // Must stay declared before programHome, whose initializer reads home.path(). Members are
    // built in declaration order.
    TempDirectory home{"zestawak-home"};
    ProgramHome programHome = ProgramHome::under(home.path());
};

TEST_F(WishesCommandsTest, AvoidListsAreAddedShownAndRemovedInOurFileOnly) {
    // Compared with a second snapshot at the end of the test, to show that adding, listing and
    // removing leave the database untouched.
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
    // Both lists share one file, as they belong to the same tournament.
    ASSERT_EQ(files().size(), 1U);

    EXPECT_EQ(run({"unikaj", "usuń", "--name", "Klub Łódź"}).out,
              "Usunięto listę unikania: nr 3, 7 (Klub Łódź).\n");
    // The list 3, 7 has just been removed by its name, so asking for it by numbers finds nothing
    // and gives exit code 4, not the 2 of a malformed request.
    const ProcessResult missing = run({"unikaj", "usun", "3", "7"});
    EXPECT_EQ(missing.exitCode, 4) << missing.err;
    // The list was added as 1, 2, 5. Removing it as 5, 1, 2 works because the order of the numbers
    // does not matter.
    EXPECT_EQ(run({"unikaj", "usun", "5", "1", "2"}).exitCode, 0);
    EXPECT_EQ(run({"unikaj", "pokaż"}).out,
              "Turniej Turniej o Puchar Łodzi nie ma list unikania.\n");
    // Removing the last list takes the file away too, instead of leaving an empty one behind.
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(WishesCommandsTest, FixedTablesAreSetReplacedAndRemoved) {
    EXPECT_EQ(run({"stół", "ustaw", "5", "3"}).exitCode, 0);
    // Setting a table again for the same player replaces the earlier wish: 5 goes from table 3 to
    // table 1, and the listing below has a single line for it.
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
    // Exit code 2 marks a request that cannot be understood, 1 a well-formed one that names a
    // start number the tournament lacks. The numbers of a list are counted without repeats, so 3,
    // 3 is one number and is refused like a lone 3.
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

TEST_F(WishesCommandsTest, FileOfAVanishedTournamentIsSaidOnceAndSetAside) {
    ASSERT_EQ(run({"stół", "ustaw", "5", "1"}).exitCode, 0);
    ASSERT_EQ(files().size(), 1U);
    const std::filesystem::path kept = files().front();
    // The name keeps the first 17 characters of the real file's stem and ends in 99, so it differs
    // from the kept file but still reads as a tournament's file, one the database does not have.
    const auto orphan = kept.parent_path() / (kept.stem().string().substr(0, 17) + "99.txt");
    const auto stale = kept.parent_path() / "stale";
    const char* said = "dotyczy turnieju, którego nie ma już w bazie danych";
    // Every command that reads the folder says it, the first time only.
    const std::vector<std::vector<std::string>> commands{
        {"stół", "pokaż"},
        {"unikaj", "pokaz"},
        {"rozstaw", "--system", "szwajcar", "--dry-run"},
        {"rozstaw", "--compare"},
        {"eksport"},
    };
    std::size_t setAside = 0;
    for (const std::vector<std::string>& command : commands) {
        // copy_file fails if the target exists, so each pass relies on the previous command having
        // moved the orphan away.
        std::filesystem::copy_file(kept, orphan);
        const ProcessResult first = run(command);
        EXPECT_EQ(first.exitCode, 0) << command.front() << first.err;
        EXPECT_NE(first.err.find(said), std::string::npos) << command.front() << first.err;
        EXPECT_NE(first.err.find((stale / orphan.filename()).stem().string()), std::string::npos)
            << first.err;
        const ProcessResult again = run(command);
        EXPECT_EQ(again.err.find(said), std::string::npos) << command.front() << again.err;
        // Moved aside, never deleted; the tournament's own file stays where it is.
        EXPECT_FALSE(std::filesystem::exists(orphan));
        EXPECT_EQ(files(), std::vector<std::filesystem::path>{kept});
        // The same file name is set aside five times and the count must grow from 1 to 5, so a
        // later file may not overwrite an earlier one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(stale),
                                std::filesystem::directory_iterator()),
                  static_cast<std::ptrdiff_t>(++setAside));
    }
}

// The start numbers at a table of a text table: "   1  nr 3 …  nr 7 …".
std::pair<std::string, std::string> pairAt(const std::string& out, int table) {
    // The two spaces after the number keep table 1 from matching table 10. A dot does not match a
    // line break, so both numbers come from one line: "   1  nr 3 … nr 7 …" gives 3 and 7. Without
    // a match the result is two empty strings.
    const std::regex line("\\n +" + std::to_string(table) + "  nr (\\d+) .*? nr (\\d+) ");
    std::smatch found;
    if (!std::regex_search(out, found, line)) {
        return {};
    }
    return {found[1], found[2]};
}

TEST_F(WishesCommandsTest, TheComparisonCountsTheListsPairsOnlyWhileAListBinds) {
    const char* row = "Pary z list unikania";
    EXPECT_EQ(run({"rozstaw", "--compare"}).out.find(row), std::string::npos);
    EXPECT_EQ(run({"rozstaw", "--compare", "--json"}).out.find("avoidedPairs"), std::string::npos);
    // Seven players make three tables with one player left over. With all of them on one list, no
    // pair can escape it.
    ASSERT_EQ(
        run({"unikaj", "dodaj", "1", "2", "3", "4", "5", "6", "7", "--name", "Wszyscy"}).exitCode,
        0);
    const ProcessResult text = run({"rozstaw", "--compare"});
    EXPECT_NE(text.out.find(row), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("para z listy unikania: Wszyscy (stół 1)"), std::string::npos)
        << text.out;
    // Only the Danish system pairs: each of its three pairs is the list's.
    const QJsonArray systems =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(run({"rozstaw", "--compare", "--json"}).out))
            .object()["systems"]
            .toArray();
    ASSERT_EQ(systems.size(), 4);
    for (const auto& system : systems) {
        const QJsonObject entry = system.toObject();
        const bool danish = entry["system"].toString() == QStringLiteral("danish");
        EXPECT_EQ(entry["pairs"].toBool(), danish);
        if (danish) {
            const QJsonArray pairs = entry["avoidedPairs"].toArray();
            ASSERT_EQ(pairs.size(), 3);
            for (int table = 0; table < 3; ++table) {
                // Tables are counted from 1 but lists from 0, so the first table and the only list
                // give tableNr 1 and avoidList 0.
                EXPECT_EQ(pairs[table].toObject(),
                          (QJsonObject{{"tableNr", table + 1},
                                       {"avoidList", 0},
                                       {"name", QStringLiteral("Wszyscy")}}));
            }
        }
    }
    // Past its round the list binds no more: nothing is said of it.
    ASSERT_EQ(run({"unikaj", "usuń", "--name", "Wszyscy"}).exitCode, 0);
    ASSERT_EQ(run({"unikaj", "dodaj", "1", "2", "--until-round", "1"}).exitCode, 0);
    EXPECT_EQ(run({"rozstaw", "--compare"}).out.find(row), std::string::npos);
}

TEST_F(WishesCommandsTest, SeedKeepsAListApartSaysSoAndPairsWithoutItWhenAsked) {
    const std::vector<std::string> dryRun{"rozstaw", "--system", "szwajcar", "--dry-run"};
    const ProcessResult plain = run(dryRun);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const auto [first, second] = pairAt(plain.out, 1);
    ASSERT_FALSE(first.empty()) << plain.out;
    // The list is made from a pair the program has just chosen, so it is certain to stand in the
    // way of the plain pairing.
    ASSERT_EQ(run({"unikaj", "dodaj", first, second, "--name", "Klub"}).exitCode, 0);

    const ProcessResult kept = run(dryRun);
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    for (int table = 1; table <= 3; ++table) {
        const auto pair = pairAt(kept.out, table);
        // Compared as sets, so the pair counts as found whichever of the two is named first.
        EXPECT_NE(std::set<std::string>({pair.first, pair.second}),
                  std::set<std::string>({first, second}))
            << kept.out;
    }
    EXPECT_NE(kept.err.find("Listy unikania w tej rundzie: 1;"), std::string::npos) << kept.err;

    std::vector<std::string> ignoring = dryRun;
    ignoring.push_back("--ignore-avoid");
    const ProcessResult without = run(ignoring);
    // With the lists ignored, even the note about lists in force must be gone, so both streams are
    // compared whole.
    EXPECT_EQ(without.out, plain.out);
    EXPECT_EQ(without.err, plain.err);
}

// Unlike the Swiss system, the Danish one does not part the players of a list. The pair stays at
// its table and the output names the list beside it.
TEST_F(WishesCommandsTest, DanishMarksAPairFromAList) {
    const std::vector<std::string> dryRun{"rozstaw", "--system", "dunczyk", "--dry-run"};
    const auto [first, second] = pairAt(run(dryRun).out, 1);
    ASSERT_EQ(run({"unikaj", "dodaj", first, second, "--name", "Klub Łódź"}).exitCode, 0);
    const ProcessResult marked = run(dryRun);
    EXPECT_EQ(pairAt(marked.out, 1), std::make_pair(first, second));
    EXPECT_NE(marked.out.find("para z listy unikania: Klub Łódź"), std::string::npos) << marked.out;
}

TEST_F(WishesCommandsTest, FixedTableMovesTheGameAndABadOneIsSaid) {
    const std::vector<std::string> dryRun{"rozstaw", "--system", "szwajcar", "--dry-run"};
    const ProcessResult plain = run(dryRun);
    const auto third = pairAt(plain.out, 3);
    const auto firstPair = pairAt(plain.out, 1);
    // Pinning one player moves the whole game: the pair from table 3 goes to table 1 and the pair
    // it displaces takes table 3. The pinned player is the second of the pair and must still be
    // second afterwards.
    ASSERT_EQ(run({"stół", "ustaw", third.second, "1"}).exitCode, 0);
    const ProcessResult moved = run(dryRun);
    EXPECT_EQ(moved.exitCode, 0) << moved.err;
    EXPECT_EQ(pairAt(moved.out, 1), third); // the starts unchanged
    EXPECT_EQ(pairAt(moved.out, 3), firstPair);

    // Replaces the wish for table 1. The round has no table 9, so the wish is skipped with a note
    // on the error stream and the pairing is the plain one again.
    ASSERT_EQ(run({"stół", "ustaw", third.second, "9"}).exitCode, 0);
    const ProcessResult beyond = run(dryRun);
    EXPECT_EQ(beyond.out, plain.out);
    EXPECT_NE(beyond.err.find("Stały stół pominięty w tej rundzie: nr " + third.second +
                              " przy stole 9, bo runda nie ma takiego stołu."),
              std::string::npos)
        << beyond.err;
}

TEST_F(WishesCommandsTest, ListsThatBlockTheRoundAreNamedWithTheWayWithoutThem) {
    ASSERT_EQ(
        run({"unikaj", "dodaj", "1", "2", "3", "4", "5", "6", "7", "--name", "Wszyscy"}).exitCode,
        0);
    // A list of everybody leaves the Swiss system no allowed pair. Exit code 3 tells this apart
    // from wrong requests, and the message repeats the given command with --ignore-avoid added.
    const ProcessResult blocked = run({"rozstaw", "--system", "szwajcar", "--dry-run"});
    EXPECT_EQ(blocked.exitCode, 3);
    EXPECT_NE(blocked.err.find("Rozstawienia nie dopuszczają listy unikania: nr 1, nr 2, nr 3, "
                               "nr 4, nr 5, nr 6, nr 7 (Wszyscy). Bez nich runda się rozstawia: "
                               "zestawak-cli rozstaw --system szwajcar --dry-run --ignore-avoid"),
              std::string::npos)
        << blocked.err;
    // Runs the command the message suggests, to show that it does lead to a pairing.
    EXPECT_EQ(run({"rozstaw", "--system", "szwajcar", "--dry-run", "--ignore-avoid"}).exitCode, 0);
}

TEST_F(WishesCommandsTest, SeedWithADamagedFileSaysSoAndPairsByTheRulesAlone) {
    const std::vector<std::string> dryRun{"rozstaw", "--system", "szwajcar", "--dry-run"};
    const ProcessResult plain = run(dryRun);
    const auto [first, second] = pairAt(plain.out, 1);
    ASSERT_EQ(run({"unikaj", "dodaj", first, second}).exitCode, 0);
    ASSERT_EQ(files().size(), 1U);
    // The list above this line is still well formed, yet the pairing below must equal the plain
    // one: one bad line puts the whole file out of use. Pairing goes on with exit code 0, while a
    // command that edits the file stops with 1.
    std::ofstream(files().front(), std::ios::app) << "table 5\n";
    const ProcessResult damaged = run(dryRun);
    EXPECT_EQ(damaged.exitCode, 0) << damaged.err;
    EXPECT_EQ(damaged.out, plain.out);
    // rfind from position 0 matches at the very start or not at all, so the warning has to open
    // the error stream.
    EXPECT_EQ(damaged.err.rfind("Uwaga: Plik list unikania i stałych stołów ", 0), 0U)
        << damaged.err;
    EXPECT_NE(damaged.err.find("jest uszkodzony (wiersz 5: brak liczby dodatniej: stół)"),
              std::string::npos)
        << damaged.err;
}

} // namespace
} // namespace zestawak::test
