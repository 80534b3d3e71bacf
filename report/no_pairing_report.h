#pragma once

#include "engine/no_pairing_explanation.h"
#include "engine/pairing_system.h"
#include "engine/round_state.h"
#include "pairing_layout.h"
#include "system_names.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace zestawak::report {

// What the command the referee ran does with a pairing it finds.
enum class WhatItWrites {
    Nothing, // pair: prints it
    DryRun,  // seed --dry-run: shows it; the same without --dry-run writes it
    Seeding, // seed: writes it
};

// The command the referee ran, for the suggestions: its first words ("zestawak-cli seed"), the
// arguments that stay as they were (a file, --tournament 2, --dry-run), the spelling of the
// system names the referee typed, and what it writes.
struct CommandToRepeat {
    QString command;
    QStringList keptArguments;
    SystemSpelling spelling = SystemSpelling::Polish;
    WhatItWrites writes = WhatItWrites::Nothing;
};

// Why the system found no pairing and what would pair the round, in Polish, players by start
// number and name ("nr 4" and the roster's name when it has one): the bye player, who can only
// be paired with whom, why that leaves someone without an opponent, and the commands that would
// pair the round, with what they write.
QByteArray noPairingText(engine::PairingSystem system, const engine::RoundState& round,
                         const engine::NoPairingExplanation& explanation,
                         const CommandToRepeat& repeat, const Roster& players);

// The same in two parts, for the window: the reasons (the text above without what to do), and
// each alternative as a choice ("system Duńczyk (dopuszcza powtórzenie pary)", "pauza dla
// gracza nr 12 Jan Kowalski").
QString noPairingReasons(engine::PairingSystem system, const engine::RoundState& round,
                         const engine::NoPairingExplanation& explanation, const Roster& players);
QString alternativeCaption(const engine::PairingAlternative& alternative,
                           const engine::RoundState& round, const Roster& players);

// The same as JSON, players by tourPlayerRef:
//   {"system": "swiss", "pairing": null,
//    "explanation": {"byePlayerRef": 17,
//                    "blockingPlayerRefs": [3],
//                    "closedGroups": [[5], [6, 7, 8]],
//                    "pairableWith": [{"system": "danish"}, {"byePlayerRef": 12}]}}
// with "reason": "tooFewPlayers" first in "explanation" for a round of fewer than two players.
// With a tournament's reference, "tournamentRef" follows "explanation".
QByteArray noPairingJson(engine::PairingSystem system,
                         const engine::NoPairingExplanation& explanation,
                         std::optional<std::int32_t> tournamentRef = std::nullopt);

} // namespace zestawak::report
