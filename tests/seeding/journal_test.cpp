/*
 * Checks the seeding journal's JSON file: entries come back unchanged and oldest first, can be
 * removed by id and are capped in number, while a damaged file or an unusable folder makes the
 * call throw a JournalError. The fixture gives each test a temporary folder and a journal two
 * folders deep in it, with neither folder made beforehand. The damage cases overwrite the file by
 * hand between a first append, which creates those folders, and the calls that must fail. The
 * default-path test works on environment variables instead of the fixture.
 */
#include "seeding/seeding_journal.h"
#include "temp_directory.h"

#include <QFile>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace zestawak::test {
namespace {

using seeding::JournalError;
using seeding::SeedingJournal;
using store::SeedingRecord;

// Gives equal entries for equal ids, so a test compares what it reads with a fresh call and keeps
// no original.
SeedingRecord record(std::string id) {
    SeedingRecord r;
    r.id = std::move(id);
    r.writtenAt = "2024-05-01 10:15:02";
    r.database = "127.0.0.1/3050:/srv/turnieje/Łódź.fdb";
    r.tournamentRef = 12;
    r.roundRef = 345;
    r.system = "halves";
    r.roundFlag = {std::nullopt, 1};
    // Values that strain a text format: 0.1 + 0.2 is 0.30000000000000004 as a double, so writing
    // fewer than 17 significant digits would bring back 0.3. The lowest int is a subtraction
    // because 2147483648 alone does not fit in 32 bits.
    r.players = {{{504, 0.1 + 0.2, 660, 260}, {504, -0.2, 360, -40}},
                 {{505, std::numeric_limits<double>::denorm_min(), std::nullopt, -2147483647 - 1},
                  {505, 1.7976931348623157e308, 300, 2147483647}}};
    // Absent values stand beside zeros here, so a null read back as 0 makes the entries differ.
    r.games = {{{4, 1, 501, 502, 0, 0}, {4, 1, 501, 504, 0, 0}},
               {{6, std::nullopt, 504, 0, 300, 0}, {6, std::nullopt, 505, 0, std::nullopt, 0}}};
    return r;
}

class JournalTest : public ::testing::Test {
protected:
    std::string file() const {
        return (folder.path() / "state" / "zestawak" / "journal.json").string();
    }
    // Opening the stream truncates the file but makes no folders, so an append must have come
    // first. The temporary stream closes at the end of the statement, so the text is on disk on
    // return.
    void writeFile(const std::string& text) const { std::ofstream(file()) << text; }

    // Must stay above the journal: members are initialised in this order, and the journal's
    // initialiser calls file(), which needs the folder.
    TempDirectory folder;
    seeding::SeedingJournal journal{QString::fromStdString(file())};
};

TEST_F(JournalTest, EntriesComeBackExactlyOldestFirst) {
    EXPECT_TRUE(journal.read().empty()); // no file yet, no folder either
    journal.append(record("a"));
    journal.append(record("b"));
    const std::vector<SeedingRecord> entries = journal.read();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], record("a"));
    EXPECT_EQ(entries[1], record("b"));
    // To the bit, not only equal as doubles.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*entries[0].players[0].before.bigPoints),
              std::bit_cast<std::uint64_t>(0.1 + 0.2));
}

TEST_F(JournalTest, RemoveDropsOnlyTheNamedEntries) {
    for (const char* id : {"a", "b", "c"}) {
        journal.append(record(id));
    }
    // The ids are out of file order and one matches nothing; neither may raise an error or touch
    // "b".
    journal.remove({"c", "a", "not-there"});
    const std::vector<SeedingRecord> entries = journal.read();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "b");
}

TEST_F(JournalTest, KeepsTheNewestEntriesOnly) {
    // Two entries too many: with a limit of 100, say, ids 0 to 101 are appended, and 2 to 101
    // remain.
    for (std::size_t i = 0; i < seeding::SeedingJournal::kMaxEntries + 2; ++i) {
        journal.append(record(std::to_string(i)));
    }
    const std::vector<SeedingRecord> entries = journal.read();
    ASSERT_EQ(entries.size(), seeding::SeedingJournal::kMaxEntries);
    EXPECT_EQ(entries.front().id, "2");
    EXPECT_EQ(entries.back().id, std::to_string(seeding::SeedingJournal::kMaxEntries + 1));
}

struct DamageCase {
    const char* name;
    std::string text;
    std::string named; // in the message, after the file's name
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class JournalDamageTest : public JournalTest, public ::testing::WithParamInterface<DamageCase> {};

// A damaged journal is neither read as empty nor overwritten: its entries may still be wanted.
TEST_P(JournalDamageTest, ReadingAndAppendingFailNamingTheFileAndTheFault) {
    // Creates the folders. Without them writeFile would write nothing, and a missing file reads as
    // an empty journal.
    journal.append(record("a"));
    writeFile(GetParam().text);
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { journal.read(); }, [&] { journal.append(record("b")); }}) {
        try {
            attempt();
            // Records the failure without leaving the loop, so the append is still tried when the
            // read did not throw.
            ADD_FAILURE() << "no error";
        } catch (const seeding::JournalError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file()), std::string::npos) << message;
            EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
        }
    }
    std::ifstream in(file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().text);
}

// The faults lie ever deeper: broken syntax, a foreign header, then single fields, named by a path
// such as entries[0].players[0].DDP. FractionalReference also lacks roundRef and what follows, yet
// 1.5 is what gets reported. The lambda turns names into test names, so they must be unique and
// purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Damage, JournalDamageTest,
    ::testing::Values(
        DamageCase{"Torn", R"({"journal": "zestawak-seedings", "version": 1, "entr)",
                   "to nie jest dziennik rozstawień"},
        DamageCase{"NotAnObject", "[]",
                   "to nie jest dziennik rozstawień (zamiast obiektu JSON jest inna wartość, "
                   "znak 0)"},
        DamageCase{"TextAfterTheEnd",
                   R"({"journal": "zestawak-seedings", "version": 1, "entries": []} x)",
                   "(nadmiarowe znaki po końcu dokumentu, znak "},
        DamageCase{"OtherFile", R"({"journal": "something", "version": 1, "entries": []})",
                   "nieznany rodzaj lub wersja dziennika"},
        DamageCase{"MissingField",
                   R"({"journal": "zestawak-seedings", "version": 1, "entries": [{"id": "x"}]})",
                   "entries[0].writtenAt: brak pola"},
        DamageCase{"BigPointsAsNumber",
                   R"({"journal": "zestawak-seedings", "version": 1, "entries": [{"id": "x",
                       "writtenAt": "", "database": "", "tournamentRef": 1, "roundRef": 2,
                       "system": "swiss", "round": {"BSYSTEM": [0, 1]}, "games": [],
                       "players": [{"tourPlayerRef": 3, "DDP": [0.5, 1], "NMP": [0, 0],
                                    "NROZNICAMP": [0, 0]}]}]})",
                   "entries[0].players[0].DDP: oczekiwano liczby zapisanej jako tekst"},
        DamageCase{"FractionalReference",
                   R"({"journal": "zestawak-seedings", "version": 1, "entries": [{"id": "x",
                       "writtenAt": "", "database": "", "tournamentRef": 1.5}]})",
                   "entries[0].tournamentRef: oczekiwano liczby całkowitej"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(JournalPathTest, LivesInTheUserStateFolder) {
    // The pointer leads into the environment, which setenv may change, so the text is copied at
    // once; later the pointer only tells set from unset.
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::string kept = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", "/srv/state", 1);
    EXPECT_EQ(seeding::SeedingJournal::defaultPath().toStdString(),
              "/srv/state/zestawak/journal.json");
    // A relative folder is not a state folder: the default applies, as for none at all.
    ::setenv("XDG_STATE_HOME", "state", 1);
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(seeding::SeedingJournal::defaultPath().toStdString(),
              home + "/.local/state/zestawak/journal.json");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(seeding::SeedingJournal::defaultPath().toStdString(),
              home + "/.local/state/zestawak/journal.json");
    // If the variable was unset at the start, the unsetenv above has already restored that.
    if (saved) {
        ::setenv("XDG_STATE_HOME", kept.c_str(), 1);
    }
}

TEST_F(JournalTest, AFolderThatCannotBeMadeFailsTheAppendWithItsName) {
    std::filesystem::create_directories(folder.path() / "state");
    // A plain file takes the folder's name, so creating the folder fails even for a user with full
    // permissions.
    std::ofstream(folder.path() / "state" / "zestawak") << "a file where the folder should be";
    try {
        journal.append(record("a"));
        ADD_FAILURE() << "no error";
    } catch (const seeding::JournalError& error) {
        EXPECT_NE(std::string(error.what()).find("nie można utworzyć folderu"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace zestawak::test
