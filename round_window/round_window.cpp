#include "round_window.h"

#include "report/avoid_report.h"
#include "report/system_names.h"
#include "round_printout.h"
#include "round_window/messages.h"
#include "round_window/wishes_dialog.h"
#include "settings/messages.h"
#include "settings/start_up.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QMessageBox>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <utility>

namespace zestawak::round_window {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

bool askInMessageBox(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kRoundWindowTitle), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QString::fromUtf8(kYesAnswer), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromUtf8(kNoAnswer), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

RoundWindow::RoundWindow(Workplace place, Confirmation confirm, QWidget* parent)
    : QWidget(parent), place_(std::move(place)),
      firstRead_(
          runOnWorker(tournamentsAndRound(true, std::nullopt, std::nullopt), place_.aliasLookup)),
      confirm_(std::move(confirm)) {
    if (!confirm_) {
        confirm_ = [this](const QString& question) { return askInMessageBox(this, question); };
    }
    buildForm();
    connect(&watcher_, &QFutureWatcher<std::function<void()>>::finished, this, [this] {
        const std::function<void()> step = watcher_.result();
        setBusy(false);
        try {
            step();
        } catch (const std::exception& error) {
            showFailure(QString::fromStdString(error.what()));
        }
        if (!isBusy()) {
            // With tables still to fill, the action ends once they are.
            endAfterFills_ = tablesPending();
            if (!endAfterFills_) {
                endAction();
            }
        }
    });
    follow(QString::fromUtf8(kReadingTournamentsLine), std::exchange(firstRead_, {}));
}

RoundWindow::~RoundWindow() {
    // A write in flight ends (committed or rolled back) before its window goes.
    watcher_.waitForFinished();
    // The pages go before their tabs: no tab change may reach controls already gone.
    disconnect(&tabs, nullptr, this, nullptr);
}

void RoundWindow::start(const QString& doing, std::function<Step()> work) {
    if (isBusy()) {
        return;
    }
    follow(doing, runOnWorker(std::move(work), place_.aliasLookup));
}

QFuture<RoundWindow::Step> RoundWindow::runOnWorker(std::function<Step()> work,
                                                    settings::AliasLookup lookup) {
    return QtConcurrent::run([work = std::move(work), lookup = std::move(lookup)]() -> Step {
        try {
            return work();
        } catch (const std::exception& error) {
            // A first start's missing database is said in the alias file's terms.
            const QString text = settings::firstStartExplanation(error, lookup)
                                     .value_or(QString::fromStdString(error.what()));
            return [text] { throw std::runtime_error(text.toStdString()); };
        } catch (...) {
            return [] { throw std::runtime_error(kUnknownErrorMessage); };
        }
    });
}

void RoundWindow::follow(const QString& doing, const QFuture<Step>& work) {
    setBusy(true, doing);
    watcher_.setFuture(work);
}

void RoundWindow::setBusy(bool busy, const QString& doing) {
    if (busy) {
        busyCursor_.emplace();
        say(doing);
    } else {
        busyCursor_.reset();
    }
    progress.setVisible(busy);
    updateActions(busy);
}

void RoundWindow::updateActions(bool busy) {
    const bool idle = !busy;
    refreshAction.setEnabled(idle);
    checkAction.setEnabled(idle);
    tournaments.setEnabled(idle);
    bye.setEnabled(idle && picture_ && picture_->preview.state.standings.size() % 2 == 1);
    writeAction.setEnabled(idle && pairingShown());
    undoAction.setEnabled(idle && chosenTournament().has_value());
    wishesAction.setEnabled(idle && chosenTournament().has_value());
    for (QAction* paper : {&printAction, &printPreviewAction, &saveAsAction}) {
        paper->setEnabled(idle && printable());
    }
    const bool recorded = idle && picture_ && picture_->checked;
    protocol.setEnabled(recorded);
    for (QAction* record : {&protocolPrintAction, &protocolPreviewAction, &protocolSaveAction}) {
        record->setEnabled(recorded);
    }
    for (SystemView& view : systems) {
        view.alternatives.setEnabled(idle);
    }
}

void RoundWindow::say(const QString& text) {
    status.setPlainText(text);
    statusMore.setChecked(false);
    fitStatus();
}

void RoundWindow::sayAbove(const QString& text) {
    say(text + "\n" + status.toPlainText());
}

void RoundWindow::fitStatus() {
    const QFontMetrics metrics = status.fontMetrics();
    const int margin = static_cast<int>(2 * status.document()->documentMargin());
    const int width = std::max(status.viewport()->width() - margin, metrics.averageCharWidth() * 8);
    const int needed =
        metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, status.toPlainText())
            .height() /
        std::max(metrics.lineSpacing(), 1);
    const int lines = std::clamp(needed, 1, statusMore.isChecked() ? 10 : 3);
    statusMore.setVisible(needed > 3);
    statusMore.setArrowType(statusMore.isChecked() ? Qt::DownArrow : Qt::UpArrow);
    status.setVerticalScrollBarPolicy(needed > lines ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
    status.setFixedHeight(lines * metrics.lineSpacing() + margin + 2 * status.frameWidth());
}

void RoundWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitStatus(); // a narrower window wraps the status into more lines
    // A short window (a large scale on a small screen) keeps its height for the round's
    // tables: the findings stand beside them instead of above.
    if (auto* stored = qobject_cast<QBoxLayout*>(storedPage.layout())) {
        const bool tall = height() >= 28 * fontMetrics().lineSpacing();
        stored->setDirection(tall ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
}

void RoundWindow::showFailure(const QString& text) {
    if (tournaments.count() > 0) {
        say(text);
        return;
    }
    failure.setText(text + "\n\n" + QString::fromUtf8(kRefreshWhenMendedMessage));
    failure.show();
    tabs.hide();
    say(QString::fromUtf8(kNoTournamentListLine));
}

void RoundWindow::closeEvent(QCloseEvent* event) {
    if (isBusy()) {
        // Closing mid-write would leave its end unseen: the window goes once it has ended (a
        // termination signal's watchdog still bounds the wait).
        closeWhenIdle_ = true;
        say(QString::fromUtf8(kClosingAfterWorkLine));
        event->ignore();
        return;
    }
    event->accept();
}

bool RoundWindow::pairingShown() const {
    const std::optional<engine::PairingSystem> system = shownSystem();
    return system && picture_ && !systems[static_cast<std::size_t>(*system)].table.isHidden();
}

bool RoundWindow::printable() const {
    if (!picture_ || !picture_->stored) {
        return false;
    }
    return tabs.currentIndex() == kStoredTab || pairingShown();
}

const seeding::SeedingOutcome* RoundWindow::shownOutcome() const {
    const std::optional<engine::PairingSystem> system = shownSystem();
    if (!system || !picture_) {
        return nullptr;
    }
    for (const auto& [paired, outcome] : picture_->preview.systems) {
        if (paired == *system && outcome.succeeded()) {
            return &outcome;
        }
    }
    return nullptr;
}

std::optional<engine::PairingFigures> RoundWindow::figuresOf(engine::PairingSystem system) const {
    if (!picture_) {
        return std::nullopt;
    }
    for (const report::ComparedSystem& compared : picture_->comparison.systems) {
        if (compared.system == system) {
            return compared.figures;
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> RoundWindow::chosenTournament() const {
    if (tournaments.currentIndex() < 0) {
        return std::nullopt;
    }
    return tournaments.currentData().toInt();
}

std::optional<std::int32_t> RoundWindow::chosenBye() const {
    if (bye.currentIndex() < 0 || bye.currentData().toInt() == kRuleBye) {
        return std::nullopt;
    }
    return bye.currentData().toInt();
}

std::optional<engine::PairingSystem> RoundWindow::shownSystem() const {
    const int tab = tabs.currentIndex();
    if (tab < kFirstSystemTab || tab >= kUndoTab) {
        return std::nullopt;
    }
    return static_cast<engine::PairingSystem>(tab - kFirstSystemTab);
}

QString RoundWindow::tournamentName() const {
    return tournaments.currentText();
}

QString RoundWindow::roundName() const {
    if (picture_ && picture_->stored && picture_->stored->roundNumber) {
        return QString::number(*picture_->stored->roundNumber);
    }
    return QString::fromUtf8(kNoRoundNumberText);
}

void RoundWindow::refreshTournaments() {
    start(QString::fromUtf8(kReadingTournamentsLine), tournamentsAndRound());
}

std::function<RoundWindow::Step()> RoundWindow::tournamentsAndRound() {
    return tournamentsAndRound(!schemaChecked_, chosenTournament(), chosenBye());
}

std::function<RoundWindow::Step()>
RoundWindow::tournamentsAndRound(bool checkSchema, std::optional<std::int32_t> chosen,
                                 std::optional<std::int32_t> byeNr) {
    // The worker reads only; the window is touched by the step it returns, on this thread.
    return [this, place = place_, checkSchema, chosen, byeNr] {
        ListedRound listed = readTournamentsAndRound(place, checkSchema, chosen, byeNr);
        return Step([this, listed = std::move(listed)]() mutable {
            schemaChecked_ = true;
            showTournaments(listed.tournaments);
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
    const QSignalBlocker quiet(tournaments);
    tournaments.clear();
    for (const store::TournamentItem& item : list) {
        const QString name = fromUtf8(item.name);
        tournaments.addItem(name, item.ref);
        tournaments.setItemData(tournaments.count() - 1, name, Qt::ToolTipRole);
    }
    failure.hide();
    tabs.show();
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
    start(QString::fromUtf8(kPreviewingLine),
          [this, place = place_, tournament, byeNr = chosenBye(), without = withoutAvoid_] {
              RoundPicture picture = readRound(place, *tournament, byeNr, without);
              return std::function<void()>([this, picture = std::move(picture)]() mutable {
                  showPicture(std::move(picture));
              });
          });
}

void RoundWindow::showPicture(RoundPicture picture) {
    picture_ = std::move(picture);
    withoutAvoid_ = picture_->withoutAvoid; // a read of everything (F5) forgets it
    const RoundPicture& shown = *picture_;
    header.setText(roundHeading(shown));
    header.setToolTip(header.text());
    storedTable.clear();
    if (shown.stored) {
        fillTable(storedTable, shown.stored->games, shown.storedPlayers, shown.stored->earlierGames,
                  shown.storedHistory, report::bindingAvoidLists(shown.preview.state));
        markFindings(storedTable, shown.stored->games, shown.check);
        showFindings(findingsList, shown.check);
    } else {
        storedTable.setRowCount(0);
        storedTable.setColumnCount(0);
        clearFindings(findingsList);
    }
    fillByeChoice(bye, shown);
    showComparison(comparison, shown.comparison, shown.previewPlayers,
                   !shown.stored           ? header.text()
                   : shown.preview.failure ? fromUtf8(shown.preview.failure->message)
                                           : QString());
    showSystems();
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
    if (status.toPlainText().endsWith(QStringLiteral("…"))) {
        say(shown.preview.failure ? fromUtf8(shown.preview.failure->message)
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
    if (!shown.namesProblem.isEmpty() && !namesProblemSaid_) {
        namesProblemSaid_ = true;
        sayAbove(shown.namesProblem);
    }
}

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
    const int at = byeStartNr ? bye.findData(*byeStartNr) : 0;
    bye.setCurrentIndex(std::max(at, 0));
    showAfterRefresh_ = system;
    refreshRound();
}

} // namespace zestawak::round_window
