#pragma once

#include "engine/pairing_system.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zestawak::round_check {

// What a check can find in a round, in the order a report lists them.
enum class FindingKind {
    MissingPlayer, // an active player in no game
    SeatedTwice,   // a player in two games (or on both sides of one)
    UnknownPlayer, // a seat naming no active player, or empty
    TableNumbers,  // pairs not at 1…k, the bye not at k + 1, a number twice or none
    ByeCount,      // a bye in an even field, none in an odd one, or more than one
    Rematch,       // a pair that met before
    ByeRule,       // the bye given to another player than the rule's
    StartStreak,   // a run of starts or of going second reaching 3
    AvoidedPair,   // a pair that one of the referee's avoid lists keeps apart
    FixedTable,    // a player away from the table the referee fixed for him
    ResultsTyped,  // tables whose results are already typed
    Systems,       // which systems would pair the round as it stands
};

// error: the round cannot be right as it stands; departure: it departs from the rules; info:
// worth knowing, nothing wrong.
enum class Severity { Error, Departure, Info };

// "missing_player", …; "error", "departure", "info": as JSON writes them.
std::string_view kindName(FindingKind kind);
std::string_view severityName(Severity severity);

struct Finding {
    FindingKind kind = FindingKind::Systems;
    Severity severity = Severity::Info;
    std::vector<std::int32_t> tables{};  // table numbers, ascending
    std::vector<std::int32_t> players{}; // by tourPlayerRef, in the order the text names them
    std::vector<std::int32_t> rounds{};  // earlier rounds, numbered from 1 as the marks do
    QString text{};                      // Polish, one sentence, players by start number and name
};

// Whether one system pairs the round exactly as it stands, starts included.
struct SystemMatch {
    engine::PairingSystem system = engine::PairingSystem::Swiss;
    bool paired = false;                         // the system found a pairing at all
    std::vector<std::int32_t> differingTables{}; // where its pairing and the round differ
    bool equal() const { return paired && differingTables.empty(); }
};

// The bye the rule gives, when the field is odd.
struct RuleBye {
    std::int32_t playerRef = 0;
    std::int32_t earlierByes = 0; // the fewest of the field; the player is the lowest of them
};

struct RoundCheck {
    std::vector<Finding> findings;    // errors, then departures, then information
    std::vector<SystemMatch> systems; // in the order of the window's list
    std::optional<RuleBye> ruleBye;

    // Anything that is an error or a departure: the command line's exit code 5.
    bool departsFromRules() const;
    // The findings that name a table, by table number, for marking rows.
    std::vector<const Finding*> atTable(std::int32_t tableNr) const;
};

} // namespace zestawak::round_check
