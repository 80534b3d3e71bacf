/*
 * Shows a tournament's stored round beside a preview of it by each pairing system, and writes,
 * undoes, prints and saves from there. Database work goes through start(): it runs on a worker
 * thread and returns a step, which the watcher's finished handler runs on the window's thread, so
 * that workers leave the widgets alone. A step may start further work, which makes chains such as
 * write, read again, show. The last round read is kept in picture_; the tables, the paper and what
 * gets written are taken from it. While work runs, setBusy keeps the controls off.
 */
#include "round_window.h"

#include "report/no_pairing_report.h"
#include "report/system_names.h"
#include "round_printout.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

namespace zestawak::round_window {

namespace {

// The tab's caption with its shortcut: no two controls of the window share a letter.
QString systemTabCaption(engine::PairingSystem system) {
    // A new system needs its case here; without one its tab has no caption.
    switch (system) {
    case engine::PairingSystem::Swiss:
        return QStringLiteral("&Szwajcar");
    case engine::PairingSystem::Halves:
        return QStringLiteral("&Połówkowy");
    case engine::PairingSystem::Dubov:
        return QStringLiteral("&Dubov");
    case engine::PairingSystem::Danish:
        return QStringLiteral("Duńczy&k");
    }
    return {};
}

constexpr int kStoredTab = 0;
// The undo tab comes after the systems' tabs: with four systems they are tabs 1 to 4 and it is tab
// 5.
constexpr int kUndoTab = 1 + static_cast<int>(engine::kPairingSystems.size());
// The item data of the bye list's first entry, which leaves the choice to the rule. The other
// entries hold start numbers, so this must not be one.
constexpr int kRuleBye = -1;

// Counts on the enumerators running from 0 in the order of kPairingSystems, in which buildForm
// adds the tabs. shownSystem() turns a tab back into a system by the same arithmetic, so the two
// change together.
int systemTab(engine::PairingSystem system) {
    return 1 + static_cast<int>(system);
}

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A size that fits the screen's free area, the frame's share left over.
QSize fittingSize(const QScreen* screen, QSize wanted) {
    if (screen == nullptr) {
        return wanted;
    }
    const QSize available = screen->availableGeometry().size() - QSize(16, 48);
    // With a free area of 1024 by 728 the limit is 1008 by 680: a wanted 960 by 620 stays, 900 by
    // 1000 becomes 900 by 680.
    return wanted.boundedTo(available);
}

// "1 strona", "2 strony", "5 stron", "22 strony".
QString pagesPhrase(int pages) {
    // The tens digit keeps the teens apart: 22 has tens 2 and ones 2 and takes "strony", while 12
    // and 112 have tens 1 and take "stron", as 0 does.
    const int tens = pages % 100 / 10;
    const int ones = pages % 10;
    const char* word = pages == 1                            ? "strona"
                       : tens != 1 && ones >= 2 && ones <= 4 ? "strony"
                                                             : "stron";
    return QStringLiteral("%1 %2").arg(pages).arg(QLatin1String(word));
}

// Why a file could not be saved, in the referee's words rather than the system's English.
QString whyNotWritten(const QFileInfo& target, QFileDevice::FileError error) {
    // Goes from the particular to the general: first what the path itself shows, then the error
    // code, which alone does not tell a missing folder from other failures to open. The order
    // matters, since a missing folder would also count as not writable further down.
    const QFileInfo folder(target.absolutePath());
    if (target.isDir()) {
        return QStringLiteral("to jest folder, nie plik");
    }
    if (!folder.exists()) {
        return QStringLiteral("nie ma folderu %1").arg(QDir::toNativeSeparators(folder.filePath()));
    }
    if (!folder.isDir()) {
        return QStringLiteral("%1 nie jest folderem")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    }
    if (!folder.isWritable() || (target.exists() && !target.isWritable()) ||
        error == QFileDevice::PermissionsError) {
        return QStringLiteral("brak prawa zapisu w folderze %1")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    }
    if (error == QFileDevice::OpenError) {
        return QStringLiteral("nie da się go otworzyć do zapisu");
    }
    // What is left has no certain cause, hence the "może" in the text.
    return QStringLiteral("zapis się nie powiódł (może brak miejsca na dysku)");
}

} // namespace

// "Nie" is both the default and the escape button, so Enter pressed at once or Esc refuses. The
// buttons carry their own texts because standard ones depend on the translations Qt finds.
bool askInMessageBox(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zestawak — runda"), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

RoundWindow::RoundWindow(Workplace place, Confirmation confirm, QWidget* parent)
    : QWidget(parent), place_(std::move(place)), confirm_(std::move(confirm)) {
    // The caller may bring its own way of asking, which then replaces the message box in all the
    // questions of this window.
    if (!confirm_) {
        confirm_ = [this](const QString& question) { return askInMessageBox(this, question); };
    }
    buildForm();
    connect(&watcher_, &QFutureWatcher<std::function<void()>>::finished, this, [this] {
        const std::function<void()> step = watcher_.result();
        // Before the step, not after it: the step may call start(), which does nothing while the
        // window is busy.
        setBusy(false);
        try {
            // Also the place where a worker's failure surfaces: start() turns it into a step that
            // throws.
            step();
        } catch (const std::exception& error) {
            say(QString::fromStdString(error.what()));
        }
        // Still busy here means that the step has started further work. The closing and the signal
        // then wait for the end of the chain, so actionEnded comes once for, say, a list and the
        // round read after it.
        if (!isBusy()) {
            if (closeWhenIdle_) {
                close();
            }
            emit actionEnded();
        }
    });
    // Queued, so that the first read begins when the event loop runs, after the creator has shown
    // the window and connected to its signals.
    QMetaObject::invokeMethod(
        this, [this] { refreshTournaments(); }, Qt::QueuedConnection);
}

RoundWindow::~RoundWindow() {
    // A write in flight ends (committed or rolled back) before its window goes.
    watcher_.waitForFinished();
    // The pages go before their tabs: no tab change may reach controls already gone.
    disconnect(&tabs, nullptr, this, nullptr);
}

// The controls are members handed to Qt by address, and a Qt parent deletes the children it still
// has. So the members must be destroyed before their parent widgets: the tab pages before the
// tabs, which asks for the pages to be declared later in the class.
void RoundWindow::buildForm() {
    setObjectName(QStringLiteral("RoundWindow"));
    setWindowTitle(QStringLiteral("Zestawak — runda"));
    setAccessibleName(windowTitle());
    // The focus frame shows from the start, not only once Tab has been pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);

    auto* layout = new QVBoxLayout(this); // owned by the window, as Qt's layouts are
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    tournamentLabel.setText(QStringLiteral("&Turniej:"));
    tournamentLabel.setBuddy(&tournaments);
    tournaments.setObjectName(QStringLiteral("tournaments"));
    tournaments.setAccessibleName(QStringLiteral("Turniej"));
    // With this policy the box is as wide as the minimum length asks and not as its longest entry,
    // so a long tournament name does not widen the window.
    tournaments.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tournaments.setMinimumContentsLength(12);
    // setStyle takes no ownership: the style has to live as long as the boxes that use it.
    tournaments.setStyle(&focusFrameStyle_);
    refresh.setObjectName(QStringLiteral("refresh"));
    refresh.setText(QStringLiteral("&Odśwież (F5)"));
    refresh.setAccessibleName(QStringLiteral("Odśwież"));
    // Lets Enter press the focused button; outside a dialog a plain push button answers to the
    // space bar alone.
    refresh.setAutoDefault(true);
    top->addWidget(&tournamentLabel);
    top->addWidget(&tournaments, 1);
    top->addWidget(&refresh);

    header.setObjectName(QStringLiteral("header"));
    // The text holds a name from the database; as plain text a "<" in it is shown and not read as
    // markup.
    header.setTextFormat(Qt::PlainText);
    header.setAccessibleName(QStringLiteral("Runda"));
    // A long title is cut off instead of setting the window's least width; showPicture() puts the
    // whole text in the tooltip.
    header.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(&header);

    tabs.setObjectName(QStringLiteral("tabs"));
    tabs.setAccessibleName(QStringLiteral("Rozstawienia"));
    layout->addWidget(&tabs, 1);
    const auto setUpTable = [](QTableWidget& table, const QString& name) {
        table.setObjectName(name);
        table.setEditTriggers(QAbstractItemView::NoEditTriggers);
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        table.setTextElideMode(Qt::ElideRight);
        table.verticalHeader()->hide();
        // Tab leaves the table for the next control; the arrow keys move between the cells.
        table.setTabKeyNavigation(false);
        table.setMinimumHeight(60);
    };
    setUpTable(storedTable, QStringLiteral("storedTable"));
    storedTable.setAccessibleName(QStringLiteral("Runda w bazie"));
    tabs.addTab(&storedTable, QStringLiteral("&Runda w bazie"));
    // The views are indexed by the enumerator's value, the tabs by the order of this loop;
    // systemTab() needs the two to agree.
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        SystemView& view = systems[static_cast<std::size_t>(system.system)];
        setUpTable(view.table, QStringLiteral("table_") + QString::fromUtf8(system.name.data()));
        buildSystemView(view, system.system);
        tabs.addTab(&view.page, systemTabCaption(system.system));
    }
    setUpTable(undoTable, QStringLiteral("undoTable"));
    undoTable.setAccessibleName(QStringLiteral("Runda po cofnięciu"));
    tabs.addTab(&undoTable, QStringLiteral("Po co&fnięciu"));
    // Stays off until afterUndoPreview() has filled the table.
    tabs.setTabEnabled(kUndoTab, false);

    auto* actions = new QHBoxLayout;
    layout->addLayout(actions);
    byeLabel.setText(QStringLiteral("P&auza:"));
    byeLabel.setBuddy(&bye);
    bye.setObjectName(QStringLiteral("bye"));
    bye.setAccessibleName(QStringLiteral("Pauza"));
    bye.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bye.setMinimumContentsLength(10);
    bye.setStyle(&focusFrameStyle_);
    write.setObjectName(QStringLiteral("write"));
    write.setText(QStringLiteral("&Zapisz to rozstawienie"));
    write.setAccessibleName(QStringLiteral("Zapisz to rozstawienie"));
    write.setAutoDefault(true);
    undo.setObjectName(QStringLiteral("undo"));
    undo.setText(QStringLiteral("&Cofnij ostatnie rozstawienie"));
    undo.setAccessibleName(QStringLiteral("Cofnij ostatnie rozstawienie"));
    undo.setAutoDefault(true);
    actions->addWidget(&byeLabel);
    actions->addWidget(&bye, 1);
    actions->addWidget(&write);
    actions->addWidget(&undo);

    // Paper and files: a row of their own, so that the window still fits at 200 %.
    auto* paper = new QHBoxLayout;
    layout->addLayout(paper);
    print.setObjectName(QStringLiteral("print"));
    print.setText(QStringLiteral("Dr&ukuj…"));
    print.setAccessibleName(QStringLiteral("Drukuj"));
    print.setToolTip(QStringLiteral("Drukuje rundę z pokazanej zakładki (Ctrl+P)"));
    printPreview.setObjectName(QStringLiteral("printPreview"));
    printPreview.setText(QStringLiteral("Podgląd &wydruku…"));
    printPreview.setAccessibleName(QStringLiteral("Podgląd wydruku"));
    saveAs.setObjectName(QStringLiteral("saveAs"));
    saveAs.setText(QStringLiteral("Zapisz &jako…"));
    saveAs.setAccessibleName(QStringLiteral("Zapisz jako"));
    saveAs.setToolTip(
        QStringLiteral("Zapisuje rundę z pokazanej zakładki jako HTML, CSV lub PDF (Ctrl+S)"));
    for (QPushButton* button : {&print, &printPreview, &saveAs}) {
        button->setAutoDefault(true);
        paper->addWidget(button);
    }
    paper->addStretch(1);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    status.setObjectName(QStringLiteral("status"));
    status.setAccessibleName(QStringLiteral("Komunikat"));
    status.setReadOnly(true);
    // Without this Tab would be taken by the text field and the keyboard could not get past it.
    status.setTabChangesFocus(true);
    status.setMaximumHeight(status.fontMetrics().lineSpacing() * 3 + 12);
    status.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progress.setObjectName(QStringLiteral("progress"));
    progress.setAccessibleName(QStringLiteral("Praca z bazą danych"));
    progress.setRange(0, 0); // no measure of a database's work: it only shows that it goes on
    progress.setMaximumWidth(120);
    progress.setTextVisible(false);
    progress.hide();
    bottom->addWidget(&status, 1);
    bottom->addWidget(&progress);

    connect(&refresh, &QPushButton::clicked, this, [this] { refreshTournaments(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The shortcut is separate from the button and still fires while that is disabled, so it
    // checks for itself.
    connect(f5, &QShortcut::activated, this, [this] {
        if (!isBusy()) {
            refreshTournaments();
        }
    });
    // The activated signal comes from the user's choice and not from setCurrentIndex(), so
    // refilling a list in code starts no read.
    connect(&tournaments, &QComboBox::activated, this, [this] {
        bye.setCurrentIndex(-1); // another tournament's bye means nothing here
        refreshRound();
    });
    connect(&bye, &QComboBox::activated, this, [this] { refreshRound(); });
    connect(&write, &QPushButton::clicked, this, [this] { writeShown(); });
    connect(&print, &QPushButton::clicked, this, [this] { printShown(); });
    connect(&printPreview, &QPushButton::clicked, this, [this] { previewPrint(); });
    connect(&saveAs, &QPushButton::clicked, this, [this] { chooseFile(); });
    // These shortcuts do not go through the buttons, so they repeat the condition under which the
    // buttons are enabled.
    const auto whenPrintable = [this](const QKeySequence& keys, void (RoundWindow::*action)()) {
        auto* shortcut = new QShortcut(keys, this); // owned by the window
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            if (!isBusy() && printable()) {
                (this->*action)();
            }
        });
    };
    whenPrintable(QKeySequence::Print, &RoundWindow::printShown);
    whenPrintable(QKeySequence::Save, &RoundWindow::chooseFile);
    connect(&undo, &QPushButton::clicked, this, [this] { askUndo(); });
    // Repeats what setBusy(false) decides, because the answer depends on the tab shown; a
    // condition changed in one place must change in the other. The table is asked with isHidden(),
    // which tells whether showSystem() or showPicture() hid it, where isVisible() would also be
    // false on a tab not shown.
    connect(&tabs, &QTabWidget::currentChanged, this, [this] {
        write.setEnabled(!isBusy() && shownSystem() && picture_ &&
                         !systems[static_cast<std::size_t>(*shownSystem())].table.isHidden());
        for (QPushButton* button : {&print, &printPreview, &saveAs}) {
            button->setEnabled(!isBusy() && printable());
        }
    });

    resize(fittingSize(screen(), QSize(960, 620)));
    // Nothing can be written or put on paper until the first picture has been read.
    write.setEnabled(false);
    for (QPushButton* button : {&print, &printPreview, &saveAs}) {
        button->setEnabled(false);
    }
}

void RoundWindow::buildSystemView(SystemView& view, engine::PairingSystem system) {
    const QString name = report::polishSystemName(system);
    view.page.setAccessibleName(QStringLiteral("System ") + name);
    auto* layout = new QVBoxLayout(&view.page);
    view.state.setTextFormat(Qt::PlainText);
    view.state.setAccessibleName(QStringLiteral("Stan: system ") + name);
    view.table.setAccessibleName(QStringLiteral("Rozstawienie systemem ") + name);
    view.reasons.setTextFormat(Qt::PlainText);
    view.reasons.setWordWrap(true);
    // Lets the referee copy the reasons and reach them with the keyboard.
    view.reasons.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view.reasons.setAccessibleName(QStringLiteral("Dlaczego nie da się rozstawić"));
    view.reasons.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.alternatives.setAccessibleName(QStringLiteral("Co rozstawi rundę"));
    // Filled and emptied by showSystem() with one button for each alternative.
    new QHBoxLayout(&view.alternatives);
    layout->addWidget(&view.state);
    layout->addWidget(&view.table, 1);
    layout->addWidget(&view.reasons, 1);
    layout->addWidget(&view.alternatives);
    // The table and the reasons share the place under the state line; showSystem() shows one of
    // them at most.
    view.reasons.hide();
    view.alternatives.hide();
}

// Call it on the window's thread. The work runs on another one, so it must bring its data along
// and must not touch a widget; whatever concerns the window belongs in the step it returns. A call
// made while the window is busy is dropped, not kept for later.
void RoundWindow::start(const QString& doing, std::function<std::function<void()>()> work) {
    if (isBusy()) {
        return;
    }
    setBusy(true, doing);
    watcher_.setFuture(QtConcurrent::run([work = std::move(work)]() -> std::function<void()> {
        try {
            return work();
        } catch (const std::exception& error) {
            const QString text = QString::fromStdString(error.what());
            // The text is copied out because the exception ends with this block, while the step
            // throws on the other thread later. Failed and successful work thus reach the finished
            // handler the same way, and its one catch shows the error.
            return [text] { throw std::runtime_error(text.toStdString()); };
        } catch (...) {
            return [] { throw std::runtime_error("Nieznany błąd."); };
        }
    }));
}

// Also called with false on an idle window: showPicture() does so to have the buttons decided
// anew.
void RoundWindow::setBusy(bool busy, const QString& doing) {
    if (busy) {
        busyCursor_.emplace();
        say(doing);
    } else {
        busyCursor_.reset();
    }
    progress.setVisible(busy);
    for (QWidget* control : std::initializer_list<QWidget*>{
             &tournaments, &refresh, &bye, &undo, &write, &print, &printPreview, &saveAs}) {
        // When the work ends this switches everything on at first; the lines below then take back
        // what the picture does not allow, so they must follow.
        control->setEnabled(!busy);
    }
    for (SystemView& view : systems) {
        view.alternatives.setEnabled(!busy);
    }
    if (!busy) {
        // Somebody pauses when the number of players is odd: 9 % 2 is 1, so one of nine sits out,
        // while with eight there is nobody to choose.
        bye.setEnabled(picture_ && picture_->preview.state.standings.size() % 2 == 1);
        const auto system = shownSystem();
        write.setEnabled(system && picture_ &&
                         !systems[static_cast<std::size_t>(*system)].table.isHidden());
        // Needs no more than a tournament: whether there is anything to undo is found out by the
        // worker when asked.
        undo.setEnabled(chosenTournament().has_value());
        for (QPushButton* button : {&print, &printPreview, &saveAs}) {
            button->setEnabled(printable());
        }
    }
}

void RoundWindow::say(const QString& text) {
    status.setPlainText(text);
}

// A close refused here is repeated by the finished handler once no more work follows, and then
// accepted.
void RoundWindow::closeEvent(QCloseEvent* event) {
    if (isBusy()) {
        // Closing mid-write would leave its end unseen: the window goes once it has ended (a
        // termination signal's watchdog still bounds the wait).
        closeWhenIdle_ = true;
        say(QStringLiteral("Czekam na koniec pracy z bazą danych; okno zamknie się potem."));
        event->ignore();
        return;
    }
    event->accept();
}

std::optional<std::int32_t> RoundWindow::chosenTournament() const {
    if (tournaments.currentIndex() < 0) {
        return std::nullopt;
    }
    return tournaments.currentData().toInt();
}

// None stands both for an empty choice and for the rule's entry, so the readers of the round need
// not know kRuleBye.
std::optional<std::int32_t> RoundWindow::chosenBye() const {
    if (bye.currentIndex() < 0 || bye.currentData().toInt() == kRuleBye) {
        return std::nullopt;
    }
    return bye.currentData().toInt();
}

std::optional<engine::PairingSystem> RoundWindow::shownSystem() const {
    const int tab = tabs.currentIndex();
    // Covers the stored round, the undo tab and, with index -1, no tab at all.
    if (tab <= kStoredTab || tab >= kUndoTab) {
        return std::nullopt;
    }
    return static_cast<engine::PairingSystem>(tab - 1);
}

QString RoundWindow::tournamentName() const {
    return tournaments.currentText();
}

QString RoundWindow::roundName() const {
    // The number may be lacking even when a round is stored, so the questions that use this need
    // words for it.
    if (picture_ && picture_->stored && picture_->stored->roundNumber) {
        return QString::number(*picture_->stored->roundNumber);
    }
    return QStringLiteral("(bez numeru)");
}

void RoundWindow::refreshTournaments() {
    // The worker reads only; the window is touched by the step it returns, on this thread.
    start(QStringLiteral("Czytam listę turniejów…"), [this, place = place_] {
        auto list = explained(place, [&] { return readTournaments(place); });
        return std::function<void()>([this, list] {
            // In this order: refreshRound() takes the tournament from the list that has just been
            // filled.
            showTournaments(list);
            refreshRound();
        });
    });
}

void RoundWindow::showTournaments(const std::vector<store::TournamentItem>& list) {
    // The choice is the tournament's reference: it stays when the manager adds a tournament.
    const std::optional<std::int32_t> chosen = chosenTournament();
    // Clearing and filling change the current entry several times; the blocker keeps those changes
    // from being signalled.
    const QSignalBlocker quiet(tournaments);
    tournaments.clear();
    for (const store::TournamentItem& item : list) {
        const QString name = fromUtf8(item.name);
        tournaments.addItem(name, item.ref);
        tournaments.setItemData(tournaments.count() - 1, name, Qt::ToolTipRole);
    }
    // A chosen tournament that is no longer in the list gives -1, and then the first one is taken;
    // an empty list leaves nothing chosen.
    const int at = chosen ? tournaments.findData(*chosen) : -1;
    tournaments.setCurrentIndex(at >= 0 ? at : (list.empty() ? -1 : 0));
    tournaments.setToolTip(tournaments.currentText());
    if (list.empty()) {
        say(QStringLiteral("W bazie nie ma żadnego turnieju."));
    }
}

// Reads the round anew for the chosen tournament and bye. The first load, F5, a change in either
// list, a write and an undo all come through here, and showPicture() ends the chain.
void RoundWindow::refreshRound() {
    const std::optional<std::int32_t> tournament = chosenTournament();
    if (!tournament) {
        return;
    }
    tournaments.setToolTip(tournaments.currentText());
    start(QStringLiteral("Czytam rundę i rozstawiam ją każdym systemem…"),
          [this, place = place_, tournament, byeNr = chosenBye()] {
              RoundPicture picture =
                  explained(place, [&] { return readRound(place, *tournament, byeNr); });
              // Mutable, so that the picture can be moved out instead of copied; the step is run
              // once.
              return std::function<void()>([this, picture = std::move(picture)]() mutable {
                  showPicture(std::move(picture));
              });
          });
}

void RoundWindow::showPicture(RoundPicture picture) {
    // Comes first: the methods called below take their data from picture_ and not from an
    // argument.
    picture_ = std::move(picture);
    const RoundPicture& shown = *picture_;
    if (!shown.stored) {
        header.setText(QStringLiteral("Turniej nie ma jeszcze żadnej rundy; proszę ją dodać w "
                                      "programie turniejowym."));
    } else {
        QString title = shown.stored->tournamentName.empty()
                            ? QStringLiteral("Turniej")
                            : fromUtf8(shown.stored->tournamentName);
        if (shown.stored->roundNumber) {
            title += QStringLiteral(", runda %1").arg(*shown.stored->roundNumber);
        }
        header.setText(title);
    }
    header.setToolTip(header.text());
    showStored();
    fillByeChoice();
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        SystemView& view = systems[static_cast<std::size_t>(system.system)];
        // A failure of the preview as a whole leaves no outcomes by system, so the same one is
        // shown on each system's tab.
        if (shown.preview.failure) {
            showSystem(view, system.system, *shown.preview.failure);
            continue;
        }
        for (const auto& [paired, outcome] : shown.preview.systems) {
            if (paired == system.system) {
                showSystem(view, system.system, outcome);
            }
        }
    }
    // After the loop, since it overrides what showSystem() has just set. The hidden tables are
    // also what keeps writing off while there is no round.
    if (!shown.stored) {
        for (SystemView& view : systems) {
            view.table.hide();
            view.state.setText(header.text());
        }
    }
    // Set by preview() and afterWrite() before they ask for the read, used once and cleared, so
    // that a later refresh stays on the tab the referee is on.
    if (showAfterRefresh_) {
        tabs.setCurrentIndex(systemTab(*showAfterRefresh_));
        showAfterRefresh_.reset();
    }
    // The finished handler has called this already, but before the new picture and its tables were
    // in place, and the buttons depend on both.
    setBusy(false);
    // The lines said while work goes on end in "…", so one still standing is replaced. A result
    // that afterWrite() or afterUndo() put there during the read does not match and stays.
    if (status.toPlainText().endsWith(QStringLiteral("…"))) {
        say(shown.preview.failure ? fromUtf8(shown.preview.failure->message)
                                  : QStringLiteral("Podgląd każdym systemem; nic nie zapisano."));
    }
}

void RoundWindow::showStored() {
    storedTable.clear();
    if (!picture_->stored) {
        // clear() empties the cells but keeps the rows and columns, which have to go separately.
        storedTable.setRowCount(0);
        storedTable.setColumnCount(0);
        return;
    }
    fillTable(storedTable, picture_->stored->games, picture_->storedPlayers,
              picture_->stored->earlierGames);
}

void RoundWindow::fillByeChoice() {
    // The bye the picture was made with, so the box agrees with the previews whatever it showed
    // before.
    const std::optional<std::int32_t> asked = picture_->byeStartNr;
    const QSignalBlocker quiet(bye);
    bye.clear();
    // Kept at index 0, to which the code here and in preview() falls back.
    bye.addItem(QStringLiteral("według reguły (najmniej pauz, najniżej w tabeli)"), kRuleBye);
    std::vector<const engine::TourPlayer*> players;
    for (const engine::TourPlayer& player : picture_->preview.state.standings) {
        // Pointers into picture_, so that sorting leaves the standings in their own order; they
        // are used no longer than this call.
        players.push_back(&player);
    }
    std::sort(players.begin(), players.end(),
              [](const auto* a, const auto* b) { return a->startNr < b->startNr; });
    for (const engine::TourPlayer* player : players) {
        QString text = QStringLiteral("nr %1").arg(player->startNr);
        const auto found = picture_->previewPlayers.find(player->tourPlayerRef);
        if (found != picture_->previewPlayers.end() && !found->second.name.isEmpty()) {
            text += QLatin1Char(' ') + found->second.name;
        }
        bye.addItem(text, player->startNr);
        bye.setItemData(bye.count() - 1, text, Qt::ToolTipRole);
    }
    const int at = asked ? bye.findData(*asked) : 0;
    // findData() gives -1 for a player no longer in the standings, and the rule's entry is taken
    // instead.
    bye.setCurrentIndex(std::max(at, 0));
    bye.setToolTip(bye.currentText());
}

// Serves the stored, the previewed and the undone round alike, so that all three have the same
// columns and marks as the text layout.
void RoundWindow::fillTable(QTableWidget& table, const engine::Pairing& games,
                            const report::Roster& roster,
                            const std::vector<engine::Game>& earlierGames) {
    // The marks need the earlier rounds; the rest of the head is for paper.
    const report::LaidOutCells cells =
        report::layoutCells({.tables = games, .players = roster, .earlierGames = earlierGames});
    table.clear();
    table.setColumnCount(static_cast<int>(cells.headings.size()));
    table.setHorizontalHeaderLabels(cells.headings);
    table.setRowCount(static_cast<int>(cells.rows.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const QStringList& line = cells.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < table.columnCount(); ++column) {
            const QString& text = line[column];
            auto item = std::make_unique<QTableWidgetItem>(text);
            // The table cuts long texts short; the tooltip has them whole.
            item->setToolTip(text);
            // A screen reader says the column with the cell: "Przeciwnik: nr 5 Anna Nowak".
            item->setData(Qt::AccessibleTextRole,
                          cells.headings[column] + QStringLiteral(": ") +
                              (text.isEmpty() ? QStringLiteral("—") : text));
            table.setItem(row, column, item.release()); // the table owns its items
        }
    }
    QHeaderView* columns = table.horizontalHeader();
    columns->setMinimumSectionSize(24);
    for (int column = 0; column < table.columnCount(); ++column) {
        // Recognised by the words layoutCells() uses for its headings: renamed there, these
        // columns would shrink to their contents instead of sharing the free width.
        const bool named = cells.headings[column] == QStringLiteral("Zaczyna") ||
                           cells.headings[column] == QStringLiteral("Przeciwnik");
        columns->setSectionResizeMode(column,
                                      named ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
}

bool RoundWindow::printable() const {
    // A stored round is required for a preview as well, since the page's head takes the round's
    // number from it.
    if (!picture_ || !picture_->stored) {
        return false;
    }
    if (tabs.currentIndex() == kStoredTab) {
        return true;
    }
    const std::optional<engine::PairingSystem> system = shownSystem();
    // The undo tab has no system and so is not printable.
    return system && !systems[static_cast<std::size_t>(*system)].table.isHidden();
}

// Built from picture_ without another read, so that paper and files hold the tables shown on the
// tab. Printing, the print preview and saving all start here, and none of them goes on without a
// layout.
std::optional<report::PairingLayout> RoundWindow::shownLayout() const {
    if (!printable()) {
        return std::nullopt;
    }
    const store::RoundView& stored = *picture_->stored;
    report::PairingLayout layout;
    layout.head.tournament = tournamentName();
    layout.head.roundNumber = stored.roundNumber;
    layout.head.printedAt = report::printedAt(QDateTime::currentDateTime());
    layout.nameColumns = place_.playerNames ? place_.playerNames->columns.size() : 0;
    const std::optional<engine::PairingSystem> system = shownSystem();
    // printable() has ruled out the undo tab, so no system means the stored round.
    if (!system) {
        layout.title = report::roundTitle(fromUtf8(stored.tournamentName), stored.roundNumber);
        layout.tables = stored.games;
        layout.players = picture_->storedPlayers;
        layout.earlierGames = stored.earlierGames;
        return layout;
    }
    for (const auto& [paired, outcome] : picture_->preview.systems) {
        if (paired == *system && outcome.succeeded()) {
            layout.title = report::systemTitle(*system);
            layout.tables = outcome.pairing;
            layout.players = picture_->previewPlayers;
            layout.earlierGames = outcome.state.earlierGames;
            // Filled for a preview alone: the stored round comes with no system to name.
            layout.head.system = *system;
            // Puts the banner on each printed page, since these tables are not what the database
            // holds.
            layout.head.preview = true;
            return layout;
        }
    }
    // Nothing to lay out when the shown system has no successful outcome.
    return std::nullopt;
}

// Made at first use and then kept, so that what the referee sets in the print dialog still holds
// at the next printout and in the preview.
QPrinter& RoundWindow::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(defaultPageLayout());
    }
    return *printer_;
}

void RoundWindow::printShown() {
    // Taken before the dialog opens: the time printed is that of the request, however long the
    // dialog stays open.
    const std::optional<report::PairingLayout> layout = shownLayout();
    if (!layout) {
        return;
    }
    printer().setDocName(layout->title);
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    if (dialog.exec() != QDialog::Accepted) {
        say(QStringLiteral("Nic nie wydrukowano."));
        return;
    }
    const int pages = paintRound(report::printedRound(*layout), printer());
    say(pages == 0 ? QStringLiteral("Nie udało się wydrukować: drukarka nie przyjęła wydruku.")
                   : QStringLiteral("Wysłano do druku: %1.").arg(pagesPhrase(pages)));
}

void RoundWindow::previewPrint() {
    const std::optional<report::PairingLayout> layout = shownLayout();
    if (!layout) {
        return;
    }
    const report::PrintedRound printed = report::printedRound(*layout);
    printer().setDocName(layout->title);
    QPrintPreviewDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("printPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("Podgląd wydruku — ") + layout->title);
    dialog.resize(fittingSize(screen(), QSize(900, 1000)));
    // The dialog may ask for the pages again, for instance after a change of paper, and the round
    // is then laid out anew for the target's page. The lambda refers to a local variable, which
    // lasts because exec() returns before this method does.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&printed](QPrinter* target) { paintRound(printed, *target); });
    dialog.exec();
}

void RoundWindow::chooseFile() {
    const std::optional<report::PairingLayout> layout = shownLayout();
    if (!layout) {
        return;
    }
    // The filters and the suffixes below are matched by index, so an entry added to one list needs
    // its partner in the other.
    const QStringList filters{QStringLiteral("Strona HTML (*.html)"),
                              QStringLiteral("Arkusz CSV (*.csv)"),
                              QStringLiteral("Dokument PDF (*.pdf)")};
    const QStringList suffixes{QStringLiteral("html"), QStringLiteral("csv"),
                               QStringLiteral("pdf")};
    QFileDialog dialog(this, QStringLiteral("Zapisz jako"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Asked here, in Polish and the same way on every platform.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.front());
    // The default suffix is added to a name typed without one, so it has to follow the filter;
    // saveShown() goes by the name's ending.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(suffixes[filters.indexOf(filter)]);
    });
    const QString round = layout->head.roundNumber
                              ? QStringLiteral("runda-%1").arg(*layout->head.roundNumber)
                              : QStringLiteral("runda");
    const QString system =
        layout->head.system ? QStringLiteral("-") + report::englishSystemName(*layout->head.system)
                            : QString();
    // Gives "runda-5.html" for the stored round and "runda-5-halves.html" for a preview, so the
    // two do not offer the same name.
    dialog.selectFile(round + system + QStringLiteral(".html"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    saveShown(dialog.selectedFiles().front());
}

// True just when the file is in place. Each other way out says why on the status line, except when
// there is nothing to save.
bool RoundWindow::saveShown(const QString& path) {
    const std::optional<report::PairingLayout> layout = shownLayout();
    if (!layout) {
        return false;
    }
    // Lowered before comparing, so "RUNDA.HTM" is saved as HTML too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    std::optional<report::OutputFormat> format;
    if (suffix == QStringLiteral("html") || suffix == QStringLiteral("htm")) {
        format = report::OutputFormat::Html;
    } else if (suffix == QStringLiteral("csv")) {
        format = report::OutputFormat::Csv;
    } else if (suffix != QStringLiteral("pdf")) {
        say(QStringLiteral("Nic nie zapisano: plik %1 nie kończy się na .html, .csv ani .pdf, "
                           "więc nie wiadomo, w jakim układzie go zapisać.")
                .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QFileInfo target(path);
    // A folder of that name raises no question of replacing it: opening it fails below and
    // whyNotWritten() names the reason.
    if (target.exists() && !target.isDir() &&
        !confirm_(QStringLiteral("Plik %1 już istnieje. Zastąpić go?")
                      .arg(QDir::toNativeSeparators(path)))) {
        say(QStringLiteral("Nic nie zapisano; plik %1 został, jaki był.")
                .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Written beside it and renamed at the end: a failed save leaves the old file whole.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // Stays 0 for HTML and CSV; the last message mentions pages when it is more.
    int pages = 0;
    if (written && format) {
        const QByteArray bytes = report::layoutPairing(*layout, *format);
        // A partial write counts as a failure, and the file is then not committed.
        written = file.write(bytes) == bytes.size();
    } else if (written) {
        // Lives in this block so that the writer is gone before commit() closes the file.
        QPdfWriter pdf(&file);
        pdf.setPageLayout(defaultPageLayout());
        // Page and resolution are set before painting, because the layout is measured in this
        // device's pixels.
        pdf.setResolution(300);
        pdf.setTitle(layout->title);
        pdf.setCreator(QStringLiteral("Zestawak"));
        pages = paintRound(report::printedRound(*layout), pdf);
        written = pages > 0;
    }
    // commit() is not tried after a failed write; cancelWriting() then discards what was written
    // beside the old file.
    if (!written || !file.commit()) {
        file.cancelWriting();
        say(QStringLiteral("Nie udało się zapisać pliku %1: %2.")
                .arg(QDir::toNativeSeparators(path), whyNotWritten(target, file.error())));
        return false;
    }
    say(pages > 0 ? QStringLiteral("Zapisano w pliku %1 (%2).")
                        .arg(QDir::toNativeSeparators(path), pagesPhrase(pages))
                  : QStringLiteral("Zapisano w pliku %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void RoundWindow::showSystem(SystemView& view, engine::PairingSystem system,
                             const seeding::SeedingOutcome& outcome) {
    // The old buttons go first, whatever the new outcome is. A click on one of them merely changes
    // the tab or starts a read, so a button is not deleted from within its own click.
    QLayout* choices = view.alternatives.layout();
    while (QLayoutItem* item = choices->takeAt(0)) {
        delete item->widget(); // Qt's layouts hand their items over for deleting
        delete item;
    }
    if (outcome.succeeded()) {
        view.state.setText(
            QStringLiteral("Podgląd: %1 stołów; nic nie zapisano.").arg(outcome.pairing.size()));
        fillTable(view.table, outcome.pairing, picture_->previewPlayers,
                  outcome.state.earlierGames);
        // More than looks: the table being shown is what allows this system to be written, printed
        // and saved.
        view.table.show();
        view.reasons.hide();
        view.alternatives.hide();
        return;
    }
    view.table.hide();
    // Other failures, and one without an explanation, have just their message to show, with no
    // reasons and no way out to offer.
    if (outcome.result != seeding::SeedingResult::NoPairing || !outcome.explanation) {
        view.state.setText(fromUtf8(outcome.message));
        view.reasons.hide();
        view.alternatives.hide();
        return;
    }
    view.state.setText(QStringLiteral("Tym systemem nie da się rozstawić tej rundy."));
    view.reasons.setText(report::noPairingReasons(system, outcome.state, *outcome.explanation,
                                                  picture_->previewPlayers));
    view.reasons.show();
    for (const engine::PairingAlternative& alternative : outcome.explanation->pairableWith) {
        const QString caption =
            report::alternativeCaption(alternative, outcome.state, picture_->previewPlayers);
        auto button = std::make_unique<QPushButton>(caption);
        button->setAccessibleName(QStringLiteral("Podgląd: ") + caption);
        button->setAutoDefault(true);
        // The other system's preview belongs to the same picture and is ready, so changing the tab
        // is enough.
        if (const auto* other = std::get_if<engine::PairingSystem>(&alternative)) {
            const engine::PairingSystem target = *other;
            connect(button.get(), &QPushButton::clicked, this,
                    [this, target] { tabs.setCurrentIndex(systemTab(target)); });
        } else {
            // The alternative names a player by reference, while the bye list and the reading of
            // the round go by start number, so it is looked up in the standings.
            const std::int32_t ref = std::get<engine::OtherByePlayer>(alternative).tourPlayerRef;
            std::int32_t startNr = 0;
            for (const engine::TourPlayer& player : outcome.state.standings) {
                if (player.tourPlayerRef == ref) {
                    startNr = player.startNr;
                }
            }
            connect(button.get(), &QPushButton::clicked, this,
                    [this, system, startNr] { preview(system, startNr); });
        }
        choices->addWidget(button.release()); // the layout's widget owns its buttons
    }
    view.alternatives.setVisible(!outcome.explanation->pairableWith.empty());
}

void RoundWindow::preview(std::optional<engine::PairingSystem> system,
                          std::optional<std::int32_t> byeStartNr) {
    // Without a bye the rule's entry at index 0 is chosen. The box is set before refreshRound(),
    // which takes the bye from it.
    const int at = byeStartNr ? bye.findData(*byeStartNr) : 0;
    bye.setCurrentIndex(std::max(at, 0));
    showAfterRefresh_ = system;
    refreshRound();
}

// Writes the pairing on the shown tab after a question. What is handed to the worker is the
// pairing the referee saw, together with the tournament, the system and the bye it was made with.
void RoundWindow::writeShown() {
    const std::optional<engine::PairingSystem> system = shownSystem();
    const std::optional<std::int32_t> tournament = chosenTournament();
    if (!system || !tournament || !picture_ || picture_->preview.failure) {
        return;
    }
    const seeding::SeedingOutcome* shown = nullptr;
    for (const auto& [paired, outcome] : picture_->preview.systems) {
        if (paired == *system && outcome.succeeded()) {
            shown = &outcome;
        }
    }
    if (shown == nullptr) {
        return;
    }
    const QString question =
        QStringLiteral("Zapisać w bazie rozstawienie systemem %1?\n\nTurniej: %2\nRunda: %3")
            .arg(report::polishSystemName(*system), tournamentName(), roundName());
    if (!confirm_(question)) {
        say(QStringLiteral("Nic nie zapisano."));
        return;
    }
    // The pairing is copied into the worker's data, since shown points into picture_. The bye
    // comes from the picture too and not from the box.
    start(QStringLiteral("Zapisuję rozstawienie…"), [this, place = place_, ref = *tournament,
                                                     system = *system, byeNr = picture_->byeStartNr,
                                                     pairing = shown->pairing] {
        seeding::SeedingOutcome outcome = explained(
            place, [&] { return round_window::writeShown(place, ref, system, byeNr, pairing); });
        return std::function<void()>([this, outcome, system] { afterWrite(outcome, system); });
    });
}

void RoundWindow::afterWrite(const seeding::SeedingOutcome& outcome, engine::PairingSystem system) {
    QString text = fromUtf8(outcome.message);
    if (outcome.result == seeding::SeedingResult::Seeded) {
        text = QStringLiteral("%1 (system %2).").arg(text, report::polishSystemName(system));
        // The pairing is written even so; what failed is its record in the journal, without which
        // it cannot be undone.
        if (!outcome.journalWarning.empty()) {
            text += QStringLiteral(" Uwaga: ") + fromUtf8(outcome.journalWarning) +
                    QStringLiteral(" Tego rozstawienia nie da się cofnąć.");
        }
        tabs.setCurrentIndex(kStoredTab);
    } else if (outcome.result == seeding::SeedingResult::RoundChanged) {
        // The round in the database is no longer the one previewed, so the referee is brought back
        // to this system's tab with a new preview and can decide again.
        showAfterRefresh_ = system;
    }
    // Read again whatever the result, so the window shows what the database now holds.
    refreshRound();
    say(text); // after the refresh's own line, which stays until it ends
}

// Undoing takes two passes. This one, with true, changes nothing and finds out what would come
// back; afterUndoPreview() shows that, asks, and starts the second one with false.
void RoundWindow::askUndo() {
    const std::optional<std::int32_t> tournament = chosenTournament();
    if (!tournament) {
        return;
    }
    start(QStringLiteral("Sprawdzam, co cofnięcie przywróciłoby…"),
          [this, place = place_, ref = *tournament] {
              seeding::UndoOutcome outcome =
                  explained(place, [&] { return undoNewest(place, ref, true); });
              return std::function<void()>([this, outcome] { afterUndoPreview(outcome); });
          });
}

void RoundWindow::afterUndoPreview(const seeding::UndoOutcome& outcome) {
    // With nothing to undo the message ends it, without a question.
    if (outcome.result != seeding::UndoResult::WouldUndo || !outcome.record) {
        say(fromUtf8(outcome.message));
        return;
    }
    // Filled and shown before the question, which refers to this tab.
    fillTable(undoTable, outcome.restored, picture_ ? picture_->storedPlayers : report::Roster{},
              picture_ && picture_->stored ? picture_->stored->earlierGames
                                           : std::vector<engine::Game>{});
    tabs.setTabEnabled(kUndoTab, true);
    tabs.setCurrentIndex(kUndoTab);
    say(fromUtf8(outcome.message));
    const QString question =
        QStringLiteral("Cofnąć ostatnie rozstawienie?\n\n%1\n\nTurniej: %2\nRunda: %3\n"
                       "Po cofnięciu runda wygląda jak w zakładce „Po cofnięciu”.")
            .arg(fromUtf8(outcome.message), tournamentName(), roundName());
    // A refusal leaves the tab open with what it shows; nothing has been written by then.
    if (!confirm_(question)) {
        say(QStringLiteral("Nic nie zmieniono."));
        return;
    }
    start(QStringLiteral("Cofam rozstawienie…"),
          [this, place = place_, ref = picture_ ? picture_->tournamentRef : -1,
           id = outcome.record->id] {
              seeding::UndoOutcome undone =
                  explained(place, [&] { return undoNewest(place, ref, false, id); });
              return std::function<void()>([this, undone] { afterUndo(undone); });
          });
}

void RoundWindow::afterUndo(const seeding::UndoOutcome& outcome) {
    QString text = fromUtf8(outcome.message);
    if (!outcome.journalWarning.empty()) {
        text += QStringLiteral(" Uwaga: ") + fromUtf8(outcome.journalWarning);
    }
    // Whatever the result, what the tab showed was a forecast and is out of date now.
    tabs.setTabEnabled(kUndoTab, false);
    if (outcome.result == seeding::UndoResult::Undone) {
        // After a failed undo the stored round is not put in front.
        tabs.setCurrentIndex(kStoredTab);
    }
    refreshRound();
    // After refreshRound(), which puts its own progress line there at once and would otherwise
    // replace the result.
    say(text);
}

} // namespace zestawak::round_window
