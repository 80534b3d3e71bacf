// zestawak-cli show and the players' names, on real embedded databases, run as the referee
// runs the command line.
#include "process_runner.h"
#include "program_home.h"
#include "tournaments.h"

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace zestawak::test {
namespace {

// Tournament 12, round 2 pre-seeded: 501 v 502, 503 v 505, the bye of 504 (credit in its row).
class ShowCommandTest : public ::testing::Test {
protected:
    // The alias file is what leads the program to this test's database, so it has to be written
    // before a run. A test that needs further keys calls writeAliases again, which puts a new file
    // in place of this one.
    void SetUp() override {
        addFivePlayerRound(db);
        programHome.writeEmptyRegistry();
        writeAliases("");
    }

    void writeAliases(const std::string& extra) const {
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() + "\n" + extra);
    }
    // Messages of the program quote this path, so the expected texts are built from it.
    std::string aliasFile() const { return programHome.aliasFile().string(); }
    // Names with what HTML, a spreadsheet and a terminal each must take as plain text.
    void addNameColumn() const {
        // The column is added in a call of its own, ahead of the updates, because in Firebird a
        // new column can be used only once the change that adds it is committed.
        db.execute("ALTER TABLE TOUR_PLAYER ADD SNAZWISKO VARCHAR(60)");
        // Player 505 is left out on purpose: the name stays null and the layouts must fall back to
        // the start number alone. The spaces around Łęcki must be gone in the output.
        db.execute(std::vector<std::string>{
            "UPDATE TOUR_PLAYER SET SNAZWISKO='Żółć <b>&amp;' WHERE LTOURPLAYERREF=501",
            "UPDATE TOUR_PLAYER SET SNAZWISKO='Nowak; \"Anna\"' WHERE LTOURPLAYERREF=502",
            "UPDATE TOUR_PLAYER SET SNAZWISKO='=1+2' WHERE LTOURPLAYERREF=503",
            "UPDATE TOUR_PLAYER SET SNAZWISKO='  Łęcki  ' WHERE LTOURPLAYERREF=504"});
    }

    // A run that did not finish is reported here with its summary. The check does not stop the
    // test, so the caller's own expectations are still evaluated on what came back.
    ProcessResult run(std::vector<std::string> arguments) const {
        ProcessResult result = runProcess(
            requestIn(programHome, ZESTAWAK_CLI, std::move(arguments), std::chrono::seconds(60)));
        EXPECT_TRUE(result.finished()) << result.summary;
        return result;
    }

    TestDatabase db;
    TempDirectory home{"zestawak-home"};
    // Built from home, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    ProgramHome programHome = ProgramHome::under(home.path());
};

// What follows a layout's title line.
std::string tables(const std::string& text) {
    // Text without a line end comes back whole, because npos + 1 wraps round to 0.
    return text.substr(text.find('\n') + 1);
}

TEST_F(ShowCommandTest, ShowsTheRoundByStartNumbersWithThePointsBeforeItAndChangesNothing) {
    // Taken before the run and compared after it, which is how the test shows that show only
    // reads.
    const std::string before = db.snapshot();
    const ProcessResult shown = run({"show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    // 504's row holds the bye's 0.5 and 300; shown are the 0 and 360 it had before the round.
    // 501 started in round 1 and starts again: two starts, no second move.
    EXPECT_EQ(shown.out, "Turniej, runda 2:\n"
                         "Stół  Zaczyna     Duże  Małe   Przeciwnik  Duże  Małe   Uwagi\n"
                         "   1  nr 1           1   420   nr 2           1   400   nr 1: zaczyna "
                         "2 razy, drugi 0 razy\n"
                         "   2  nr 3           0   380   nr 5         0,5   300\n"
                         "Pauza (stół 3): nr 4, duże punkty 0, małe punkty 360\n");
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(ShowCommandTest, ShowsWhatASeedWroteInTheLayoutTheSeedPrinted) {
    const ProcessResult seeded = run({"seed", "--system", "duńczyk"});
    ASSERT_EQ(seeded.exitCode, 0) << seeded.err;
    // The two commands head their output differently, so the title lines are cut off before the
    // tables are compared.
    const std::string seedTables = tables(seeded.out);
    const ProcessResult shown = run({"show", "--format", "text"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    // Seed may print more after its table, so only as many bytes as show printed are compared. If
    // seed printed less than that, substr returns the shorter text and the comparison fails as
    // well.
    EXPECT_EQ(seedTables.substr(0, tables(shown.out).size()), tables(shown.out)) << seeded.out;
}

// One set of awkward names goes through each format in turn, since each has its own characters to
// escape: text leaves them alone, CSV quotes them, HTML turns them into entities and JSON carries
// no names.
TEST_F(ShowCommandTest, NamesFromAColumnOfTourPlayerInEveryFormat) {
    addNameColumn();
    writeAliases("PlayerName=snazwisko\n"); // the catalogue's spelling is used: SNAZWISKO

    const ProcessResult text = run({"show"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    // Column widths count characters, not UTF-8 bytes. The first cell has 18 characters and 5
    // spaces after it, the one of nr 3 has 9 characters and 14 spaces: both reach 23, although
    // Żółć alone takes 8 bytes.
    EXPECT_EQ(text.out, "Turniej, runda 2:\n"
                        "Stół  Zaczyna             Duże  Małe   Przeciwnik          Duże  Małe   "
                        "Uwagi\n"
                        "   1  nr 1 Żółć <b>&amp;     1   420   nr 2 Nowak; \"Anna\"     1   400   "
                        "nr 1: zaczyna 2 razy, drugi 0 razy\n"
                        "   2  nr 3 =1+2              0   380   nr 5                 0,5   300\n"
                        "Pauza (stół 3): nr 4 Łęcki, duże punkty 0, małe punkty 360\n");

    const ProcessResult csv = run({"show", "--format", "csv"});
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    // The byte order mark tells a spreadsheet that the file is UTF-8. A field holding a semicolon
    // or a quote is quoted, with inner quotes doubled, which is why the name ending in &amp; is
    // quoted too. The apostrophe before =1+2 keeps it from being calculated as a formula. Here the
    // bye is an ordinary row with pauza as the opponent.
    EXPECT_EQ(csv.out, "\xEF\xBB\xBF"
                       "Stół;Nr zaczynającego;Zaczyna;Duże pkt zaczynającego;Małe pkt "
                       "zaczynającego;Nr przeciwnika;Przeciwnik;Duże pkt przeciwnika;Małe pkt "
                       "przeciwnika;Uwagi\r\n"
                       "1;1;\"Żółć <b>&amp;\";1;420;2;\"Nowak; \"\"Anna\"\"\";1;400;nr 1: "
                       "zaczyna 2 razy, drugi 0 razy\r\n"
                       "2;3;'=1+2;0;380;5;;0,5;300;\r\n"
                       "3;4;Łęcki;0;360;;pauza;;;\r\n");

    const ProcessResult html = run({"show", "--format", "html"});
    EXPECT_EQ(html.exitCode, 0) << html.err;
    // Fragments are looked for instead of the whole page, because its head line tells when it was
    // printed and so differs from run to run. The &amp; that is part of the name must come out as
    // &amp;amp;, or a browser would show a bare ampersand.
    for (const char* part :
         {"<!DOCTYPE html>", "<meta charset=\"utf-8\">", "<title>Turniej, runda 2</title>",
          "<td class=\"table\">1</td><td class=\"name\">nr 1 Żółć &lt;b&gt;&amp;amp;</td>",
          "<td class=\"name\">nr 2 Nowak; &quot;Anna&quot;</td>", "td.table { font-size: 15pt;",
          "<p class=\"head\">Turniej „Turniej”, runda 2; wydrukowano ",
          "<p class=\"bye\">Pauza: nr 4 Łęcki, duże punkty 0, małe punkty 360</p>",
          "<h2>Gdzie kto gra</h2>", "<li>Łęcki (nr 4) <span class=\"place\">— pauza</span></li>"}) {
        EXPECT_NE(html.out.find(part), std::string::npos) << part << "\n" << html.out;
    }
    // The only possible source of this tag is the name of player 501, so finding it would mean a
    // name reached the page unescaped. The check holds as long as the page uses no such tag
    // itself.
    EXPECT_EQ(html.out.find("<b>"), std::string::npos);
    EXPECT_EQ(html.out.find("http"), std::string::npos) << "the page must need nothing else";

    const ProcessResult json = run({"show", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // JSON identifies players by their references, so the name column leaves no trace in it. The
    // bye is a pairing like the others, with 0 as the second player.
    EXPECT_EQ(json.out, "{\"system\": null, \"pairing\": [\n"
                        "  {\"tableNr\": 1, \"player1Ref\": 501, \"player2Ref\": 502},\n"
                        "  {\"tableNr\": 2, \"player1Ref\": 503, \"player2Ref\": 505},\n"
                        "  {\"tableNr\": 3, \"player1Ref\": 504, \"player2Ref\": 0}\n"
                        "], \"tournamentRef\": 12}\n");
    EXPECT_EQ(run({"show", "--format", "json"}).out, json.out);
}

TEST_F(ShowCommandTest, NamesFromATableThatTourPlayerReferences) {
    db.execute(std::vector<std::string>{
        "CREATE TABLE PLAYER (LPLAYERREF INTEGER NOT NULL PRIMARY KEY, SIMIE VARCHAR(40), "
        "SNAZWISKO VARCHAR(60))",
        "ALTER TABLE TOUR_PLAYER ADD LPLAYERREF INTEGER"});
    // Covers three gaps besides the full name of 501: 505 has a null first name, 502 points to a
    // row that does not exist, and 503 and 504 keep a null reference.
    db.execute(std::vector<std::string>{
        "INSERT INTO PLAYER VALUES (7, 'Małgorzata', 'Żurawska')",
        "INSERT INTO PLAYER VALUES (8, NULL, 'Ślusarczyk')",
        "UPDATE TOUR_PLAYER SET LPLAYERREF=7 WHERE LTOURPLAYERREF=501",
        "UPDATE TOUR_PLAYER SET LPLAYERREF=8 WHERE LTOURPLAYERREF=505",
        "UPDATE TOUR_PLAYER SET LPLAYERREF=99 WHERE LTOURPLAYERREF=502"}); // no such player
    // The part before the colon is a column that must exist in both tables, as the NSTARTNR case
    // of the next test shows. The columns after the dot are put together into one name in the
    // order given.
    writeAliases("PlayerName=LPLAYERREF:PLAYER.SIMIE,SNAZWISKO\n");
    const ProcessResult seeded = run({"seed", "--system", "polowkowy", "--dry-run"});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    // The parts are joined by one space. For nr 5 the null first name must leave neither a gap nor
    // a stray space before the surname.
    EXPECT_NE(seeded.out.find("nr 1 Małgorzata Żurawska "), std::string::npos) << seeded.out;
    EXPECT_NE(seeded.out.find("nr 5 Ślusarczyk "), std::string::npos) << seeded.out;
    // A reference to no player must cost 502 only the name, not the place in the pairing.
    EXPECT_NE(seeded.out.find("nr 2 "), std::string::npos) << seeded.out;
    EXPECT_TRUE(seeded.out.starts_with("Rozstawienie systemem Połówkowy:\n")) << seeded.out;
}

// The names are a feature of our own: a key that does not fit the database leaves only them
// out, said once, and the command goes on by start numbers.
TEST_F(ShowCommandTest, ANameKeyTheDatabaseDoesNotFitLeavesOnlyTheNamesOutSaidOnce) {
    struct Case {
        const char* key;
        const char* said;
    };
    // The cases fail at different steps: the column is missing from TOUR_PLAYER, the referenced
    // table is missing, or that table lacks the column that should join the two.
    const Case cases[] = {
        {"SNAZWISKO", "tabela TOUR_PLAYER nie ma kolumny SNAZWISKO"},
        {"LPLAYERREF:PLAYER.SNAZWISKO", "baza danych nie ma tabeli PLAYER"},
        {"NSTARTNR:TOURNAMENT.SOPIS", "tabela TOURNAMENT nie ma kolumny NSTARTNR"},
    };
    const std::string before = db.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        writeAliases(std::string("PlayerName=") + c.key + "\n");
        // Both a command that computes a pairing and one that only reads the round are tried, as
        // each has to give the warning under its own name.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"seed", "--system", "szwajcar", "--dry-run"},
              std::vector<std::string>{"show"}}) {
            const ProcessResult result = run(command);
            EXPECT_EQ(result.exitCode, 0) << result.err;
            const std::string warning = "zestawak-cli " + command.front() +
                                        ": uwaga: Klucz PlayerName= w pliku aliasów " +
                                        aliasFile() + " nie pasuje do bazy: " + c.said;
            const std::size_t at = result.err.find(warning);
            EXPECT_NE(at, std::string::npos) << result.err;
            // Searching again from one past the first match finds a repeated warning. If there was
            // no first match, at + 1 wraps to 0 and this check passes, so only the check above
            // fails.
            EXPECT_EQ(result.err.find(warning, at + 1), std::string::npos) << result.err;
            EXPECT_NE(result.out.find("nr 1 "), std::string::npos) << result.out;
        }
        EXPECT_EQ(db.snapshot(), before);
    }
}

// Named as the alias file names it, not by the statement's own name for it (NAME_PART_1).
TEST_F(ShowCommandTest, ANameColumnThatHoldsNoTextIsNamedAsTheAliasFileNamesIt) {
    // The column exists, so looking up its name succeeds, and only its binary type makes it unfit
    // to be a name.
    db.execute("ALTER TABLE TOUR_PLAYER ADD BNOTATKA BLOB SUB_TYPE 0");
    db.execute("UPDATE TOUR_PLAYER SET BNOTATKA='x'");
    // (The fixture's snapshot reads no BLOB.)
    const std::string gamesBefore =
        testing::PrintToString(db.query("SELECT * FROM GAME ORDER BY LGAMEREF"));
    writeAliases("PlayerName=bnotatka\n");
    const ProcessResult seeded = run({"seed", "--system", "szwajcar", "--dry-run"});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_NE(seeded.err.find("Klucz PlayerName= w pliku aliasów " + aliasFile() +
                              " nie pasuje do bazy: kolumna TOUR_PLAYER.BNOTATKA"),
              std::string::npos)
        << seeded.err;
    EXPECT_EQ(seeded.err.find("NAME_PART"), std::string::npos) << seeded.err;
    EXPECT_EQ(testing::PrintToString(db.query("SELECT * FROM GAME ORDER BY LGAMEREF")),
              gamesBefore);
}

TEST_F(ShowCommandTest, AliasFileErrorsAreSaidInPolishNamingTheFile) {
    struct Case {
        const char* extra;
        const char* said;
    };
    // These lines are wrong in themselves, whatever the database holds, so the command stops with
    // exit code 1. A well-formed key that merely does not fit the database is a warning and lets
    // the command go on. In the second case, text beyond a column name must be refused before it
    // can become part of a statement.
    const Case cases[] = {
        {"Port=abc\n", "sekcja [SCRABBLE]: Port=abc nie jest numerem portu (1 do 65535)."},
        {"PlayerName=SNAZWISKO FROM GAME --\n",
         "sekcja [SCRABBLE]: PlayerName=SNAZWISKO FROM GAME -- nie wskazuje kolumny"},
        {"Baza /x.fdb\n", "wiersz 3: oczekiwano [SEKCJI] albo wiersza Nazwa=wartość."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        writeAliases(c.extra);
        const ProcessResult shown = run({"show"});
        EXPECT_EQ(shown.exitCode, 1);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error text begins with the message.
        EXPECT_EQ(
            shown.err.rfind("zestawak-cli show: Plik aliasów " + aliasFile() + ", " + c.said, 0),
            0u)
            << shown.err;
    }
}

TEST_F(ShowCommandTest, OutputWritesTheFileItselfReplacingOneThatIsThere) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("runda.csv"));
    {
        // The enclosing block closes the file, and so writes out its buffered text, before the
        // program runs.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("stara zawartość, dłuższa niż nowa tabela, która ją zastąpi w całości\n");
    }
    const ProcessResult shown = run({"show", "--format", "csv", "--output", path.toStdString()});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, "");
    // The notice goes to standard error, while standard output stays empty because the table went
    // to the file.
    EXPECT_EQ(shown.err, "Zapisano w pliku " + path.toStdString() + ".\n");
    QFile written(path);
    // Opened without text mode, so the byte order mark and the CR LF line ends are compared as
    // they were written.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFStół;")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith(";;pauza;;;\r\n")) << bytes.toStdString();
}

TEST_F(ShowCommandTest, ATournamentWithoutARoundIsSaid) {
    // The date puts this tournament ahead of the fixture's, so it is the one show takes when none
    // is named.
    db.add(TournamentRow{40, "Nowy turniej", "2030-01-01"});
    const ProcessResult shown = run({"show"});
    EXPECT_EQ(shown.exitCode, 4);
    // The tournament is named first, without the program's prefix, so the referee sees which one
    // was meant before reading what is wrong.
    EXPECT_EQ(shown.err, "Turniej „Nowy turniej”, bez rund:\n"
                         "zestawak-cli show: turniej nie ma jeszcze żadnej rundy; proszę ją dodać "
                         "w programie turniejowym.\n");
}

TEST_F(ShowCommandTest, AMissingRegistryFileIsSaidNotSilentlyReplaced) {
    // Takes away the file that SetUp wrote. The settings then come from defaults, which is worth a
    // warning but no failure.
    std::filesystem::remove(programHome.registryFile());
    const ProcessResult shown = run({"show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.err.rfind("zestawak-cli show: uwaga: nie ma pliku rejestru " +
                                  programHome.registryFile().string() +
                                  ", więc obowiązują ustawienia domyślne",
                              0),
              0u)
        << shown.err;
}

TEST_F(ShowCommandTest, UnknownFormatIsAUsageError) {
    const ProcessResult shown = run({"show", "--format", "pdf"});
    EXPECT_EQ(shown.exitCode, 2);
    EXPECT_EQ(shown.err, "zestawak-cli show: nieznany format 'pdf' (text, csv, html albo json)\n"
                         "Pomoc: zestawak-cli show --help\n");
}

} // namespace
} // namespace zestawak::test
