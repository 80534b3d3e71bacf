#pragma once

#include "engine/game_history.h"
#include "engine/pairing_decisions.h"
#include "engine/pairing_system.h"
#include "engine/round_state.h"
#include "pairing_layout.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>

namespace zestawak::report {

// One round's pairing with what the system decided making it (engine::PairingDecisions, starts
// included), for the referee's "why".
struct DecidedPairing {
    engine::PairingSystem system = engine::PairingSystem::Swiss;
    const engine::Pairing& pairing;            // with the starts decided
    const engine::PairingDecisions& decisions; // as the system and AssignStarts recorded them
    const Roster& players;
    const engine::GameHistory& history;               // of the earlier games: their round numbers
    const std::vector<engine::AvoidList>& avoidLists; // the round's, as the decisions name them
};

// Why the table is as it is, a sentence a line in the order the system decided: for halves and
// Dubov the group the pair came from, the seeker, every candidate passed over with its reason,
// the partner; for Danish the two places (and a repeat); then who starts and by which rule. For
// the bye's table, why that player sits out. Empty for a table the pairing does not have.
QStringList tableWhy(const DecidedPairing& decided, std::int32_t tableNr);

// Every table's reasons under a heading, in table order, the bye last, in UTF-8: the text that
// follows the pairing for --why.
QByteArray whyText(const DecidedPairing& decided);

// The same as the JSON value of "why", players as {"tourPlayerRef", "startNr"}, rounds by
// number (from 1, in the order of their references):
//   {"tables": [{"tableNr": 1, "seeker": P, "partner": P,
//                "passedOver": [{"player": P, "reason": "met"|"noCompletion"|"avoidList",
//                                "rounds": [2], ("avoidList": 0 with that reason: its index)}],
//                "group": null | {"first": P, "last": P, "size": 6, "scoreGroupSize": 4,
//                                 "match": "own"|"widened"|"merged"},
//                ("places": [3, 4], "repeatRounds": [2],)   (Danish only)
//                "start": {"rule": "balance"|"streak"|"tiedCounter", "starter": P, "second": P,
//                          "balances": [-1, 1], "streaks": [-1, 2], "tiedCounter": 0}}, …],
//    "bye": null | {"player": P, "rule": {"byes": 0, "withFewest": 3, "place": 9}}
//                | {"player": P, "chosen": true}}
// "tiedCounter" only with that rule.
QByteArray whyJson(const DecidedPairing& decided);

} // namespace zestawak::report
