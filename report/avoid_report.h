#pragma once

#include "engine/avoid_lists.h"
#include "engine/fixed_tables.h"
#include "engine/round_state.h"
#include "report/messages.h"
#include "report/pairing_layout.h"

#include <QString>
#include <QStringList>

namespace zestawak::report {

// The avoid lists and fixed tables as the referee reads them, for both programs; the words
// around the values are in messages.h.

// "nr 3, nr 7 (Klub Łódź)": the list's players by start number and name, then its name.
QString avoidListText(const Roster& players, const engine::AvoidList& list);

// A fixed table left out of this round, and why.
QString fixedTableLeftOutMessage(const Roster& players, const engine::FixedTableNote& note);

// The round state's lists as a layout marks them: a list that does not bind in the round being
// paired keeps its place but has no players.
std::vector<engine::AvoidList> bindingAvoidLists(const engine::RoundState& state);

// The mark of a Danish pair that one of the lists keeps apart.
QString avoidedPairMark(const engine::AvoidList& list, std::size_t index);

} // namespace zestawak::report
