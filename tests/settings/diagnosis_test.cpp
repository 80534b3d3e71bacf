/*
 * Plants one fault at a time in a database, its alias file or its server, then checks that the
 * connection diagnosis passes the steps before the fault, fails at it with a given phrase and
 * skips the rest. A case's plant function fills a World; the test adds rows, applies a schema
 * change if there is one, writes the alias file under a redirected XDG_CONFIG_HOME and runs
 * diagnoseConnection. Rows and neighbouring files are captured on both sides of that call, so a
 * write is noticed. Two more tests cover files of another on-disk structure and the guide's
 * chapter.
 */
#include "alias_file.h"
#include "database/messages.h"
#include "private_server.h"
#include "settings/diagnosis.h"
#include "settings/messages.h"
#include "silent_port.h"
#include "test_database.h"

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace zestawak::settings {
namespace {

namespace fs = std::filesystem;
using testing_support::writeFile;

// A Wine user.reg naming the alias KLUB.
const QByteArray kUserReg = "WINE REGISTRY Version 2\n"
                            "[Software\\\\Literion\\\\Baza Danych] 1700000000\n"
                            "\"Alias\"=\"KLUB\"\n";

// The rows of the four tables in the columns no case alters: compare two to prove that nothing
// was written.
std::vector<std::vector<std::string>> rows(const test::TestDatabase& database) {
    std::vector<std::vector<std::string>> all;
    // Each SELECT is ordered by its first column, so two reads of unchanged tables compare equal.
    // NROZNICAMP and NSCOREPLAYER2 are left out because two cases drop or retype them, and the
    // same statements must run in those cases too.
    for (const char* sql :
         {"SELECT LTOURNAMENTREF, SOPIS, DATA FROM TOURNAMENT ORDER BY 1",
          "SELECT LROUNDREF, NLP, BSYSTEM FROM ROUND ORDER BY 1",
          "SELECT LTOURPLAYERREF, DDP, NMP, NGRY, NSKALPY FROM TOUR_PLAYER ORDER BY 1",
          "SELECT LGAMEREF, NTABLENR, LTOURPLAYERREF1, LTOURPLAYERREF2, NSCOREPLAYER1 FROM GAME "
          "ORDER BY 1"}) {
        for (auto& row : database.query(sql)) {
            all.push_back(std::move(row));
        }
    }
    return all;
}

// Reads in binary mode so that the bytes compare exactly. A file that cannot be opened gives an
// empty string, not an error.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file beside the database, with its bytes, but the database itself.
std::map<std::string, std::string> filesBeside(const fs::path& database) {
    std::map<std::string, std::string> files;
    // The database is skipped because Firebird moves transaction counters in its file even for
    // reads; its rows are compared instead. Copies planted in the same folder, such as copy.fdb,
    // are included, so a case whose Database= names a copy has that file checked byte for byte.
    for (const auto& entry : fs::directory_iterator(database.parent_path())) {
        if (entry.path() != database) {
            files[entry.path().filename().string()] = fileBytes(entry.path());
        }
    }
    return files;
}

// Sets the header page's on-disk structure fields (hdr_ods_version at byte 18 with the
// Firebird flag, hdr_ods_minor at byte 64) of a copy, as another engine would have written it.
void writeOnDiskStructure(const fs::path& file, int major, int minor) {
    // Opening for both reading and writing keeps the existing contents; opening for writing alone
    // would truncate the database.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Both fields are written low byte first. For ODS 11.2 the version is 0x8000 | 11 = 0x800b,
    // stored as 0b 80, and the minor number 2 is stored as 02 00.
    const int version = 0x8000 | major;
    const char versionBytes[] = {static_cast<char>(version & 0xff),
                                 static_cast<char>(version >> 8)};
    const char minorBytes[] = {static_cast<char>(minor & 0xff), static_cast<char>(minor >> 8)};
    out.seekp(18);
    out.write(versionBytes, 2);
    out.seekp(64);
    out.write(minorBytes, 2);
}

// The database, the alias file and the registry of one case, with the servers it needs.
struct World {
    // Declared before the database so that it is destroyed after it: members go in reverse order,
    // and the database may still need its server while it is being removed.
    std::unique_ptr<test::PrivateServer> server;
    // Optional only because the plant chooses between embedded and server; every plant must fill
    // it, since the test dereferences it right after planting.
    std::optional<test::TestDatabase> database;
    // Held here so that the port stays open for the whole diagnosis, not just while the plant
    // runs.
    std::unique_ptr<test::SilentPort> silent;
    QString aliasText; // the alias file's text; empty: no alias file
    mode_t aliasMode = 0600;
    std::string databasePath; // what Database= names, when not the test database's own
};

// refusesEveryClient: the server lets no client in, so the database is made embedded.
void serverWorld(World& world, test::ServerSetup setup, bool refusesEveryClient = false) {
    world.server = std::make_unique<test::PrivateServer>(setup);
    if (refusesEveryClient) {
        world.database.emplace();
    } else {
        world.database.emplace(*world.server);
    }
    // The alias names the server's host and port even when the database was made embedded, so the
    // diagnosis goes over the network in either case. The text ends with a newline, as does the
    // embedded one, so that a further key can be appended as a line of its own.
    world.aliasText = QString::fromStdString(
        "[KLUB]\nDatabase=" + world.database->path() +
        "\nHost=127.0.0.1\nPort=" + world.server->port() +
        "\nUser=SYSDBA\nPassword=" + world.server->credentials().password + "\n");
}

// With no Host= in the alias the diagnosis uses the embedded engine, which the Demo case confirms
// by its text.
void embeddedWorld(World& world) {
    world.database.emplace();
    world.aliasText = QString::fromStdString("[KLUB]\nDatabase=" + world.database->path() + "\n");
}

struct PlantedCase {
    const char* name;
    // Runs first and must create the database; the rows are added to it afterwards.
    std::function<void(World&)> plant;
    int failingStep;  // 0: every step OK
    const char* says; // in the failing step's text (or step 5's, when all pass)
    // After the rows are in: the schema's change, if the case makes one.
    std::function<void(test::TestDatabase&)> alter = {};
};

// A copy of the database with its header saying major.minor, named by Database=.
std::function<void(World&)> otherStructure(int major, int minor) {
    // The numbers are captured by value because the returned function is stored in the case table
    // and called long after otherStructure has returned.
    return [major, minor](World& world) {
        embeddedWorld(world);
        // The header is changed in a copy, because the test itself still has to add rows to the
        // original and read them before and after the diagnosis.
        const fs::path copy = fs::path(world.database->path()).parent_path() / "copy.fdb";
        fs::copy_file(world.database->path(), copy);
        writeOnDiskStructure(copy, major, minor);
        world.databasePath = copy.string();
    };
}

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. A plant runs only when its own case does, so building this table starts
// no server.
const PlantedCase kCases[] = {
    {"Demo", embeddedWorld, 0, "Firebird wbudowany"},
    {"SrpServer", [](World& w) { serverWorld(w, {}); }, 0, "Srp"},
    {"LegacyAuthEnabled",
     [](World& w) {
         serverWorld(w, {test::ServerLogin::LegacyAuth, test::WireCrypt::Enabled});
     },
     // The older method gives no key to encrypt with: Enabled lets the wire go plain.
     0, "Legacy_Auth; połączenie: nieszyfrowane"},
    {"LegacyAuthDisabled",
     [](World& w) {
         serverWorld(w, {test::ServerLogin::LegacyAuth, test::WireCrypt::Disabled});
     },
     0, "Legacy_Auth; połączenie: nieszyfrowane"},
    {"NoAliasFile",
     [](World& w) {
         embeddedWorld(w);
         w.aliasText.clear();
     },
     2, "nie istnieje"},
    {"NoSection",
     [](World& w) {
         embeddedWorld(w);
         // The registry still names KLUB, so the lookup finds the alias file but not the section.
         w.aliasText.replace("[KLUB]", "[INNY]");
     },
     2, "nie ma sekcji [KLUB]"},
    {"UnknownKey",
     [](World& w) {
         embeddedWorld(w);
         w.aliasText += "Pasword=x\n";
     },
     2, "czy chodziło o Password?"},
    {"PublicAliasFileWithPassword",
     [](World& w) {
         // Two things are planted together: a password in the text and a mode that lets other
         // users read the file.
         embeddedWorld(w);
         w.aliasText += "Password=tajne\n";
         w.aliasMode = 0644;
     },
     2, "chmod 600"},
    {"MissingFile",
     [](World& w) {
         embeddedWorld(w);
         w.databasePath = "/nie/ma/takiego/pliku.fdb";
     },
     3, "Nie ma pliku bazy danych"},
    {"UnreadableFile",
     [](World& w) {
         embeddedWorld(w);
         // A copy is locked, not the test's own database, which must stay readable for the row
         // comparison.
         const fs::path locked = fs::path(w.database->path()).parent_path() / "zamkniety.fdb";
         fs::copy_file(w.database->path(), locked);
         fs::permissions(locked, fs::perms::none);
         w.databasePath = locked.string();
     },
     3, "nie da się odczytać"},
    {"NotAFirebirdFile",
     [](World& w) {
         embeddedWorld(w);
         const fs::path empty = fs::path(w.database->path()).parent_path() / "pusty.fdb";
         // The temporary stream creates the file and closes it at the end of this statement,
         // before the diagnosis looks at it.
         std::ofstream(empty) << "";
         w.databasePath = empty.string();
     },
     3, "nie jest plikiem bazy danych Firebird"},
    {"OlderOnDiskStructure", otherStructure(11, 2), 3,
     "starszą wersję struktury zapisu (ODS 11.2)"},
    {"NewerOnDiskStructure", otherStructure(13, 0), 3, "nowszą wersję struktury zapisu (ODS 13.0)"},
    {"SilentServer",
     [](World& w) {
         embeddedWorld(w);
         w.silent =
             std::make_unique<test::SilentPort>(test::SilentPort::Kind::TakesAndNeverAnswers);
         w.aliasText += QString::fromStdString("Host=127.0.0.1\nPort=" + w.silent->port() +
                                               "\nConnectTimeout=2\n");
     },
     3, "nie odpowiedział"},
    {"RefusedPort",
     [](World& w) {
         embeddedWorld(w);
         // Port 1 on loopback: nothing listens there, the system refuses at once.
         w.aliasText += QString::fromStdString("Host=127.0.0.1\nPort=1\nConnectTimeout=2\n");
     },
     3, "odmówił połączenia"},
    {"WrongPassword",
     [](World& w) {
         // The database is created with the right password first; only the alias text is changed
         // afterwards. The server is therefore reached, and the failure comes at step 5 and not at
         // step 3.
         serverWorld(w, {});
         w.aliasText.replace(QString::fromStdString(w.server->credentials().password),
                             "zupelnie-inne");
     },
     5, "User= i Password="},
    {"LegacyAuthRequired",
     [](World& w) {
         // Legacy authentication gives no key to encrypt with while Required insists on
         // encryption, so even the right password is refused. Hence the last argument: the
         // database could not be created through this server.
         serverWorld(w, {test::ServerLogin::LegacyAuth, test::WireCrypt::Required}, true);
     },
     5, "WireCrypt = Enabled"},
    {"DroppedColumn", embeddedWorld, 7, "tabela TOUR_PLAYER nie ma kolumny NROZNICAMP",
     [](test::TestDatabase& d) { d.execute("ALTER TABLE TOUR_PLAYER DROP NROZNICAMP"); }},
    {"ColumnOfAnotherKind", embeddedWorld, 7, "kolumna NSCOREPLAYER2 tabeli GAME jest typu BLOB",
     [](test::TestDatabase& d) {
         // The old column must go before the new one can take its name. The column is then present
         // but of another type, so a check of names alone would miss the fault.
         d.execute(
             std::vector<std::string>{"ALTER TABLE GAME DROP NSCOREPLAYER2",
                                      "ALTER TABLE GAME ADD NSCOREPLAYER2 BLOB SUB_TYPE TEXT"});
     }},
};

// Points XDG_CONFIG_HOME at a temporary folder, so that the diagnosis reads the case's alias file
// and not that of the user running the tests.
class DiagnosisTest : public testing::TestWithParam<PlantedCase> {
protected:
    void SetUp() override {
        saved_ = qgetenv("XDG_CONFIG_HOME");
        // qgetenv returns an empty value both for an unset variable and for one set to nothing, so
        // whether it was set is kept apart. Both reads must come before the qputenv below.
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        // Only the folder is made here. The alias file depends on the case and is written by the
        // test, or left out when the case has no alias text.
        QDir(dir_.path()).mkpath("config/zestawak");
        writeFile(dir_.filePath("user.reg"), kUserReg);
    }
    void TearDown() override {
        if (hadConfigHome_) {
            qputenv("XDG_CONFIG_HOME", saved_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    QTemporaryDir dir_;
    QByteArray saved_;
    bool hadConfigHome_ = false;
};

// The order matters: the plant creates the database, the rows go in while the schema is still
// whole, and only then is the schema altered and the alias file written.
TEST_P(DiagnosisTest, StopsAtThePlantedFaultSayingWhatToDoAndWritesNothing) {
    const PlantedCase& planted = GetParam();
    if (std::string_view(planted.name) == "UnreadableFile" && ::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file whatever its permissions";
    }
    World world;
    planted.plant(world);
    test::TestDatabase& database = *world.database;
    // Every table that rows() reads gets at least one row, so the comparison has something to
    // lose.
    database.add(test::TournamentRow{1, "Puchar klubu", "2026-05-01"});
    database.add(test::RoundRow{10, 1, 1});
    database.add(test::PlayerRow{100, 1, 1});
    database.add(test::PlayerRow{101, 1, 2});
    database.add(test::GameRow{1000, 1, 10, 1, 100, 101});
    if (planted.alter) {
        planted.alter(database);
    }
    QString aliasText = world.aliasText;
    if (!world.databasePath.empty()) {
        // The key is replaced together with its value, so only the Database= line can change.
        aliasText.replace(QString::fromStdString("Database=" + database.path()),
                          QString::fromStdString("Database=" + world.databasePath));
    }
    if (!aliasText.isEmpty()) {
        writeFile(dir_.filePath("config/zestawak/aliases.ini"), aliasText.toUtf8(),
                  world.aliasMode);
    }
    // Both captures come after all the planting, so nothing but the diagnosis lies between them
    // and the comparisons at the end.
    const auto rowsBefore = rows(database);
    const auto besideBefore = filesBeside(database.path());

    const std::vector<DiagnosisStep> steps = diagnoseConnection(dir_.filePath("user.reg"));

    // An assertion that ends the test, because steps is indexed below.
    ASSERT_EQ(steps.size(), 8u);
    for (const DiagnosisStep& step : steps) {
        // With failingStep 3, steps 1 and 2 must be Ok, 3 must be Fail and 4 to 8 Skipped; with 0
        // all eight must be Ok.
        const StepResult expected = planted.failingStep == 0 || step.number < planted.failingStep
                                        ? StepResult::Ok
                                    : step.number == planted.failingStep ? StepResult::Fail
                                                                         : StepResult::Skipped;
        EXPECT_EQ(step.result, expected)
            << "step " << step.number << ": " << step.text.toStdString();
    }
    // Steps are numbered from 1 and the vector from 0, hence said - 1.
    const int said = planted.failingStep == 0 ? 5 : planted.failingStep;
    EXPECT_TRUE(steps[said - 1].text.contains(QString::fromUtf8(planted.says)))
        << steps[said - 1].text.toStdString();
    EXPECT_EQ(rows(database), rowsBefore);
    EXPECT_EQ(filesBeside(database.path()), besideBefore);
}

INSTANTIATE_TEST_SUITE_P(PlantedFaults, DiagnosisTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlantedCase>& param) {
                             return std::string(param.param.name);
                         });

// A refused open of a file of another engine leaves it byte for byte as it was.
TEST(OnDiskStructureTest, AFileOfAnotherEngineIsRefusedUntouched) {
    // One structure on each side of major version 12: 11.2 must be called older and 13.0 newer.
    for (const auto& [major, minor] : {std::pair{11, 2}, std::pair{13, 0}}) {
        test::TestDatabase database;
        writeOnDiskStructure(database.path(), major, minor);
        // Read after the header is rewritten, so the comparison covers only what the attempt to
        // open does.
        const std::string before = fileBytes(database.path());
        database::Connection connection = database.connect();
        try {
            connection.open();
            // Records the failure without leaving the test, so the second structure is still
            // tried.
            ADD_FAILURE() << "opened a file of ODS " << major << "." << minor;
        } catch (const database::AttachRefusedError& error) {
            EXPECT_EQ(error.facts().refusal, database::AttachRefusal::OtherOnDiskStructure);
            EXPECT_NE(std::string(error.what()).find(major < 12 ? "starszą" : "nowszą"),
                      std::string::npos)
                << error.what();
        }
        EXPECT_EQ(fileBytes(database.path()), before);
    }
}

} // namespace
} // namespace zestawak::settings

namespace zestawak::settings {
namespace {

// The refusals send the referee to a chapter of the guide by name: it is there, and it shows
// the command and the button it is built around.
TEST(ConnectionChapterTest, TheGuideHasTheChapterTheRefusalsName) {
    const std::string guide = fileBytes(fs::path(ZESTAWAK_SOURCE_DIR) / "packaging" / "Pomoc.html");
    std::string chapter = database::kConnectionChapter; // "„…”"
    // Strips the Polish quotation marks. Each takes three bytes in UTF-8, so the lengths are taken
    // from the literals and not counted as one character.
    chapter = chapter.substr(std::string("„").size(),
                             chapter.size() - std::string("„").size() - std::string("”").size());
    // Chapters are numbered by the guide's style sheet: the heading holds the title alone.
    EXPECT_NE(guide.find("\">" + chapter + "</h2>"), std::string::npos) << chapter;
    EXPECT_NE(wrongLoginMessage("", {}).toStdString().find(chapter), std::string::npos);
    for (const char* shown : {">zestawak-cli diagnoza</code>", "Sprawdź połączenie"}) {
        EXPECT_NE(guide.find(shown), std::string::npos) << shown;
    }
}

} // namespace
} // namespace zestawak::settings
