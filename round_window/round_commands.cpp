// The round window's commands that leave it: the write of the pairing shown, the undo, the
// printout and the saved file.

#include "database/engine_folders.h"
#include "report/avoid_report.h"
#include "report/system_names.h"
#include "round_check/check_report.h"
#include "round_printout.h"
#include "round_window.h"
#include "round_window/messages.h"

#include <QDateTime>

namespace zestawak::round_window {

namespace {

// fromStdString() reads the bytes as UTF-8, which keeps Polish letters in names and messages
// whole.
QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// What no file saved at the referee's word may replace: the database, the engine's folders.
report::GuardedPaths guardedPaths(const Workplace& place) {
    report::GuardedPaths guarded;
    for (const std::string& folder : database::engineWorkFolders()) {
        guarded.folders << QString::fromStdString(folder);
    }
    // A connection that is not opened: only its target is wanted.
    if (const std::optional<std::string> file =
            database::localDatabaseFile(place.connect().target())) {
        // A target that yields no local file adds nothing here; the engine's folders are guarded
        // either way.
        guarded.files << QString::fromStdString(*file);
    }
    return guarded;
}

} // namespace

// Gathers what the printout, its preview and the saved file all need, from the tab in front: the
// stored round, or one system's preview. Empty when there is nothing to print, and the callers
// then do nothing. The values are taken anew at each call, so the time printed is that of the
// call.
std::optional<report::PairingLayout> RoundWindow::shownLayout() const {
    if (!printable()) {
        return std::nullopt;
    }
    // Relies on the printable() check above: both picture_ and its stored round are dereferenced
    // without another test.
    const store::RoundView& stored = *picture_->stored;
    report::PairingLayout layout;
    layout.head.tournament = tournamentName();
    layout.head.roundNumber = stored.roundNumber;
    layout.head.printedAt = report::printedAt(QDateTime::currentDateTime());
    layout.nameColumns = place_.playerNames ? place_.playerNames->columns.size() : 0;
    const std::optional<engine::PairingSystem> system = shownSystem();
    // No system means the stored round is shown. This branch leaves head.system and head.preview
    // as they were constructed, so the layout is not marked as a preview.
    if (!system) {
        layout.title = report::roundTitle(fromUtf8(stored.tournamentName), stored.roundNumber);
        layout.tables = stored.games;
        layout.players = picture_->storedPlayers;
        layout.earlierGames = stored.earlierGames;
        layout.history = picture_->storedHistory;
        // The stored round has no outcome of its own, so its avoid lists come from the state the
        // preview was made from.
        layout.avoidLists = report::bindingAvoidLists(picture_->preview.state);
        return layout;
    }
    const seeding::SeedingOutcome* outcome = shownOutcome();
    // A system's tab can be in front without an outcome to show, and then there are no tables to
    // lay out.
    if (outcome == nullptr) {
        return std::nullopt;
    }
    layout.title = report::systemTitle(*system);
    layout.tables = outcome->pairing;
    layout.players = picture_->previewPlayers;
    layout.earlierGames = outcome->state.earlierGames;
    layout.history = picture_->history;
    // Taken from this system's own outcome, like the earlier games, and not from the shared
    // preview state used for the stored round.
    layout.avoidLists = report::bindingAvoidLists(outcome->state);
    layout.head.system = *system;
    layout.head.preview = true;
    return layout;
}

// Made at the first use and then kept for the window's printouts and previews, of rounds and
// protocols alike. The default page layout is set only at creation, so later calls do not reset
// the page settings.
QPrinter& RoundWindow::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(defaultPageLayout());
    }
    return *printer_;
}

void RoundWindow::printShown() {
    if (const std::optional<report::PairingLayout> layout = shownLayout()) {
        say(printRound(this, printer(), *layout));
    }
}

void RoundWindow::previewPrint() {
    if (const std::optional<report::PairingLayout> layout = shownLayout()) {
        previewRound(this, printer(), *layout);
    }
}

void RoundWindow::chooseFile() {
    if (const std::optional<report::PairingLayout> layout = shownLayout()) {
        // The layout here only serves the dialog; saveShown() builds its own once a path is
        // chosen. A cancelled dialog leaves the path empty and nothing is said.
        if (const std::optional<QString> path = askSavePath(this, *layout)) {
            saveShown(*path);
        }
    }
}

// Returns whether a file was written. With nothing to show it returns false without a message;
// otherwise the status line tells the result, good or bad. confirm_ is passed on so that
// saveRound() can put its questions through the window.
bool RoundWindow::saveShown(const QString& path) {
    const std::optional<report::PairingLayout> layout = shownLayout();
    if (!layout) {
        return false;
    }
    const SaveOutcome saved = saveRound(*layout, path, confirm_, guardedPaths(place_));
    say(saved.said);
    return saved.saved;
}

// The protocol describes the checked round from the database, whichever tab is in front, so it
// needs picture_->checked and not printable().
std::optional<QString> RoundWindow::protocolPage() const {
    if (!picture_ || !picture_->checked) {
        return std::nullopt;
    }
    return round_check::protocolHtml(*picture_->checked, picture_->check,
                                     report::printedAt(QDateTime::currentDateTime()));
}

void RoundWindow::printProtocolShown() {
    if (const std::optional<QString> page = protocolPage()) {
        say(printProtocol(this, printer(), *page));
    }
}

void RoundWindow::previewProtocolShown() {
    if (const std::optional<QString> page = protocolPage()) {
        previewProtocol(this, printer(), *page);
    }
}

void RoundWindow::chooseProtocolFile() {
    // Asked only for whether there is a page, so that no dialog opens without one. The page itself
    // is made again in saveProtocolAs(), with the time of saving.
    if (!protocolPage()) {
        return;
    }
    if (const std::optional<QString> path = askProtocolPath(
            this, picture_->stored ? picture_->stored->roundNumber : std::nullopt)) {
        saveProtocolAs(*path);
    }
}

bool RoundWindow::saveProtocolAs(const QString& path) {
    const std::optional<QString> page = protocolPage();
    if (!page) {
        return false;
    }
    const SaveOutcome saved = saveProtocol(*page, path, confirm_, guardedPaths(place_));
    say(saved.said);
    return saved.saved;
}

// Asks about the pairing on the shown tab, then hands the write to start(); the result comes back
// through afterWrite(). Returns without a word when there is no system, tournament or outcome, or
// when the preview failed.
void RoundWindow::writeShown() {
    const std::optional<engine::PairingSystem> system = shownSystem();
    const std::optional<std::int32_t> tournament = chosenTournament();
    const seeding::SeedingOutcome* shown = shownOutcome();
    if (!system || !tournament || shown == nullptr || picture_->preview.failure) {
        return;
    }
    const engine::PairingFigures figures = figuresOf(*system).value_or(engine::PairingFigures{});
    // Taken from the outcome on screen, so the question and the write both follow the same choice
    // about the avoid lists.
    const bool withoutAvoid = shown->avoidListsIgnored;
    QString question =
        writeQuestion(*system, tournamentName(), roundName(), figures, picture_->previewPlayers);
    if (withoutAvoid) {
        question += QStringLiteral("\n\n") + QString::fromUtf8(kWithoutAvoidLine);
    }
    if (!confirm_(question)) {
        say(QString::fromUtf8(kWriteDeclinedLine));
        return;
    }
    // Said after the write: what it wrote, under the names it was asked with.
    const WrittenRound written{*system, tournamentName(), roundName(), figures};
    // The pairing is captured by value, not through `shown`, so the job writes exactly the tables
    // the referee agreed to. The job works on its captured copies; the window itself is touched
    // only by the function it returns.
    start(QString::fromUtf8(kWritingLine), [this, place = place_, ref = *tournament, written,
                                            byeNr = picture_->byeStartNr, pairing = shown->pairing,
                                            withoutAvoid] {
        // The namespace is spelled out because plain writeShown would find this class's own
        // method, which takes no arguments.
        seeding::SeedingOutcome outcome =
            round_window::writeShown(place, ref, written.system, byeNr, pairing, withoutAvoid);
        return std::function<void()>([this, outcome, written] { afterWrite(outcome, written); });
    });
}

// Three endings: written and journalled, which offers the undo; written with a journal warning,
// which says it cannot be undone; and not written. Both successes move to the stored round's tab.
// The round is read again in every case.
void RoundWindow::afterWrite(const seeding::SeedingOutcome& outcome, const WrittenRound& written) {
    QString text = fromUtf8(outcome.message);
    if (outcome.result == seeding::SeedingResult::Seeded && outcome.journalWarning.empty()) {
        text = writtenMessage(text, written.system, written.tournament, written.round,
                              written.figures);
        tabs.setCurrentIndex(kStoredTab);
    } else if (outcome.result == seeding::SeedingResult::Seeded) {
        text = writtenUnjournalledMessage(text, written.system, fromUtf8(outcome.journalWarning));
        tabs.setCurrentIndex(kStoredTab);
    } else {
        // Every other outcome wrote nothing, whatever its own text says.
        if (!text.contains(QString::fromUtf8(kNothingWrittenLine))) {
            // Added only when the outcome's text lacks the sentence, so the referee never reads it
            // twice.
            text += QLatin1Char('\n') + QString::fromUtf8(kNothingWrittenLine);
        }
        if (outcome.result == seeding::SeedingResult::RoundChanged) {
            // Set before refreshRound() below, and only when the round had changed: the system
            // asked for is remembered across the new reading.
            showAfterRefresh_ = written.system;
        }
    }
    refreshRound();
    say(text); // after the refresh's own line, which stays until it ends
}

// First of the undo's three steps: a trial run, then afterUndoPreview() with the question, then
// afterUndo() with the result.
void RoundWindow::askUndo() {
    const std::optional<std::int32_t> tournament = chosenTournament();
    if (!tournament) {
        return;
    }
    start(QString::fromUtf8(kCheckingUndoLine), [this, place = place_, ref = *tournament] {
        // `true` makes this a trial: it reports WouldUndo and changes nothing. No record id is
        // given, as the trial is what finds it.
        seeding::UndoOutcome outcome = undoNewest(place, ref, true);
        return std::function<void()>([this, outcome] { afterUndoPreview(outcome); });
    });
}

void RoundWindow::afterUndoPreview(const seeding::UndoOutcome& outcome) {
    // The record is needed too, since its id is passed to the real undo below. In any other case
    // the outcome's own message explains why, and the undo tab is left alone.
    if (outcome.result != seeding::UndoResult::WouldUndo || !outcome.record) {
        say(fromUtf8(outcome.message));
        return;
    }
    // The outcome brings the restored tables; players, earlier games and history come from the
    // picture, with empty ones in its place if there is none.
    fillTable(undoTable, outcome.restored, picture_ ? picture_->storedPlayers : report::Roster{},
              picture_ && picture_->stored ? picture_->stored->earlierGames
                                           : std::vector<engine::Game>{},
              picture_ && picture_->stored ? picture_->storedHistory : nullptr);
    tabs.setTabEnabled(kUndoTab, true);
    // Brought to the front before the question, whose text refers to this tab. A "no" leaves it
    // open for reading.
    tabs.setCurrentIndex(kUndoTab);
    say(fromUtf8(outcome.message));
    const QString question = undoQuestion(fromUtf8(outcome.message), tournamentName(), roundName());
    if (!confirm_(question)) {
        say(QString::fromUtf8(kUndoDeclinedLine));
        return;
    }
    start(QString::fromUtf8(kUndoingLine),
          [this, place = place_, ref = picture_ ? picture_->tournamentRef : -1,
           id = outcome.record->id] {
              // `false` does the undo for real, and the id names the record shown in the trial, so
              // that the referee's yes applies to that seeding.
              seeding::UndoOutcome undone = undoNewest(place, ref, false, id);
              return std::function<void()>([this, undone] { afterUndo(undone); });
          });
}

void RoundWindow::afterUndo(const seeding::UndoOutcome& outcome) {
    QString text = fromUtf8(outcome.message);
    if (!outcome.journalWarning.empty()) {
        text += warningSentence(fromUtf8(outcome.journalWarning));
    }
    // Closed whatever the result, because the preview in it belongs to a question already
    // answered. Only a finished undo moves to the stored round on purpose.
    tabs.setTabEnabled(kUndoTab, false);
    if (outcome.result == seeding::UndoResult::Undone) {
        tabs.setCurrentIndex(kStoredTab);
    }
    refreshRound();
    // Must follow refreshRound(), as in afterWrite(), or the refresh's own line would replace the
    // result.
    say(text);
}

} // namespace zestawak::round_window
