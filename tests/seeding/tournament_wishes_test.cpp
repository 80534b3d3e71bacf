/*
 * Checks the wishes of one tournament through their whole life: text that reads back to an equal
 * value, a file that exists only while there is something to keep, files set aside when their
 * tournament is gone, and start numbers turned into the engine's player references. The file tests
 * each work in a temporary folder and get their paths from wishesFilePath, which takes the folder,
 * the database name and the tournament number. Failures are expected as WishesFileError, and the
 * tests look for fragments of its Polish text.
 */
#include "seeding/tournament_wishes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zestawak::seeding {
namespace {

// Covers both forms of an avoid list: named with a last round, and unnamed without one. Tests that
// store it must build the path and read with 12, its own number.
TournamentWishes sample() {
    return TournamentWishes{
        .tournamentRef = 12,
        .tournamentName = "Puchar Łodzi",
        .avoid = {{.name = "Klub Łódź", .startNrs = {3, 7}, .untilRound = 4},
                  {.name = "", .startNrs = {1, 2, 9}, .untilRound = std::nullopt}},
        .tables = {{.startNr = 5, .tableNr = 1}},
    };
}

// Holds no lists and no tables, so writing it removes the file instead of leaving one.
TournamentWishes onlyRef(std::int32_t ref) {
    TournamentWishes wishes;
    wishes.tournamentRef = ref;
    return wishes;
}

// One table is the least that makes writeWishes leave a file, which the tests of vanished
// tournaments need.
TournamentWishes withTable(std::int32_t ref) {
    TournamentWishes wishes = onlyRef(ref);
    wishes.tables = {{.startNr = 1, .tableNr = 1}};
    return wishes;
}

TEST(TournamentWishes, FormatReadsBackAsWritten) {
    const TournamentWishes wishes = sample();
    EXPECT_EQ(parseWishes(formatWishes(wishes), "w.txt"), wishes);
}

TEST(TournamentWishes, DamagedFileNamesTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"tournament 1\navoid 3\n", "wiersz 2: lista unikania potrzebuje co najmniej dwóch"},
        {"tournament 1\n\ntable 3\n", "wiersz 3: brak liczby dodatniej: stół"},
        {"tournament 1\nsit 3 4\n", "wiersz 2: nieznany wiersz"},
        {"tournament 1\navoid 3 4 until x\n", "wiersz 2: brak liczby dodatniej: runda"},
        {"tournament 1\ntable 3 4 5\n", "wiersz 2: nieoczekiwane „5”"},
        {"avoid 3 4\n", "brak wiersza tournament"},
    };
    for (const Case& c : cases) {
        try {
            parseWishes(c.text, "w.txt");
            // Reached only if the damaged text was accepted; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const WishesFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("w.txt"), std::string::npos);
        }
    }
}

TEST(TournamentWishes, WrittenFileIsReadAndEmptyOneRemoved) {
    QTemporaryDir folder;
    const QString path = wishesFilePath(folder.path(), "localhost:/data/t.fdb", 12);
    // Nothing has been written yet: a file that is absent reads as empty wishes, not as an error.
    EXPECT_TRUE(readWishes(path, 12).empty());
    writeWishes(path, sample());
    EXPECT_EQ(readWishes(path, 12), sample());
    // The file names tournament 12, so reading it for 13 is refused instead of handing over
    // another tournament's wishes.
    EXPECT_THROW(readWishes(path, 13), WishesFileError);
    writeWishes(path, onlyRef(12));
    EXPECT_FALSE(QFile::exists(path));
}

// A folder in the file's place: the referee reads why in Polish, not the system's English.
TEST(TournamentWishes, FolderInTheFilesPlaceIsSaidInPolish) {
    QTemporaryDir folder;
    const QString path = wishesFilePath(folder.path(), "localhost:/data/t.fdb", 12);
    // Creates a folder at the very path of the file. Without it the read below would find nothing
    // and return empty wishes.
    ASSERT_TRUE(QDir().mkpath(path));
    const auto expectSaid = [](const auto& attempt, const std::string& said) {
        try {
            attempt();
            ADD_FAILURE() << said;
        } catch (const WishesFileError& error) {
            EXPECT_NE(std::string(error.what()).find(said), std::string::npos) << error.what();
        }
    };
    expectSaid([&] { readWishes(path, 12); }, ": to jest folder, nie plik. Proszę sprawdzić");
    expectSaid([&] { writeWishes(path, sample()); },
               ": to jest folder, nie plik. Nic nie zmieniono.");
}

TEST(TournamentWishes, FilesOfVanishedTournamentsOfThisDatabaseOnly) {
    QTemporaryDir folder;
    for (const std::int32_t ref : {1, 2, 3}) {
        writeWishes(wishesFilePath(folder.path(), "a.fdb", ref), withTable(ref));
    }
    writeWishes(wishesFilePath(folder.path(), "b.fdb", 4), withTable(4));
    // Tournaments 1 and 3 still exist, so only 2 is left over. 4 is not in the set either, but its
    // file belongs to b.fdb.
    EXPECT_EQ(orphanWishesFiles(folder.path(), "a.fdb", {1, 3}),
              std::vector<QString>{wishesFilePath(folder.path(), "a.fdb", 2)});
}

TEST(TournamentWishes, FilesOfVanishedTournamentsAreSetAsideOnceAndNeverOverwritten) {
    QTemporaryDir folder;
    const QString gone = wishesFilePath(folder.path(), "a.fdb", 2);
    writeWishes(wishesFilePath(folder.path(), "a.fdb", 1), withTable(1));
    // Same tournament number as the vanished one, so only the database tells the two files apart.
    writeWishes(wishesFilePath(folder.path(), "b.fdb", 2), withTable(2));
    // The order matters: the first pass takes the plain name in the stale folder, so the second
    // finds it occupied and must get the suffix -2.
    for (const QString& moved :
         {folder.path() + "/stale/" + QFileInfo(gone).fileName(),
          folder.path() + "/stale/" + QFileInfo(gone).completeBaseName() + "-2.txt"}) {
        // The previous pass moved this file away, so it has to be written again.
        writeWishes(gone, withTable(2));
        const std::vector<std::string> notes = setAsideStaleWishes(folder.path(), "a.fdb", {1});
        ASSERT_EQ(notes.size(), 1U);
        EXPECT_NE(notes.front().find(QDir::toNativeSeparators(moved).toStdString()),
                  std::string::npos)
            << notes.front();
        EXPECT_EQ(readWishes(moved, 2), withTable(2));
        EXPECT_FALSE(QFile::exists(gone));
        // Said once: nothing is left to set aside.
        EXPECT_TRUE(setAsideStaleWishes(folder.path(), "a.fdb", {1}).empty());
    }
    // The tournament's own file and another database's stay.
    EXPECT_TRUE(QFile::exists(wishesFilePath(folder.path(), "a.fdb", 1)));
    EXPECT_TRUE(QFile::exists(wishesFilePath(folder.path(), "b.fdb", 2)));
}

TEST(TournamentWishes, StartNumbersBecomeReferencesOrNameTheUnknownOne) {
    // References are the start number plus 100, so a number passed on untranslated would show. The
    // keys are exactly the start numbers sample() uses.
    const std::map<std::int32_t, std::int32_t> refs{{1, 101}, {2, 102}, {3, 103},
                                                    {5, 105}, {7, 107}, {9, 109}};
    const EngineWishes engine = toEngine(sample(), refs, "w.txt");
    ASSERT_EQ(engine.avoidLists.size(), 2U);
    EXPECT_EQ(engine.avoidLists[0],
              (engine::AvoidList{.name = "Klub Łódź", .playerRefs = {103, 107}, .untilRound = 4}));
    EXPECT_EQ(engine.fixedTables, (std::vector<engine::FixedTable>{{105, 1}}));
    std::map<std::int32_t, std::int32_t> without7 = refs;
    // 7 stands in the first avoid list. One unknown number fails the whole conversion; the player
    // is not silently dropped from the list.
    without7.erase(7);
    try {
        toEngine(sample(), without7, "w.txt");
        ADD_FAILURE();
    } catch (const WishesFileError& error) {
        EXPECT_NE(std::string(error.what()).find("numerze startowym 7"), std::string::npos);
    }
}

} // namespace
} // namespace zestawak::seeding
