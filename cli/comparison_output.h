#pragma once

#include "exit_code.h"
#include "report/pairing_layout.h"
#include "seeding/seeding.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <string>

namespace zestawak::cli {

// Every system's pairing of one load, compared (report/system_comparison.h), as seed --compare
// prints it: the table of figures under `head` in text, or as JSON (keys in Qt's order):
//   {"tournamentRef": 2, "systems": [
//     {"system": "swiss", "pairs": true, "byePlayerRef": 219,
//      "repeats": [{"tableNr": 3, "rounds": [1]}],
//      "runs": [{"tableNr": 1, "playerRef": 206, "starts": false, "length": 3}],
//      "largestStartImbalance": 3, "bigPointsDifferenceSum": 5.5,
//      "largestBigPointsDifference": 1, "best": ["repeats", "runs"]},
//     {"system": "dubov", "pairs": false, "whyNot": "…"}]}
// with players by tourPlayerRef, rounds numbered from 1 as the marks number them, and "best"
// naming the figures in which the system equals the best of those that pair.
QByteArray comparisonText(const seeding::RoundPreview& preview, const report::Roster& players,
                          const QString& head);
QByteArray comparisonJson(const seeding::RoundPreview& preview, const report::Roster& players,
                          std::int32_t tournamentRef);

// Exit code 0 when at least one system pairs the round, 3 when none does.
ExitCode comparisonExitCode(const seeding::RoundPreview& preview);

} // namespace zestawak::cli
