// The round window's form: its controls in tab order, an action for each command, and what
// each control and key triggers.

#include "report/system_names.h"
#include "round_window.h"
#include "round_window/flow_layout.h"
#include "round_window/messages.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>
#include <array>

namespace zestawak::round_window {

namespace {

// Where each system's tab puts its shortcut in its caption (the engine's, which knows no
// keys): no two controls of the window share a letter.
constexpr std::array<qsizetype, engine::kPairingSystems.size()> kShortcutLetter = {
    0, // &Szwajcar
    0, // &Połówkowy
    0, // &Dubov
    6, // Duńczy&k
};

QString systemTabCaption(engine::PairingSystem system) {
    return report::polishSystemName(system).insert(
        kShortcutLetter[static_cast<std::size_t>(system)], QLatin1Char('&'));
}

void setUpButton(QPushButton& button, const QString& objectName, const QString& text,
                 const QString& accessibleName) {
    button.setObjectName(objectName);
    button.setText(text);
    button.setAccessibleName(accessibleName);
    button.setAutoDefault(true);
}

// The button triggers the action and can be pressed exactly when the action can be triggered.
void bind(QPushButton& button, QAction& action) {
    QObject::connect(&button, &QPushButton::clicked, &action, &QAction::trigger);
    QObject::connect(&action, &QAction::enabledChanged, &button, &QWidget::setEnabled);
    button.setEnabled(action.isEnabled());
}

} // namespace

void RoundWindow::buildForm() {
    setObjectName(QStringLiteral("RoundWindow"));
    setWindowTitle(QStringLiteral("Zestawak — runda"));
    setAccessibleName(windowTitle());
    // The focus frame shows from the start, not only once Tab has been pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);

    // Tight margins: at 200 % every pixel the controls give up goes to the table.
    auto* layout = new QVBoxLayout(this); // owned by the window, as Qt's layouts are
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildChoiceRow(*layout);
    buildTabs(*layout);
    failure.setObjectName(QStringLiteral("failure"));
    failure.setAccessibleName(QStringLiteral("Dlaczego nie da się pokazać rundy"));
    failure.setTextFormat(Qt::PlainText);
    failure.setWordWrap(true);
    failure.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    failure.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    failure.setMargin(8);
    failure.hide();
    layout->addWidget(&failure, 1);
    buildCommandRows(*layout);
    buildStatusRow(*layout);
    createActions();
    connectControls();
    resize(fittingSize(screen(), QSize(960, 620)));
}

void RoundWindow::buildChoiceRow(QBoxLayout& layout) {
    auto* top = new FlowLayout;
    top->setSpacing(4);
    layout.addLayout(top);
    tournamentLabel.setText(QStringLiteral("&Turniej:"));
    tournamentLabel.setBuddy(&tournaments);
    tournaments.setObjectName(QStringLiteral("tournaments"));
    tournaments.setAccessibleName(QStringLiteral("Turniej"));
    // As wide as the longest name: a name is cut only when the window is narrower than it.
    tournaments.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tournaments.setStyle(&focusFrameStyle_);
    setUpButton(refresh, QStringLiteral("refresh"), QStringLiteral("&Odśwież (F5)"),
                QStringLiteral("Odśwież"));
    header.setObjectName(QStringLiteral("header"));
    header.setTextFormat(Qt::PlainText);
    header.setAccessibleName(QStringLiteral("Runda"));
    top->addWidget(&tournamentLabel, false, true);
    top->addWidget(&tournaments, true);
    top->addWidget(&header);
    setUpButton(check, QStringLiteral("checkConnection"),
                QString::fromUtf8(kCheckConnectionCaption), QStringLiteral("Sprawdź połączenie"));
    check.setToolTip(QStringLiteral("Sprawdza krok po kroku połączenie z bazą danych i mówi, "
                                    "co poprawić; niczego nie zapisuje"));
    check.setVisible(static_cast<bool>(place_.checkConnection));
}

void RoundWindow::buildTabs(QBoxLayout& layout) {
    tabs.setObjectName(QStringLiteral("tabs"));
    tabs.setAccessibleName(QStringLiteral("Rozstawienia"));
    tabs.setDocumentMode(true); // no frame around the pages: the table gets the room
    layout.addWidget(&tabs, 1);
    setUpTable(storedTable, QStringLiteral("storedTable"));
    storedTable.setAccessibleName(QStringLiteral("Runda w bazie"));
    findingsList.setObjectName(QStringLiteral("findings"));
    findingsList.setAccessibleName(QStringLiteral("Sprawdzenie rundy"));
    findingsList.setToolTip(QStringLiteral("Co w rundzie z bazy odbiega od reguł rozstawiania; "
                                           "zaznaczone stoły poniżej"));
    findingsList.setWordWrap(true);
    findingsList.setMaximumHeight(findingsList.fontMetrics().lineSpacing() * 5 + 8);
    findingsList.hide();
    auto* stored = new QVBoxLayout(&storedPage); // owned by the page, as Qt's layouts are
    stored->setContentsMargins(0, 0, 0, 0);
    // The tables keep most of the page, whatever the scale: the findings scroll in theirs.
    findingsList.setMinimumHeight(findingsList.fontMetrics().lineSpacing() + 8);
    stored->addWidget(&findingsList, 1);
    stored->addWidget(&storedTable, 4);
    tabs.addTab(&storedPage, QStringLiteral("&Runda w bazie"));
    buildComparisonView(comparison, [this](engine::PairingSystem system) {
        tabs.setCurrentIndex(systemTab(system));
    });
    tabs.addTab(&comparison.page, QStringLiteral("Porówna&nie"));
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        SystemView& view = systems[static_cast<std::size_t>(system.system)];
        setUpTable(view.table, QStringLiteral("table_") + QString::fromUtf8(system.name.data()));
        buildSystemView(view, system.system);
        tabs.addTab(&view.page, systemTabCaption(system.system));
    }
    setUpTable(undoTable, QStringLiteral("undoTable"));
    undoTable.setAccessibleName(QStringLiteral("Runda po cofnięciu"));
    tabs.addTab(&undoTable, QStringLiteral("Po co&fnięciu"));
    tabs.setTabEnabled(kUndoTab, false);
    for (QTableWidget* table : {&storedTable, &undoTable}) {
        table->setItemDelegate(&cellSizes_);
    }
    for (SystemView& view : systems) {
        view.table.setItemDelegate(&cellSizes_);
    }
}

void RoundWindow::buildCommandRows(QBoxLayout& layout) {
    // One row that wraps: at 100 % every command on one line, at 200 % on as many as it takes.
    auto* actions = new FlowLayout;
    actions->setSpacing(4);
    layout.addLayout(actions);
    byeLabel.setText(QStringLiteral("P&auza:"));
    byeLabel.setBuddy(&bye);
    bye.setObjectName(QStringLiteral("bye"));
    bye.setAccessibleName(QStringLiteral("Pauza"));
    // Wide enough for its longest entry: a choice is never cut.
    bye.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bye.setStyle(&focusFrameStyle_);
    setUpButton(write, QStringLiteral("write"), QStringLiteral("&Zapisz to rozstawienie"),
                QStringLiteral("Zapisz to rozstawienie"));
    setUpButton(undo, QStringLiteral("undo"), QStringLiteral("&Cofnij ostatnie rozstawienie"),
                QStringLiteral("Cofnij ostatnie rozstawienie"));
    setUpButton(print, QStringLiteral("print"), QStringLiteral("Dr&ukuj…"),
                QStringLiteral("Drukuj"));
    print.setToolTip(QStringLiteral("Drukuje rundę z pokazanej zakładki (Ctrl+P)"));
    setUpButton(printPreview, QStringLiteral("printPreview"), QStringLiteral("Podgląd &wydruku…"),
                QStringLiteral("Podgląd wydruku"));
    setUpButton(saveAs, QStringLiteral("saveAs"), QStringLiteral("Zapisz &jako…"),
                QStringLiteral("Zapisz jako"));
    saveAs.setToolTip(
        QStringLiteral("Zapisuje rundę z pokazanej zakładki jako HTML, CSV lub PDF (Ctrl+S)"));
    setUpButton(protocol, QStringLiteral("protocol"), QStringLiteral("Protokó&ł…"),
                QStringLiteral("Protokół rundy"));
    protocol.setToolTip(QStringLiteral("Drukuje lub zapisuje protokół rundy z bazy: stoły, "
                                       "pauzę, sprawdzenie i ostatnie rozstawienie"));
    protocol.setMenu(&protocolMenu);
    actions->addWidget(&byeLabel, false, true);
    actions->addWidget(&bye);
    // Odśwież last: the tournament's row keeps the room for a long name.
    for (QPushButton* button :
         {&write, &undo, &print, &printPreview, &saveAs, &protocol, &refresh, &check}) {
        actions->addWidget(button);
    }
}

void RoundWindow::buildStatusRow(QBoxLayout& layout) {
    auto* bottom = new QHBoxLayout;
    layout.addLayout(bottom);
    status.setObjectName(QStringLiteral("status"));
    status.setAccessibleName(QStringLiteral("Komunikat"));
    status.setReadOnly(true);
    status.setTabChangesFocus(true);
    status.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    status.document()->setDocumentMargin(2);
    status.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    statusMore.setObjectName(QStringLiteral("statusMore"));
    statusMore.setAccessibleName(QStringLiteral("Cały komunikat"));
    statusMore.setToolTip(QStringLiteral("Pokazuje cały komunikat albo tylko jego początek"));
    statusMore.setCheckable(true);
    statusMore.setArrowType(Qt::UpArrow);
    statusMore.setAutoRaise(true);
    progress.setObjectName(QStringLiteral("progress"));
    progress.setAccessibleName(QStringLiteral("Praca z bazą danych"));
    progress.setRange(0, 0); // no measure of a database's work: it only shows that it goes on
    progress.setMaximumWidth(120);
    progress.setTextVisible(false);
    progress.hide();
    bottom->addWidget(&status, 1);
    bottom->addWidget(&statusMore, 0, Qt::AlignTop);
    bottom->addWidget(&progress);
    fitStatus();
}

void RoundWindow::createActions() {
    struct Command {
        QAction& action;
        void (RoundWindow::*slot)();
        QPushButton& button;
        QKeySequence keys;
    };
    for (const Command& command : {
             Command{refreshAction, &RoundWindow::refreshTournaments, refresh, Qt::Key_F5},
             Command{writeAction, &RoundWindow::writeShown, write, {}},
             Command{undoAction, &RoundWindow::askUndo, undo, {}},
             Command{printAction, &RoundWindow::printShown, print, QKeySequence::Print},
             Command{printPreviewAction, &RoundWindow::previewPrint, printPreview, {}},
             Command{saveAsAction, &RoundWindow::chooseFile, saveAs, QKeySequence::Save},
             Command{checkAction, &RoundWindow::checkConnection, check, {}},
         }) {
        command.action.setText(command.button.accessibleName());
        command.action.setShortcut(command.keys);
        connect(&command.action, &QAction::triggered, this, command.slot);
        addAction(&command.action); // its keys work wherever the focus is in the window
        bind(command.button, command.action);
    }
    struct ProtocolCommand {
        QAction& action;
        void (RoundWindow::*slot)();
        QString text;
    };
    for (const ProtocolCommand& command :
         {ProtocolCommand{protocolPrintAction, &RoundWindow::printProtocolShown,
                          QStringLiteral("&Drukuj protokół…")},
          ProtocolCommand{protocolPreviewAction, &RoundWindow::previewProtocolShown,
                          QStringLiteral("&Podgląd wydruku protokołu…")},
          ProtocolCommand{protocolSaveAction, &RoundWindow::chooseProtocolFile,
                          QStringLiteral("&Zapisz protokół jako PDF lub HTML…")}}) {
        command.action.setText(command.text);
        connect(&command.action, &QAction::triggered, this, command.slot);
        protocolMenu.addAction(&command.action);
    }
    // Nothing to write or print until a round is shown.
    updateActions(false);
}

void RoundWindow::connectControls() {
    connect(&tournaments, &QComboBox::activated, this, [this] {
        bye.setCurrentIndex(-1); // another tournament's bye means nothing here
        refreshRound();
    });
    connect(&bye, &QComboBox::activated, this, [this] { refreshRound(); });
    connect(&tabs, &QTabWidget::currentChanged, this, [this] {
        fillShownTable();
        updateActions(isBusy());
    });
    connect(&statusMore, &QToolButton::toggled, this, [this] { fitStatus(); });
}

} // namespace zestawak::round_window
