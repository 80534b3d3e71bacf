#pragma once

// The JSON form of a round state and of a pairing, the command line's file format:
//
//   {"tournamentRef": 12,
//    "players": [{"tourPlayerRef": 501, "startNr": 1, "rank": 150.0, "bigPoints": 3.0,
//                 "smallPoints": 1500, "gamesPlayed": 4, "scalps": 640}, ...],
//    "earlierGames": [{"roundRef": 7, "tableNr": 1, "player1Ref": 501, "player2Ref": 502}, ...]}
//
//   {"system": "swiss", "pairing": [{"tableNr": 1, "player1Ref": 501, "player2Ref": 504}, ...]}
//   {"system": "swiss", "pairing": null}          (the system found no pairing)
//   {"system": null, "pairing": [...]}            (a round as the database holds it)
//
// A game whose player2Ref is 0 is a bye of player1Ref. Earlier games may name players that are
// not in the list (players no longer active).

#include "engine/pairing_system.h"
#include "engine/round_state.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace zestawak::cli {

// The input is not a valid round state. what() is one line, UTF-8, naming the source, the place
// (a path such as players[2].rank, or a line and column for malformed JSON) and the fault.
class RoundStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a round state from JSON bytes; sourceName (a file name, "<stdin>") starts every message.
// Players and earlier games keep the order of the input; nothing is sorted and the start
// statistics are left at 0. Strict: every field is required and must have its JSON type,
// integers must be whole numbers within signed 32-bit range, reals finite, tourPlayerRef at least
// 1 and unique, gamesPlayed and games' player references at least 0; unknown fields and a field
// given twice in one object are rejected. A pure function of its input: no I/O.
// Throws RoundStateError.
engine::RoundState readRoundState(const QByteArray& json, const QString& sourceName);

// The round state in the format above, fields in the order shown, one player or game a line.
// Writes the seven standings values of each player (not hasBye or the start statistics, which
// are derived) and roundRef, tableNr, player1Ref, player2Ref of each earlier game. Reals are
// written in the shortest form that reads back to the same double.
QByteArray writeRoundState(const engine::RoundState& state);

// The pairing in the format above, one game a line; an empty pairing is written as null.
// With a tournament's reference, the document carries it as "tournamentRef"; with `why` (a JSON
// value, report::whyJson), it carries it as "why" after the pairing.
QByteArray writePairing(engine::PairingSystem system, const engine::Pairing& pairing,
                        std::optional<std::int32_t> tournamentRef = std::nullopt,
                        const QByteArray& why = {});
// A round's games as the database holds them, in the same document; "system" is null, since
// the database does not say which system paired the round.
QByteArray writeRoundPairing(const engine::Pairing& games,
                             std::optional<std::int32_t> tournamentRef = std::nullopt);

} // namespace zestawak::cli
