#pragma once

#include "engine/game_history.h"
#include "engine/pairing_decisions.h"
#include "round_window/round_work.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace zestawak::round_window {

// The bye list's entry for "the rule chooses".
inline constexpr int kRuleBye = -1;

// The tabs: the round as stored, the systems compared, one for each system in the engine's order,
// the undo's preview.
inline constexpr int kStoredTab = 0;
inline constexpr int kComparisonTab = 1;
inline constexpr int kFirstSystemTab = 2;
inline constexpr int kUndoTab = kFirstSystemTab + static_cast<int>(engine::kPairingSystems.size());
constexpr int systemTab(engine::PairingSystem system) {
    return kFirstSystemTab + static_cast<int>(system);
}

// What the "Dlaczego?" view says of the selected table: the pairing shown and the system's
// decisions making it, kept with what names their players and rounds.
struct ShownDecisions {
    engine::PairingSystem system = engine::PairingSystem::Swiss;
    engine::Pairing pairing;
    engine::PairingDecisions decisions;
    report::Roster players;
    std::shared_ptr<const engine::GameHistory> history; // the picture's, shared
    std::vector<engine::AvoidList> avoidLists;
};

// A system's tab: its pairing with why the selected table is as it is, or why it has none and
// what would pair the round.
struct SystemView {
    QWidget page;
    QLabel state;
    QTableWidget table;
    QLabel why;
    QLabel reasons;
    QWidget alternatives;
    std::optional<ShownDecisions> shown; // none: no pairing, or no decisions recorded
    // The table's rows, made when the tab is first shown or, after the shown tab's, as soon as
    // the window is idle; empty once made (or when there is no pairing).
    std::function<void()> fill;
};

// What a pressed alternative asks for: another system's tab, or this system with another bye.
struct AlternativeActions {
    std::function<void(engine::PairingSystem other)> showSystem;
    std::function<void(engine::PairingSystem system, std::int32_t byeStartNr)> previewWithBye;
    std::function<void(engine::PairingSystem system)> pairWithoutAvoid; // the lists block it
};

// A table of the window: read only, whole rows chosen, no row numbers, Tab leaves it.
void setUpTable(QTableWidget& table, const QString& objectName);

// Lays out a system's tab; the table is set up by the caller.
void buildSystemView(SystemView& view, engine::PairingSystem system);

// The games as the command line lays them out, with the marks of the earlier rounds; every
// cell says its column to a screen reader.
// `history` counts earlierGames (RoundPicture's).
void fillTable(QTableWidget& table, const engine::Pairing& games, const report::Roster& roster,
               const std::vector<engine::Game>& earlierGames,
               std::shared_ptr<const engine::GameHistory> history,
               std::vector<engine::AvoidList> avoidLists = {});

// A system's outcome in its tab: the pairing previewed (its rows left to view.fill), or why there
// is none with a button for each alternative that would pair the round.
// `figures`: the pairing's, for the line over it.
// `history` counts outcome.state.earlierGames.
void showSystem(SystemView& view, engine::PairingSystem system,
                const seeding::SeedingOutcome& outcome, const report::Roster& players,
                const AlternativeActions& actions,
                const std::optional<engine::PairingFigures>& figures,
                const std::shared_ptr<const engine::GameHistory>& history);

// The bye list: the rule first, then every player by start number; the one asked for chosen.
void fillByeChoice(QComboBox& bye, const RoundPicture& picture);

// The header beside the tournament list: the round, or that the tournament has no round yet.
QString roundHeading(const RoundPicture& picture);

} // namespace zestawak::round_window
