// The reads the window starts (the tournaments, the round, the connection's check, a system's
// preview) and what it shows of their outcomes.
#include "report/avoid_report.h"
#include "report/system_names.h"
#include "round_window.h"
#include "round_window/messages.h"
#include "settings/messages.h"

#include <QTimer>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace zestawak::round_window {

// Reads everything anew, the list as well as the round. refreshRound() is the narrower read that
// leaves the list of tournaments alone.
void RoundWindow::refreshTournaments() {
    start(QString::fromUtf8(kReadingTournamentsLine), tournamentsAndRound());
}

// The choices are taken from the widgets here, on the calling thread, and passed on as plain
// values, so the worker's closure has no need to ask a widget.
std::function<RoundWindow::Step()> RoundWindow::tournamentsAndRound() {
    return tournamentsAndRound(!schemaChecked_, chosenTournament(), chosenBye());
}

std::function<RoundWindow::Step()>
RoundWindow::tournamentsAndRound(bool checkSchema, std::optional<std::int32_t> chosen,
                                 std::optional<std::int32_t> byeNr) {
    // The worker reads only; the window is touched by the step it returns, on this thread.
    return [this, place = place_, checkSchema, chosen, byeNr] {
        // `place` is the closure's own copy, so the read does not depend on the member while the
        // window goes on working.
        ListedRound listed = readTournamentsAndRound(place, checkSchema, chosen, byeNr);
        // The step is mutable because it moves the picture out of `listed`; it is good for one
        // run.
        return Step([this, listed = std::move(listed)]() mutable {
            // Set only once a read has come back: if the read throws, no step exists, the flag
            // stays false and the next read checks the schema again.
            schemaChecked_ = true;
            showTournaments(listed.tournaments);
            // Thrown after the list is filled, so a round that cannot be read still leaves the
            // tournaments to choose from. The throw also skips showPicture().
            if (!listed.roundFailure.isEmpty()) {
                throw std::runtime_error(listed.roundFailure.toStdString());
            }
            if (listed.picture) {
                showPicture(std::move(*listed.picture));
            }
        });
    };
}

void RoundWindow::checkConnection() {
    if (!place_.checkConnection) {
        return;
    }
    // Only reads; on the worker, as it may wait for a server that never answers.
    start(QString::fromUtf8(kCheckingConnectionLine), [this, check = place_.checkConnection] {
        const QString report = check();
        return std::function<void()>([this, report] { say(report); });
    });
}

void RoundWindow::showTournaments(const std::vector<store::TournamentItem>& list) {
    // The choice is the tournament's reference: it stays when the manager adds a tournament.
    const std::optional<std::int32_t> chosen = chosenTournament();
    // clear(), addItem() and setCurrentIndex() would each report a changed choice as if the
    // referee had made it. The signals stay blocked to the end of the function, which is why the
    // tooltip is set by hand below.
    const QSignalBlocker quiet(tournaments);
    tournaments.clear();
    for (const store::TournamentItem& item : list) {
        const QString name = QString::fromStdString(item.name);
        tournaments.addItem(name, item.ref);
        tournaments.setItemData(tournaments.count() - 1, name, Qt::ToolTipRole);
    }
    failure.hide();
    tabs.show();
    // findData() gives -1 for a tournament that is gone, and the first row is taken instead. With
    // references 3 and 7 listed, a choice of 7 gives row 1; with only 3 left it gives row 0; an
    // empty list gives -1, no choice.
    const int at = chosen ? tournaments.findData(*chosen) : -1;
    tournaments.setCurrentIndex(at >= 0 ? at : (list.empty() ? -1 : 0));
    tournaments.setToolTip(tournaments.currentText());
    if (list.empty()) {
        say(QString::fromUtf8(kNoTournamentsLine));
    }
}

void RoundWindow::refreshRound() {
    const std::optional<std::int32_t> tournament = chosenTournament();
    if (!tournament) {
        return;
    }
    tournaments.setToolTip(tournaments.currentText());
    // Unlike tournamentsAndRound(), this read carries withoutAvoid_ along, so a preview without
    // the avoid lists survives a change of the bye.
    start(QString::fromUtf8(kPreviewingLine),
          [this, place = place_, tournament, byeNr = chosenBye(), without = withoutAvoid_] {
              RoundPicture picture = readRound(place, *tournament, byeNr, without);
              return std::function<void()>([this, picture = std::move(picture)]() mutable {
                  showPicture(std::move(picture));
              });
          });
}

void RoundWindow::showPicture(RoundPicture picture) {
    // Stored before anything is drawn: `shown` refers into the member, and showSystems() reads
    // picture_ rather than a parameter.
    picture_ = std::move(picture);
    withoutAvoid_ = picture_->withoutAvoid; // a read of everything (F5) forgets it
    const RoundPicture& shown = *picture_;
    header.setText(roundHeading(shown));
    header.setToolTip(header.text());
    storedTable.clear();
    if (shown.stored) {
        fillTable(storedTable, shown.stored->games, shown.storedPlayers, shown.stored->earlierGames,
                  shown.storedHistory, report::bindingAvoidLists(shown.preview.state));
        // After fillTable(), which replaces every cell and would take the marks away with the old
        // ones.
        markFindings(storedTable, shown.stored->games, shown.check);
        showFindings(findingsList, shown.check);
    } else {
        storedTable.setRowCount(0);
        storedTable.setColumnCount(0);
        clearFindings(findingsList);
    }
    fillByeChoice(bye, shown);
    // The last argument is a text in place of the comparison: the heading when no round is stored,
    // the failure's message when the preview failed, otherwise empty.
    showComparison(comparison, shown.comparison, shown.previewPlayers,
                   !shown.stored           ? header.text()
                   : shown.preview.failure ? QString::fromStdString(shown.preview.failure->message)
                                           : QString());
    showSystems();
    // The request left by preview() is used once and dropped, so a later refresh does not move the
    // referee to another tab. It comes before fillShownTable(), which fills whichever tab is then
    // in front.
    if (showAfterRefresh_) {
        tabs.setCurrentIndex(systemTab(*showAfterRefresh_));
        showAfterRefresh_.reset();
    }
    fillShownTable();
    if (tablesPending()) {
        // After the tab shown is on screen: its rows are all the first paint waits for.
        QTimer::singleShot(0, this, [this] { fillPendingTables(); });
    }
    setBusy(false);
    // Only a status still ending in an ellipsis, a progress line, is replaced by the outcome; any
    // other text is left standing.
    if (status.toPlainText().endsWith(QStringLiteral("…"))) {
        say(shown.preview.failure ? QString::fromStdString(shown.preview.failure->message)
                                  : QString::fromUtf8(kAllPreviewedLine));
    }
    if (const auto binding = std::ranges::count_if(
            shown.preview.state.avoidLists,
            [round = shown.preview.state.roundBeingPaired()](const engine::AvoidList& list) {
                return list.bindsIn(round);
            });
        binding > 0) {
        sayAbove(report::avoidListsInForceMessage(static_cast<int>(binding)));
    }
    if (!shown.wishesProblem.isEmpty()) {
        sayAbove(shown.wishesProblem);
    }
    if (!shown.staleWishes.isEmpty()) {
        sayAbove(shown.staleWishes);
    }
    // The flag keeps the same problem from being repeated at each refresh.
    if (!shown.namesProblem.isEmpty() && !namesProblemSaid_) {
        namesProblemSaid_ = true;
        sayAbove(shown.namesProblem);
    }
}

// Needs picture_ to be set; showPicture() sees to that.
void RoundWindow::showSystems() {
    const RoundPicture& shown = *picture_;
    const AlternativeActions actions{
        .showSystem =
            [this](engine::PairingSystem other) { tabs.setCurrentIndex(systemTab(other)); },
        .previewWithBye = [this](engine::PairingSystem system,
                                 std::int32_t startNr) { preview(system, startNr); },
        .pairWithoutAvoid = [this](engine::PairingSystem system) { previewWithoutAvoid(system); },
    };
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        SystemView& view = systems[static_cast<std::size_t>(system.system)];
        // A failure of the whole preview is shown on every system's tab as if it were that
        // system's own outcome, without figures.
        if (shown.preview.failure) {
            showSystem(view, system.system, *shown.preview.failure, shown.previewPlayers, actions,
                       std::nullopt, shown.history);
            continue;
        }
        for (const auto& [paired, outcome] : shown.preview.systems) {
            if (paired == system.system) {
                showSystem(view, system.system, outcome, shown.previewPlayers, actions,
                           figuresOf(system.system), shown.history);
            }
        }
    }
    // Last, because showSystem() shows the table again and writes its own state line; run earlier,
    // this would be overwritten.
    if (!shown.stored) {
        for (SystemView& view : systems) {
            view.table.hide();
            view.state.setText(header.text());
        }
    }
}

void RoundWindow::fillShownTable() {
    if (const std::optional<engine::PairingSystem> system = shownSystem()) {
        SystemView& view = systems[static_cast<std::size_t>(*system)];
        if (view.fill) {
            // The closure is taken out of the view before it runs, so it runs once and
            // fillPendingTables() later passes this tab over.
            std::exchange(view.fill, nullptr)();
        }
    }
}

void RoundWindow::fillPendingTables() {
    for (SystemView& view : systems) {
        if (view.fill) {
            std::exchange(view.fill, nullptr)();
        }
    }
    // The end of an action can be put off until the tables are filled. It is announced here only
    // if no new work has started meanwhile, and the flag is cleared first so that it is announced
    // once.
    if (endAfterFills_ && !isBusy()) {
        endAfterFills_ = false;
        endAction();
    }
}

void RoundWindow::endAction() {
    if (!aliasWarningsSaid_) {
        // Once, above the first read's outcome, which stays: the alias file is read only at the
        // start.
        aliasWarningsSaid_ = true;
        QStringList lines;
        for (const QString& warning : place_.aliasWarnings) {
            lines << settings::aliasWarningMessage(warning);
        }
        if (!lines.isEmpty()) {
            sayAbove(lines.join('\n'));
        }
    }
    if (closeWhenIdle_) {
        close();
    }
    emit actionEnded();
}

bool RoundWindow::tablesPending() const {
    return std::any_of(systems.begin(), systems.end(),
                       [](const SystemView& view) { return static_cast<bool>(view.fill); });
}

void RoundWindow::preview(std::optional<engine::PairingSystem> system,
                          std::optional<std::int32_t> byeStartNr) {
    // Entry 0 is the bye by the rule. A start number not in the list gives -1, which max() turns
    // into 0, so the choice falls back to the rule.
    const int at = byeStartNr ? bye.findData(*byeStartNr) : 0;
    bye.setCurrentIndex(std::max(at, 0));
    // Both the bye and the tab wanted are set before the refresh: refreshRound() reads the bye
    // from the combo box, and showPicture() uses up the tab.
    showAfterRefresh_ = system;
    refreshRound();
}

} // namespace zestawak::round_window
