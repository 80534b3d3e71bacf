#pragma once

#include "engine/no_pairing_explanation.h"
#include "engine/pairing_figures.h"
#include "engine/pairing_system.h"
#include "pairing_layout.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zestawak::report {

// A pair of the pairing that one of the round's avoid lists keeps apart (a Danish pair, or one
// of a system paired without the lists), marked as the tables mark it.
struct AvoidedPair {
    std::int32_t tableNr = 0;
    std::size_t list = 0; // its index in the round state's avoid lists
    QString mark;         // "para z listy unikania: Klub Łódź"
};

// One system's part of the comparison of one load of the round.
struct ComparedSystem {
    engine::PairingSystem system = engine::PairingSystem::Swiss;
    std::optional<engine::PairingFigures> figures; // none: the system found no pairing
    QString whyNot;                                // then the first line of its explanation
    // In table order; none when no avoid list binds in the round (nothing is said of them).
    std::optional<std::vector<AvoidedPair>> avoidedPairs;
};

// Every system side by side, in kPairingSystems' order, with the best of each figure marked.
struct SystemComparison {
    std::vector<ComparedSystem> systems;
    engine::BestFigures best;
    bool anyPairs() const;
    bool avoidListsBind() const; // a system has avoidedPairs
};
SystemComparison compareSystems(std::vector<ComparedSystem> systems);

// One system's part from its pairing (empty: none found, with the explanation when there is
// one) of the round `state` was loaded as; `history` counts state.earlierGames. The pairs of
// state's avoid lists that bind in the round are its avoidedPairs.
ComparedSystem comparedSystem(engine::PairingSystem system, const engine::Pairing& pairing,
                              const std::optional<engine::NoPairingExplanation>& explanation,
                              const engine::RoundState& state, const engine::GameHistory& history,
                              const Roster& players);

// One row of the comparison as both programs show it: the figure's name, a cell per system,
// and which cells hold the row's best value (rows without a best mark none).
struct ComparisonRow {
    QString label;
    QStringList cells;
    std::vector<bool> best;
};
std::vector<ComparisonRow> comparisonRows(const SystemComparison& comparison,
                                          const Roster& players);

// "2 powtórki: stół 3 (runda 1), stół 7 (runda 3)", or "bez powtórek".
QString repeatsSentence(const engine::PairingFigures& figures);
// "nr 4 zaczyna 3. raz z rzędu (stół 2), nr 9 gra drugi 4. raz z rzędu (stół 5)" as the marks
// of the tables say it; empty when no run reaches three.
QString runsSentence(const engine::PairingFigures& figures, const Roster& players);

// The comparison as the command line prints it: under `head`, the rows in columns with the
// best values starred, then per system what its repeats and runs are, or why it does not pair.
QString comparisonText(const SystemComparison& comparison, const Roster& players,
                       const QString& head);

// The marker of a best value, and what it means.
inline constexpr const char* kBestMarker = " *";
inline constexpr const char* kBestLegend = "* najlepsza wartość w wierszu";

} // namespace zestawak::report
