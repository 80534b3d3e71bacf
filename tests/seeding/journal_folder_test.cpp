// The journal's folder: one entry written under the round's locks, the rest outside; crashes at
// each step of that write, the version-1 file moved in, pruning, and paths that are not files.
#include "database/database_error.h"
#include "private_server.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "seeding/undo.h"
#include "temp_directory.h"
#include "test_database.h"
#include "tournaments.h"

#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zestawak::test {
namespace {

namespace fs = std::filesystem;
using seeding::JournalError;
using seeding::JournalLimits;
using seeding::SeedingJournal;
using seeding::SeedingResult;
using seeding::UndoResult;

std::string errorOf(const std::function<void()>& attempt) {
    try {
        attempt();
    } catch (const JournalError& error) {
        return error.what();
    }
    return "no error";
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

store::SeedingRecord record(std::string id, std::string database = "/srv/turniej.fdb") {
    store::SeedingRecord r;
    r.id = std::move(id);
    r.writtenAt = "2024-05-01 10:15:02";
    r.database = std::move(database);
    r.tournamentRef = 12;
    r.roundRef = 345;
    r.system = "halves";
    r.roundFlag = {std::nullopt, 1};
    r.games = {{{4, 1, 501, 502, 0, 0}, {4, 1, 501, 504, 0, 0}}};
    return r;
}

// A journal in a folder of the test's own, with the tool's seeding and undo on a database.
struct Seeder {
    explicit Seeder(TestDatabase database = TestDatabase())
        : db(std::move(database)), journal(journalPath()) {
        addTournament(db);
    }
    QString journalPath() const {
        return QString::fromStdString((home.path() / "journal.json").string());
    }
    // This database's entries.
    fs::path folder() const {
        return journal.databaseFolder(connection.databaseName()).toStdString();
    }

    seeding::SeedingOutcome seed(engine::PairingSystem system) {
        return seeding::runSeedingAttempt(connection, programState, settings, {system, false},
                                          journal);
    }
    seeding::UndoOutcome undo(bool dryRun = false) {
        return seeding::runUndo(connection, programState, journal, dryRun);
    }

    TempDirectory home;
    TestDatabase db;
    database::Connection connection = db.connect();
    store::ProgramState programState{kTournament, -1};
    settings::Settings settings;
    SeedingJournal journal;
};

// Killed after each step of the entry's write, before the commit (the server is killed there, as
// the program's death would leave its transaction, and the write goes no further): the journal
// still reads, the seeding never happened, and the undo takes back the seeding before it,
// dropping what the killed one left.
std::string stepName(seeding::WriteStep step) {
    switch (step) {
    case seeding::WriteStep::TempWritten:
        return "TempWritten";
    case seeding::WriteStep::TempSynced:
        return "TempSynced";
    case seeding::WriteStep::Renamed:
        return "Renamed";
    case seeding::WriteStep::FolderSynced:
        return "FolderSynced";
    }
    return "?";
}

class KilledWhileJournalling : public ::testing::TestWithParam<seeding::WriteStep> {};

TEST_P(KilledWhileJournalling, LeavesAReadableJournalAndTheUndoChainRight) {
    PrivateServer server;
    Seeder seeder{TestDatabase(server)};
    const std::string preseeding = seeder.db.snapshot();
    ASSERT_EQ(seeder.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const std::string byHalves = seeder.db.snapshot();

    const seeding::WriteStep stop = GetParam();
    seeder.journal.setStepObserver([&server, stop](seeding::WriteStep step) {
        if (step == stop) {
            server.kill();
            throw std::logic_error("killed"); // the write stops here, as the program would
        }
    });
    EXPECT_THROW(seeder.seed(engine::PairingSystem::Danish), database::DatabaseError);
    seeder.journal.setStepObserver({});
    server.restart();
    EXPECT_EQ(seeder.db.snapshot(), byHalves);
    const bool renamed = GetParam() >= seeding::WriteStep::Renamed;
    EXPECT_EQ(seeder.journal.read().size(), renamed ? 2u : 1u);

    const seeding::UndoOutcome undone = seeder.undo();
    EXPECT_EQ(undone.result, UndoResult::Undone) << undone.message;
    EXPECT_EQ(undone.record->system, "halves");
    EXPECT_EQ(seeder.db.snapshot(), preseeding);
    EXPECT_TRUE(seeder.journal.read().empty());
    EXPECT_EQ(seeder.undo().result, UndoResult::NothingToUndo);
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledWhileJournalling,
                         ::testing::Values(seeding::WriteStep::TempWritten,
                                           seeding::WriteStep::TempSynced,
                                           seeding::WriteStep::Renamed,
                                           seeding::WriteStep::FolderSynced),
                         [](const auto& tested) { return stepName(tested.param); });

// Only the entries the undo judges are read: an old damaged one is no obstacle to the newest.
TEST(JournalFolder, AnUndoReadsOnlyTheEntriesItNeeds) {
    Seeder seeder;
    ASSERT_EQ(seeder.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const std::string byHalves = seeder.db.snapshot();
    ASSERT_EQ(seeder.seed(engine::PairingSystem::Danish).result, SeedingResult::Seeded);
    const std::vector<std::string> files = filesIn(seeder.folder());
    ASSERT_EQ(files.size(), 2u);
    std::ofstream(seeder.folder() / files.front()) << "{torn";

    const seeding::UndoOutcome undone = seeder.undo();
    EXPECT_EQ(undone.result, UndoResult::Undone) << undone.message;
    EXPECT_EQ(seeder.db.snapshot(), byHalves);
    // The damaged one is reached now, and named.
    const std::string error = errorOf([&] { seeder.undo(); });
    EXPECT_NE(error.find(files.front()), std::string::npos) << error;
    EXPECT_NE(error.find("jest uszkodzony"), std::string::npos) << error;
    EXPECT_EQ(seeder.db.snapshot(), byHalves);
}

TEST(JournalFolder, TheVersionOneFileIsMovedInOnceWithoutLossEvenAfterACrashHalfway) {
    TempDirectory home;
    const fs::path legacy = home.path() / "journal.json";
    const std::vector<store::SeedingRecord> entries{record("a"), record("b", "/srv/inny.fdb"),
                                                    record("c")};
    const QByteArray bytes = seeding::writeJournal(entries);
    // A move that wrote its first entry and died.
    SeedingJournal(QString::fromStdString(legacy.string())).append(entries[0]);
    std::ofstream(legacy, std::ios::binary) << bytes.toStdString();

    const SeedingJournal journal(QString::fromStdString(legacy.string()));
    EXPECT_EQ(journal.read(), entries);
    EXPECT_FALSE(fs::exists(legacy));
    std::size_t moved = 0;
    for (const auto& database : fs::directory_iterator(home.path() / "journal")) {
        moved += database.is_directory() ? filesIn(database.path()).size() : 0;
    }
    EXPECT_EQ(moved, 3u);
    journal.append(record("d"));
    EXPECT_EQ(journal.read().back().id, "d");
}

TEST(JournalFolder, KeepsTheNewestEntriesOfEachDatabaseWithinTheCountAndTheBytes) {
    TempDirectory home;
    const QString path = QString::fromStdString((home.path() / "journal.json").string());
    const std::int64_t entryBytes = seeding::writeEntry(record("x0")).size();
    const SeedingJournal journal(path, JournalLimits{.maxEntries = 3, .maxBytes = 10 * entryBytes});
    for (const char* id : {"x1", "x2", "x3", "x4", "x5"}) {
        journal.append(record(id));
    }
    journal.append(record("other", "/srv/inny.fdb"));
    std::vector<std::string> ids;
    for (const auto& entry : journal.read()) {
        ids.push_back(entry.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"x3", "x4", "x5", "other"}));

    // Within the bytes: two entries' worth keeps two.
    const SeedingJournal byBytes(path,
                                 JournalLimits{.maxEntries = 200, .maxBytes = 2 * entryBytes + 1});
    byBytes.append(record("x6"));
    ids.clear();
    for (const auto& entry : byBytes.read()) {
        ids.push_back(entry.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"x5", "other", "x6"}));
}

// What stands at the journal's paths when it is no regular file.
enum class Target { Fifo, DevZero };
enum class Place { OldJournal, LockFile };
struct PathCase {
    const char* name;
    Place place;
    Target target;
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class NotARegularFile : public ::testing::TestWithParam<PathCase> {};

// Refused at once (a blocking open would hang the test until ctest's timeout): the seeding is
// written unjournalled, with the warning; an undo names the old journal's path.
TEST_P(NotARegularFile, IsRefusedAtOnceNamingIt) {
    Seeder seeder;
    const fs::path path = GetParam().place == Place::OldJournal
                              ? seeder.home.path() / "journal.json"
                              : seeder.home.path() / "journal.json.lock";
    if (GetParam().target == Target::Fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
        fs::create_symlink("/dev/zero", path);
    }
    const seeding::SeedingOutcome seeded = seeder.seed(engine::PairingSystem::Halves);
    EXPECT_EQ(seeded.result, SeedingResult::Seeded);
    EXPECT_NE(seeded.journalWarning.find("to nie jest zwykły plik"), std::string::npos)
        << seeded.journalWarning;
    EXPECT_NE(seeded.journalWarning.find(path.string()), std::string::npos)
        << seeded.journalWarning;
    if (GetParam().place == Place::OldJournal) {
        const std::string undo = errorOf([&] { seeder.undo(); });
        EXPECT_NE(undo.find("to nie jest zwykły plik"), std::string::npos) << undo;
    } else { // an undo needs no lock: it finds the seeding's marker
        const seeding::UndoOutcome undo = seeder.undo();
        EXPECT_NE(undo.message.find("zapisano bez wpisu"), std::string::npos) << undo.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NotARegularFile,
    ::testing::Values(PathCase{"OldJournalFifo", Place::OldJournal, Target::Fifo},
                      PathCase{"OldJournalDevZero", Place::OldJournal, Target::DevZero},
                      PathCase{"LockFifo", Place::LockFile, Target::Fifo},
                      PathCase{"LockDevZero", Place::LockFile, Target::DevZero}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(JournalFolder, AnEntryFileThatIsAFifoIsRefusedByTheUndo) {
    Seeder seeder;
    ASSERT_EQ(seeder.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const fs::path entry = seeder.folder() / filesIn(seeder.folder()).at(0);
    fs::remove(entry);
    ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
    const std::string error = errorOf([&] { seeder.undo(); });
    EXPECT_NE(error.find(entry.string() + ": to nie jest zwykły plik"), std::string::npos) << error;
}

// No read without a cap: a version-1 file over it is refused, saying so, and kept.
TEST(JournalFolder, AnOldJournalOverTheCapIsRefusedAndKept) {
    TempDirectory home;
    const fs::path legacy = home.path() / "journal.json";
    std::ofstream(legacy) << seeding::writeJournal({record("a"), record("b")}).toStdString();
    const SeedingJournal journal(QString::fromStdString(legacy.string()),
                                 JournalLimits{.maxOldJournalBytes = 100});
    const std::string error = errorOf([&] { journal.read(); });
    EXPECT_NE(error.find("jest za duży"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(legacy));
}

// An entry over the cap is not journalled; the marker it leaves makes the next undo say that
// the newest seeding was written without one, not that the database changed.
TEST(JournalFolder, AnUndoAfterAnUnjournalledSeedingSaysSo) {
    Seeder seeder;
    ASSERT_EQ(seeder.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const std::string byHalves = seeder.db.snapshot();
    const SeedingJournal tight(seeder.journalPath(), JournalLimits{.maxEntryBytes = 10});
    const seeding::SeedingOutcome unjournalled =
        seeding::runSeedingAttempt(seeder.connection, seeder.programState, seeder.settings,
                                   {engine::PairingSystem::Danish, false}, tight);
    ASSERT_EQ(unjournalled.result, SeedingResult::Seeded);
    EXPECT_NE(unjournalled.journalWarning.find("więcej niż"), std::string::npos)
        << unjournalled.journalWarning;
    const std::string byDanish = seeder.db.snapshot();
    ASSERT_NE(byDanish, byHalves);

    const seeding::UndoOutcome refused = seeder.undo();
    EXPECT_EQ(refused.result, UndoResult::Refused);
    EXPECT_NE(refused.message.find("zapisano bez wpisu w dzienniku"), std::string::npos)
        << refused.message;
    EXPECT_NE(refused.message.find("system Duńczyk"), std::string::npos) << refused.message;
    EXPECT_EQ(refused.message.find("zmieniono w bazie"), std::string::npos) << refused.message;
    EXPECT_EQ(seeder.db.snapshot(), byDanish);

    // A journalled seeding after it is taken back as ever, down to the unjournalled one.
    ASSERT_EQ(seeder.seed(engine::PairingSystem::Swiss).result, SeedingResult::Seeded);
    EXPECT_EQ(seeder.undo().result, UndoResult::Undone);
    EXPECT_EQ(seeder.db.snapshot(), byDanish);
    EXPECT_EQ(seeder.undo().result, UndoResult::Refused);
}

// Point 6's first report: a folder the user may not write is said as such.
TEST(JournalFolder, AFolderThatMayNotBeWrittenIsSaidToBeSo) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes every folder";
    }
    TempDirectory home;
    fs::create_directories(home.path() / "journal");
    fs::permissions(home.path() / "journal", fs::perms::owner_read | fs::perms::owner_exec);
    const SeedingJournal journal(QString::fromStdString((home.path() / "journal.json").string()));
    const std::string error = errorOf([&] { journal.append(record("a")); });
    fs::permissions(home.path() / "journal", fs::perms::owner_all);
    EXPECT_NE(error.find("brak uprawnień do zapisu"), std::string::npos) << error;
    EXPECT_EQ(error.find("zajęty"), std::string::npos) << error;
}

} // namespace
} // namespace zestawak::test
