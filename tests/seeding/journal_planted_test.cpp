// Planted cases of the journal, each once: an entry edited in each kind of field (its checksum
// made anew, so that only the content checks can catch it), one with a changed byte, entries of
// the old format, a stray sequence number, a stray name and a marker that could not be written.
// Nothing an entry says is written back unless it is what a pre-seeded round holds.
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "seeding/undo.h"
#include "temp_directory.h"
#include "test_database.h"
#include "tournaments.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace zestawak::test {
namespace {

namespace fs = std::filesystem;
using seeding::SeedingResult;
using seeding::UndoResult;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeTo(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Journalled {
    Journalled() { addTournament(db); }
    QString journalPath() const {
        return QString::fromStdString((home.path() / "journal.json").string());
    }
    fs::path entries() const {
        return journal.databaseFolder(connection.databaseName()).toStdString();
    }
    // The newest entry's file: the only one after the first seeding.
    fs::path newestEntry() const {
        fs::path newest;
        for (const auto& file : fs::directory_iterator(entries())) {
            if (file.path().extension() == ".json" && file.path() > newest) {
                newest = file.path();
            }
        }
        return newest;
    }
    seeding::SeedingOutcome seed(engine::PairingSystem system) {
        return seeding::runSeedingAttempt(connection, programState, settings, {system, false},
                                          journal);
    }
    seeding::UndoOutcome undo() {
        return seeding::runUndo(connection, programState, journal, false, std::nullopt,
                                settings.byeCredit);
    }

    TempDirectory home;
    TestDatabase db;
    database::Connection connection = db.connect();
    store::ProgramState programState{kTournament, -1};
    settings::Settings settings;
    seeding::SeedingJournal journal{journalPath()};
};

// An entry edited the way a program that knows the format would: its checksum made anew.
void rewrite(const fs::path& file, const std::function<void(store::SeedingRecord&)>& edit) {
    auto item = seeding::readEntryFile(QByteArray::fromStdString(contentOf(file)));
    auto& record = std::get<store::SeedingRecord>(item);
    edit(record);
    writeTo(file, seeding::writeEntry(record).toStdString());
}

// The entry as a tool before checksums and bye points wrote it.
void toOldFormat(const fs::path& file) {
    QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(contentOf(file))).object();
    object.remove("checksum");
    QJsonObject entry = object.value("entry").toObject();
    entry.remove("bye");
    object.insert("entry", entry);
    writeTo(file, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

store::GameChange& byeRow(store::SeedingRecord& record) {
    for (store::GameChange& game : record.games) {
        if (game.before.player2Ref == 0) {
            return game;
        }
    }
    throw std::logic_error("no bye row");
}

store::GameChange& pairRow(store::SeedingRecord& record) {
    for (store::GameChange& game : record.games) {
        if (game.before.player2Ref != 0) {
            return game;
        }
    }
    throw std::logic_error("no pair row");
}

struct EntryCase {
    const char* name;
    std::function<void(const fs::path&)> plant;
    UndoResult outcome;
    const char* said; // in the undo's message
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PlantedEntry, IsUndoneOnlyWhenItIsWhatAPreSeededRoundHolds) {
    Journalled bench;
    const std::string preseeding = bench.db.snapshot();
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const std::string seeded = bench.db.snapshot();
    const fs::path entry = bench.newestEntry();
    GetParam().plant(entry);

    const seeding::UndoOutcome undone = bench.undo();
    EXPECT_EQ(undone.result, GetParam().outcome) << undone.message;
    EXPECT_NE(undone.message.find(GetParam().said), std::string::npos) << undone.message;
    if (GetParam().outcome == UndoResult::Undone) {
        EXPECT_EQ(bench.db.snapshot(), preseeding);
    } else {
        EXPECT_EQ(bench.db.snapshot(), seeded); // nothing written
        if (std::string(GetParam().said) != "zmieniono") {
            EXPECT_NE(undone.message.find(entry.string()), std::string::npos) << undone.message;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Journal, PlantedEntry, ::testing::Values(
    EntryCase{"PlayerNotInTheTournament", [](const fs::path& f) { rewrite(f, [](auto& r) { pairRow(r).before.player1Ref = 999999; }); },
              UndoResult::Refused, "LTOURPLAYERREF1 = 999999: to nie jest aktywny gracz"},
    EntryCase{"OpponentZeroOutsideTheByeRow", [](const fs::path& f) { rewrite(f, [](auto& r) { pairRow(r).before.player2Ref = 0; }); },
              UndoResult::Refused, "drugi wiersz pauzy"},
    EntryCase{"ByePlayerZero", [](const fs::path& f) { rewrite(f, [](auto& r) { byeRow(r).before.player1Ref = 0; }); },
              UndoResult::Refused, "LTOURPLAYERREF1 = 0"},
    EntryCase{"ScoreOfAPlayedGame", [](const fs::path& f) { rewrite(f, [](auto& r) { pairRow(r).before.score1 = -32768; }); },
              UndoResult::Refused, "NSCOREPLAYER1 = -32768"},
    EntryCase{"SecondScore", [](const fs::path& f) { rewrite(f, [](auto& r) { byeRow(r).before.score2 = 1; }); },
              UndoResult::Refused, "NSCOREPLAYER2 = 1"},
    EntryCase{"NullScore", [](const fs::path& f) { rewrite(f, [](auto& r) { pairRow(r).before.score2 = std::nullopt; }); },
              UndoResult::Refused, "NSCOREPLAYER2 = NULL"},
    EntryCase{"PointsMovedByMoreThanTheBye", [](const fs::path& f) { rewrite(f, [](auto& r) { *r.players.at(0).before.smallPoints += 1000; }); },
              UndoResult::Refused, "players[0]"},
    EntryCase{"PointsOfAPlayerWithoutTheBye", [](const fs::path& f) { rewrite(f, [](auto& r) {
                  // 701's totals as they stand, as if a bye had been credited to them.
                  r.players.at(0) = {{701, 1.5, 520, -180}, {701, 2, 820, 120}}; }); },
              UndoResult::Refused, "players[0].tourPlayerRef = 701"},
    // The rows themselves are the database's: a game named otherwise is a change there.
    EntryCase{"GameReference", [](const fs::path& f) { rewrite(f, [](auto& r) { pairRow(r).before.gameRef = 99; pairRow(r).after.gameRef = 99; }); },
              UndoResult::Refused, "zmieniono"},
    EntryCase{"TableNumber", [](const fs::path& f) { rewrite(f, [](auto& r) { pairRow(r).before.tableNr = 9; pairRow(r).after.tableNr = 9; }); },
              UndoResult::Refused, "zmieniono"},
    EntryCase{"ChangedByte", [](const fs::path& f) {
                  std::string bytes = contentOf(f);
                  const std::size_t at = bytes.find("\"LTOURPLAYERREF1\":[70");
                  ASSERT_NE(at, std::string::npos);
                  bytes[at + 20] = '9';
                  writeTo(f, bytes);
              },
              UndoResult::Refused, "suma kontrolna się nie zgadza"},
    EntryCase{"OldFormat", [](const fs::path& f) { toOldFormat(f); },
              UndoResult::Undone, "Cofnięto rozstawienie"},
    EntryCase{"OldFormatEdited", [](const fs::path& f) {
                  rewrite(f, [](auto& r) { pairRow(r).before.player2Ref = 999999; });
                  toOldFormat(f);
              },
              UndoResult::Refused, "LTOURPLAYERREF2 = 999999"}),
    [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// A stray file cannot hide the journal: a number above the highest written and a name that
// does not fit are skipped and said, and the numbers keep twelve digits.
TEST(PlantedJournalFiles, StrayNamesAreSkippedAndSaid) {
    Journalled bench;
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const std::string byHalves = bench.db.snapshot();
    const std::string key = bench.entries().filename().string();
    const fs::path stray = bench.entries() / ("999999999999-" + key + "-obcy.json");
    fs::copy_file(bench.newestEntry(), stray);
    writeTo(bench.entries() / "notatka.txt", "x");

    const seeding::SeedingOutcome seeded = bench.seed(engine::PairingSystem::Danish);
    ASSERT_EQ(seeded.result, SeedingResult::Seeded);
    EXPECT_EQ(seeded.journalWarning, "");
    EXPECT_NE(seeded.journalNotice.find("2 plików nie jest wpisami"), std::string::npos)
        << seeded.journalNotice;
    EXPECT_NE(seeded.journalNotice.find("999999999999-"), std::string::npos);
    for (const auto& file : fs::directory_iterator(bench.entries())) {
        const std::string name = file.path().filename().string();
        if (name != "notatka.txt") {
            EXPECT_EQ(name.find('-'), 12u) << name;
        }
    }
    const seeding::UndoOutcome undone = bench.undo();
    EXPECT_EQ(undone.result, UndoResult::Undone) << undone.message;
    EXPECT_NE(undone.journalNotice.find("pomija"), std::string::npos) << undone.journalNotice;
    EXPECT_EQ(bench.db.snapshot(), byHalves);
    EXPECT_TRUE(fs::exists(stray)); // the referee's to move
}

// A seeding that could be neither journalled nor marked: the undo says the journal's state,
// not that the database changed, and writes nothing.
TEST(PlantedJournalFiles, AnUnwritableMarkerIsSaidAsTheJournalsState) {
    Journalled bench;
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const fs::path sequence = bench.home.path() / "journal" / ".sequence";
    fs::remove(sequence);
    fs::create_directory(sequence); // neither the entry nor the marker can be numbered now
    const seeding::SeedingOutcome unjournalled = bench.seed(engine::PairingSystem::Danish);
    ASSERT_EQ(unjournalled.result, SeedingResult::Seeded);
    EXPECT_NE(unjournalled.journalWarning, "");
    const std::string byDanish = bench.db.snapshot();

    const seeding::UndoOutcome refused = bench.undo();
    EXPECT_EQ(refused.result, UndoResult::Refused);
    EXPECT_NE(refused.message.find("nie zapisano w dzienniku"), std::string::npos)
        << refused.message;
    EXPECT_NE(refused.message.find(".sequence"), std::string::npos) << refused.message;
    EXPECT_EQ(refused.message.find("zmieniono w bazie"), std::string::npos) << refused.message;
    EXPECT_EQ(bench.db.snapshot(), byDanish);
}

// The per-database folder: entries that sat in the journal's folder itself are moved once, each
// to its database, numbered anew; a file that is no entry stays.
TEST(PlantedJournalFiles, EntriesOfTheFolderItselfAreMovedOnceToTheirDatabase) {
    Journalled bench;
    ASSERT_EQ(bench.seed(engine::PairingSystem::Halves).result, SeedingResult::Seeded);
    const fs::path top = bench.home.path() / "journal";
    const fs::path entry = bench.newestEntry();
    const std::string key = bench.entries().filename().string();
    // As the layout before this one left it: flat, with a stray number and a junk file.
    fs::rename(entry, top / ("000000000007-" + key + "-a.json"));
    writeTo(top / ("999999999999-" + key + "-junk.json"), "{torn");
    fs::remove(top / ".by-database");
    fs::remove(top / ".sequence");
    fs::remove(bench.entries());

    const seeding::UndoOutcome undone = bench.undo();
    EXPECT_EQ(undone.result, UndoResult::Undone) << undone.message;
    EXPECT_TRUE(fs::exists(top / ("999999999999-" + key + "-junk.json")));
    EXPECT_FALSE(fs::exists(top / ("000000000007-" + key + "-a.json")));
    EXPECT_TRUE(fs::exists(top / ".by-database"));
    EXPECT_EQ(contentOf(top / ".sequence"), "1");
}

} // namespace
} // namespace zestawak::test
