#pragma once

#include "engine/game_history.h"
#include "report/pairing_layout.h"
#include "seeding/tournament_wishes.h"
#include "store/program_state.h"
#include "store/round_view.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zestawak::round_check {

// The journal's newest seeding of the round being checked.
struct LastSeeding {
    std::string system;    // the command-line name: "halves"
    std::string writtenAt; // local time, as the journal keeps it
    // The player the referee chose to sit out (--bye, the window's choice); none: the rule's.
    std::optional<std::int32_t> chosenByeRef;
};

// Everything a check judges, as read in one unit of work: the latest round as the database holds
// it, the tournament's players with their names, the earlier games, the bye credit of the
// settings and what the journal says of the round's last seeding.
struct RoundUnderCheck {
    store::RoundView round;
    report::Roster players{}; // every player of the tournament, points before the round
    store::ByeCredit byeCredit{0.5, 300};
    std::optional<LastSeeding> lastSeeding{};
    QString journalProblem{}; // why the journal could not be read; empty: it could, or none asked
    // The referee's avoid lists and fixed tables of the tournament; none: not read.
    std::optional<seeding::RoundWishes> wishes{};
    // The count of round.earlierGames, when the caller shares one; none: the check counts.
    std::shared_ptr<const engine::GameHistory> history{};
};

} // namespace zestawak::round_check
