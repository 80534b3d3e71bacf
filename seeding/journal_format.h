#pragma once

// The seeding journal's files. Version 2, the current one: a folder with one compact JSON file
// per entry, {"journal": "zestawak-seedings", "version": 2, "checksum": "sha256:…",
// "entry": {…}}, the entry as below (with "bye": {"ByeBigPoints": "0.5", "ByeSmallPoints":
// 300}, the points it moved; an entry written before they were kept has neither), and one per
// seeding that was written without its entry (a marker, so that an undo can say
// so): {"journal": "zestawak-seedings", "version": 2, "unjournalled": {"database": …,
// "tournamentRef": …, "roundRef": …, "writtenAt": …, "system": …}}. Their names and order are
// seeding_journal.h's.
//
// Version 1, read once and moved into the folder: one indented document, the entries oldest
// first.
//
//   {"journal": "zestawak-seedings", "version": 1, "entries": [
//     {"id": "…", "writtenAt": "2024-05-01 10:15:02", "database": "/srv/scrabble.fdb",
//      "tournamentRef": 12, "roundRef": 345, "system": "halves",
//      "round": {"BSYSTEM": [0, 1]},
//      "players": [{"tourPlayerRef": 504, "DDP": ["0.5", "0"], "NMP": [660, 360],
//                   "NROZNICAMP": [260, -40]}, …],
//      "games": [{"gameRef": 4, "tableNr": 1, "LTOURPLAYERREF1": [501, 503],
//                 "LTOURPLAYERREF2": [502, 501], "NSCOREPLAYER1": [0, 0],
//                 "NSCOREPLAYER2": [0, 0]}, …]}]}
//
// An entry of a seeding whose bye player the referee chose also holds "chosenByeRef": the
// player's LTOURPLAYERREF; entries without it are seedings whose bye the rule chose.
//
// Each column holds [before, after]; null for a null value. DDP is a text in the shortest form
// that reads back to the same double, so that no JSON reader can round it.

#include "store/seeding_record.h"

#include <QByteArray>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zestawak::seeding {

// The journal cannot be read or written; what() is Polish, for the referee.
class JournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A seeding written without its journal entry: what an undo needs to name it.
struct UnjournalledSeeding {
    std::string database;
    std::int32_t tournamentRef = 0;
    std::int32_t roundRef = 0;
    std::string writtenAt;
    std::string system;
    friend bool operator==(const UnjournalledSeeding&, const UnjournalledSeeding&) = default;
};

// Version 1, the whole journal in one document.
QByteArray writeJournal(const std::vector<store::SeedingRecord>& entries);
// Strict: a field missing or of the wrong kind throws JournalError naming the entry and field.
std::vector<store::SeedingRecord> readJournal(const QByteArray& json);

// Version 2, one file each; as strict.
QByteArray writeEntry(const store::SeedingRecord& entry);
QByteArray writeMarker(const UnjournalledSeeding& marker);
// One file of the folder: an entry or a marker.
std::variant<store::SeedingRecord, UnjournalledSeeding> readEntryFile(const QByteArray& json);

// Each file written carries "checksum": "sha256:…" of its entry or marker, so that an edited one
// is told from one the tool wrote. A file written before checksums were kept has none.
enum class Checksum { Matches, Absent, Differs };
struct EntryFile {
    std::variant<store::SeedingRecord, UnjournalledSeeding> item;
    Checksum checksum = Checksum::Absent;
};
EntryFile readCheckedEntryFile(const QByteArray& json);

} // namespace zestawak::seeding
