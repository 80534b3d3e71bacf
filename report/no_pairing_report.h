#pragma once

#include "engine/no_pairing_explanation.h"
#include "engine/pairing_system.h"
#include "engine/round_state.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace zestawak::report {

// The command the referee ran, for the suggestions: its first words ("zestawak-cli seed") and
// the arguments that stay as they were (a file, --tournament 2, --dry-run).
struct CommandToRepeat {
    QString command;
    QStringList keptArguments;
};

// Why the system found no pairing and what would pair the round, in Polish, players by start
// number: the bye player, who has met everyone else, which groups are closed, and the commands
// that would pair the round.
QByteArray noPairingText(engine::PairingSystem system, const engine::RoundState& round,
                         const engine::NoPairingExplanation& explanation,
                         const CommandToRepeat& repeat);

// The same in two parts, for the window: the reasons (the text above without what to do), and
// each alternative as a choice ("system Duńczyk (dopuszcza powtórzenie pary)", "pauza dla
// gracza nr 12").
QString noPairingReasons(engine::PairingSystem system, const engine::RoundState& round,
                         const engine::NoPairingExplanation& explanation);
QString alternativeCaption(const engine::PairingAlternative& alternative,
                           const engine::RoundState& round);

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
