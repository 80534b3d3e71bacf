#pragma once

#include "findings.h"
#include "round_under_check.h"

#include <QByteArray>
#include <QString>

namespace zestawak::round_check {

// The round's tables as the layouts show them, with the marks of its earlier games.
report::PairingLayout layoutOf(const RoundUnderCheck& round, const QString& printedAt = {});

// The check for a terminal, in UTF-8: `heading` ("Turniej „Puchar”, runda 5:") with the count
// of errors and departures, one finding a line led by its severity, then what each system
// would have made of the round.
QByteArray checkText(const RoundCheck& check, const QString& heading);

// The check as JSON:
//   {"tournamentRef": 12, "roundRef": 345, "roundNumber": 2,
//    "findings": [{"kind": "rematch", "severity": "departure", "tables": [1],
//                  "players": [{"tourPlayerRef": 501, "startNr": 1, "name": "…"}, …],
//                  "rounds": [1], "text": "…"}, …],
//    "systems": [{"system": "swiss", "paired": true, "equal": false,
//                 "differingTables": [1, 2]}, …]}
// "name" is null for a player without one, "startNr" null for a reference outside the list;
// "roundNumber" null when the round has none.
QByteArray checkJson(const RoundUnderCheck& round, const RoundCheck& check,
                     std::int32_t tournamentRef);

// "Protokół rundy", a self-contained page to print on A4: the head (tournament, round, when
// printed), the tables with their marks, the bye and why, the findings, the systems the round
// equals, and the journal's last seeding of the round. Every text escaped.
QString protocolHtml(const RoundUnderCheck& round, const RoundCheck& check,
                     const QString& printedAt);

} // namespace zestawak::round_check
