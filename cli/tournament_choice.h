#pragma once

#include "store/tournament_picker.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace zestawak::cli {

// The tournament --tournament names, among the list read once, newest first: a value of digits
// only is a position; otherwise the name exactly, then regardless of case and Polish letters,
// then a unique beginning of it.
struct TournamentChoice {
    std::optional<std::size_t> position; // none: `problem` says why, `candidates` list those meant
    QString problem;
    std::vector<std::size_t> candidates;
};
TournamentChoice chooseTournament(const std::vector<store::TournamentItem>& tournaments,
                                  const QString& selector);

// A refusal of TournamentChoice as the referee reads it: the problem, then each candidate with
// its position.
QString tournamentChoiceProblem(const std::vector<store::TournamentItem>& tournaments,
                                const TournamentChoice& choice);

} // namespace zestawak::cli
