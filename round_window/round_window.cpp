/*
 * Runs the window's actions in two halves: work goes to a worker thread and returns a step, and
 * the step then runs on the window's thread. The constructor's first read and start() both pass
 * through follow(), which marks the window busy and hands the future to watcher_. The watcher's
 * finished handler clears the busy state, runs the step and decides whether the action has ended.
 * What can be pressed follows from that busy state, picture_ and the current tab, which the small
 * queries at the end read.
 */
#include "round_window.h"

#include "round_window/messages.h"
#include "round_window/wishes_dialog.h" // the window owns it: its destructor needs it whole

#include <QCloseEvent>
#include <QMessageBox>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <utility>

namespace zestawak::round_window {

bool askInMessageBox(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kRoundWindowTitle), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QString::fromUtf8(kYesAnswer), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromUtf8(kNoAnswer), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Compares the button because exec()'s return value is not a standard answer for custom
    // buttons; Escape counts as "Nie".
    return box.clickedButton() == yes;
}

// Members are initialised in declaration order: place_ is ready for firstRead_, but the combo
// boxes are not yet constructed, so the choices are passed as empty arguments.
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
        // A copy of its own, since the step may start another action and so replace the watcher's
        // future.
        const std::function<void()> step = watcher_.result();
        // Must come before the step: an action started by the step sets busy again, and clearing
        // it afterwards would enable the controls during that work.
        setBusy(false);
        try {
            step();
        } catch (const std::exception& error) {
            showFailure(QString::fromStdString(error.what()));
        }
        // Busy here means the step started further work, whose own finish will end the action.
        if (!isBusy()) {
            // With tables still to fill, the action ends once they are.
            endAfterFills_ = tablesPending();
            if (!endAfterFills_) {
                endAction();
            }
        }
    });
    // Follows only after the connection above is made, so that a read already finished still
    // reaches the handler.
    follow(QString::fromUtf8(kReadingTournamentsLine), std::exchange(firstRead_, {}));
}

RoundWindow::~RoundWindow() {
    // A write in flight ends (committed or rolled back) before its window goes.
    watcher_.waitForFinished();
    // The pages go before their tabs: no tab change may reach controls already gone.
    disconnect(&tabs, nullptr, this, nullptr);
}

void RoundWindow::start(const QString& doing, std::function<Step()> work) {
    // A request during running work is dropped, not queued.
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
        } catch (...) {
            // Every exception is turned into text here and thrown again by the step, inside the
            // handler's try. One escaping the worker would surface from watcher_.result(), which
            // is called outside that try.
            const QString text = failureText(lookup, std::current_exception());
            return [text] { throw std::runtime_error(text.toStdString()); };
        }
    });
}

void RoundWindow::follow(const QString& doing, const QFuture<Step>& work) {
    // The busy flag is passed along explicitly because isBusy() turns true only once the watcher
    // has the future.
    setBusy(true, doing);
    watcher_.setFuture(work);
}

void RoundWindow::setBusy(bool busy, const QString& doing) {
    if (busy) {
        busyCursor_.emplace();
        say(doing);
    } else {
        // The status text is left alone, so the last line said stays until the step says another.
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
    // Only an odd field needs a bye: 9 standings enable the list, while 8 or 0 disable it.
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
    // The floor of eight average characters keeps the wrapping width usable while the viewport is
    // still tiny or not laid out.
    const int width = std::max(status.viewport()->width() - margin, metrics.averageCharWidth() * 8);
    const int needed =
        metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, status.toPlainText())
            .height() /
        std::max(metrics.lineSpacing(), 1);
    // A text needing 5 lines gets 3 with a scroll bar, or 5 without one when expanded; one needing
    // 14 gets 10 when expanded and scrolls. Empty text still keeps one line.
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
    // A list with entries means an earlier read succeeded, so its tabs stay usable and the status
    // is enough.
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
    // Uses isHidden() and not isVisible(), which would also be false while the table's tab or the
    // window itself is not on screen.
    return system && picture_ && !systems[static_cast<std::size_t>(*system)].table.isHidden();
}

bool RoundWindow::printable() const {
    if (!picture_ || !picture_->stored) {
        return false;
    }
    // Even a system's preview needs a stored round to print; the comparison and undo tabs are
    // never printable.
    return tabs.currentIndex() == kStoredTab || pairingShown();
}

// The pointer leads into picture_, so it must not be kept after picture_ is replaced or reset.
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
    // An empty list and the rule's entry give the same result: no bye is asked for.
    if (bye.currentIndex() < 0 || bye.currentData().toInt() == kRuleBye) {
        return std::nullopt;
    }
    return bye.currentData().toInt();
}

std::optional<engine::PairingSystem> RoundWindow::shownSystem() const {
    const int tab = tabs.currentIndex();
    // The inverse of systemTab(): tab 2 gives the system with value 0. The lower bound also
    // catches -1, the index when there is no current tab.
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

} // namespace zestawak::round_window
