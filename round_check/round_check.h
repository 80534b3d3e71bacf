#pragma once

#include "findings.h"
#include "round_under_check.h"

namespace zestawak::round_check {

// Judges the round as it stands against the rules of a seeding: who plays, at which tables,
// who sits out and why, rematches, runs of starts, typed results, and which of the systems would
// have paired it so. Pure: reads nothing and writes nothing. Costs one count of the earlier
// games (unless shared) and one pairing attempt of every system.
RoundCheck checkRound(const RoundUnderCheck& round);

} // namespace zestawak::round_check
