#pragma once

// The seeding journal's file: one JSON document, the entries oldest first.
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
// Each column holds [before, after]; null for a null value. DDP is a text in the shortest form
// that reads back to the same double, so that no JSON reader can round it.

#include "store/seeding_record.h"

#include <QByteArray>
#include <stdexcept>
#include <vector>

namespace zestawak::seeding {

// The journal cannot be read or written; what() is Polish, for the referee.
class JournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QByteArray writeJournal(const std::vector<store::SeedingRecord>& entries);
// Strict: a field missing or of the wrong kind throws JournalError naming the entry and field.
std::vector<store::SeedingRecord> readJournal(const QByteArray& json);

} // namespace zestawak::seeding
