#pragma once

#include "round_window/cell_sizes.h"
#include "round_window/round_comparison.h"
#include "round_window/round_findings.h"
#include "round_window/round_saving.h"
#include "round_window/round_tables.h"
#include "round_window/round_work.h"
#include "window/busy_cursor.h"
#include "window/focus_frame_style.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFuture>
#include <QFutureWatcher>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace zestawak::round_window {

class WishesDialog;

// A message box with "Tak" and "Nie", "Nie" the default.
bool askInMessageBox(QWidget* parent, const QString& question);

// The round window: the chosen tournament's latest round as it stands, every system's pairing
// of it, the write of the one shown and the undo of the newest seeding. Every action's database
// work runs on a worker thread on a connection of its own; the window answers meanwhile and
// takes no second action until the first has ended.
class RoundWindow final : public QWidget {
    Q_OBJECT

public:
    // Reads the tournaments as soon as the event loop runs.
    explicit RoundWindow(Workplace place, Confirmation confirm = {}, QWidget* parent = nullptr);
    ~RoundWindow() override;

    bool isBusy() const { return watcher_.isRunning(); }

    // The round of the tab shown as it prints and saves: the round as stored, as `show` lays it
    // out, or a system's preview, as `seed --dry-run` does. None: the tab has no round.
    std::optional<report::PairingLayout> shownLayout() const;
    // Saves shownLayout() as HTML, CSV or PDF by the file's suffix, the same bytes as `show` or
    // `seed --dry-run` with --format html|csv and the same pages as the print (while an avoid
    // list binds, the round as stored has its list pairs marked, as `show` does not). A file that
    // exists is replaced only when the referee says so. False: nothing written, the window says
    // why.
    bool saveShown(const QString& path);
    // "Protokół rundy" of the round as stored, as `check --format html` writes it. None: no round.
    std::optional<QString> protocolPage() const;
    // Saves the record as PDF or HTML by the file's suffix; as saveShown.
    bool saveProtocolAs(const QString& path);

signals:
    // An action's outcome is on screen (tests wait for it).
    void actionEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The form (round_form.cpp): the controls in tab order, one action for each command.
    void buildForm();
    void buildChoiceRow(QBoxLayout& layout);
    void buildTabs(QBoxLayout& layout);
    void buildCommandRows(QBoxLayout& layout);
    void buildStatusRow(QBoxLayout& layout);
    void createActions();
    void connectControls();

    // Runs work on a worker thread; its result, a step for the window, then runs here.
    using Step = std::function<void()>;
    void start(const QString& doing, std::function<Step()> work);
    static QFuture<Step> runOnWorker(std::function<Step()> work, settings::AliasLookup lookup);
    void follow(const QString& doing, const QFuture<Step>& work);
    void setBusy(bool busy, const QString& doing = {});
    // The one place that decides which commands and controls can be used now.
    void updateActions(bool busy);
    void say(const QString& text);
    // A line above what the status says now, which stays.
    void sayAbove(const QString& text);
    // The status as high as its text needs, up to three lines; all of it while statusMore is
    // pressed.
    void fitStatus();
    // An action's error: in the status, or while no tournament list was ever read (the first
    // start, a database that cannot be reached) in the window's main area, whole.
    void showFailure(const QString& text);

    // The commands.
    void refreshTournaments();
    // The tournament list and the chosen tournament's round, over one attachment.
    std::function<Step()> tournamentsAndRound();
    std::function<Step()> tournamentsAndRound(bool checkSchema, std::optional<std::int32_t> chosen,
                                              std::optional<std::int32_t> byeStartNr);
    void refreshRound();
    void writeShown();
    void askUndo();
    void printShown();
    void previewPrint();
    void chooseFile();
    void printProtocolShown();
    void previewProtocolShown();
    void chooseProtocolFile();
    void checkConnection();
    void preview(std::optional<engine::PairingSystem> system, std::optional<std::int32_t> bye);
    // The tournament's avoid lists and fixed tables (round_wishes.cpp): read, then the dialog.
    void editWishes();
    void openWishesDialog(WishesToEdit edit);
    // The system's preview again, and its write, without the avoid lists that block it.
    void previewWithoutAvoid(engine::PairingSystem system);

    // Their outcomes on screen.
    void showTournaments(const std::vector<store::TournamentItem>& tournaments);
    void showPicture(RoundPicture picture);
    void showSystems();
    // The rows of the system tab shown, then, once the window is idle, of the others.
    void fillShownTable();
    void fillPendingTables();
    bool tablesPending() const;
    void endAction();
    // A write's pairing as the question named it.
    struct WrittenRound {
        engine::PairingSystem system;
        QString tournament;
        QString round;
        engine::PairingFigures figures;
    };
    void afterWrite(const seeding::SeedingOutcome& outcome, const WrittenRound& written);
    void afterUndoPreview(const seeding::UndoOutcome& outcome);
    void afterUndo(const seeding::UndoOutcome& outcome);

    // What the window shows now.
    // The shown system's tab holds a pairing: "Zapisz" can write it.
    bool pairingShown() const;
    bool printable() const;
    const seeding::SeedingOutcome* shownOutcome() const;
    QPrinter& printer();
    std::optional<std::int32_t> chosenTournament() const;
    std::optional<std::int32_t> chosenBye() const;
    std::optional<engine::PairingSystem> shownSystem() const;
    // The system's pairing's figures; none when it has none.
    std::optional<engine::PairingFigures> figuresOf(engine::PairingSystem system) const;
    QString tournamentName() const;
    QString roundName() const;

    Workplace place_;
    // Started before the controls are made: the database's start overlaps Qt's.
    QFuture<Step> firstRead_;
    Confirmation confirm_;
    window::FocusFrameStyle focusFrameStyle_; // outlives the controls that use it
    QFutureWatcher<std::function<void()>> watcher_;
    std::optional<window::BusyCursor> busyCursor_;
    bool closeWhenIdle_ = false;
    bool endAfterFills_ = false; // the action's outcome is shown but for tables still to fill
    std::optional<RoundPicture> picture_;
    // After a refresh, show this system's tab (a pressed alternative).
    std::optional<engine::PairingSystem> showAfterRefresh_;
    // Made when first printed, then kept: the printer and paper the referee chose stay chosen.
    std::unique_ptr<QPrinter> printer_;
    // The first read of the tournaments checks the schema first.
    bool schemaChecked_ = false;
    // The names key that misfits is said once a run, not at every refresh.
    bool namesProblemSaid_ = false;
    // The alias file's warnings are said when the first action ends.
    bool aliasWarningsSaid_ = false;
    // The systems the referee asked to pair without the avoid lists, for the tournament chosen
    // and the lists as they are: a change of either forgets them.
    std::set<engine::PairingSystem> withoutAvoid_;
    std::unique_ptr<WishesDialog> wishesDialog_; // the last one opened

    // In tab order.
    QLabel tournamentLabel{this};
    QComboBox tournaments{this};
    QPushButton refresh{this};
    QPushButton check{this};
    QLabel header{this};
    QTabWidget tabs{this};
    CellSizes cellSizes_; // the round's tables' column widths; outlives the tables
    QWidget storedPage;   // the findings above the round's tables
    QListWidget findingsList;
    QTableWidget storedTable;
    ComparisonView comparison;
    std::array<SystemView, engine::kPairingSystems.size()> systems;
    QTableWidget undoTable;
    QLabel failure{this}; // in place of the tabs while no tournament could be read: why
    QLabel byeLabel{this};
    QComboBox bye{this};
    QPushButton write{this};
    QPushButton undo{this};
    QPushButton print{this};
    QPushButton printPreview{this};
    QPushButton saveAs{this};
    QPushButton protocol{this};
    QMenu protocolMenu{this};
    QPushButton wishes{this};
    QPlainTextEdit status{this};
    QToolButton statusMore{this};
    QProgressBar progress{this};

    // One for each command; the buttons and keys trigger them.
    QAction refreshAction{this};
    QAction writeAction{this};
    QAction undoAction{this};
    QAction printAction{this};
    QAction printPreviewAction{this};
    QAction saveAsAction{this};
    QAction protocolPrintAction{this};
    QAction protocolPreviewAction{this};
    QAction protocolSaveAction{this};
    QAction checkAction{this};
    QAction wishesAction{this};
};

} // namespace zestawak::round_window
