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

void setUpButton(QPushButton& button, const QString& objectName, const ButtonTexts& texts) {
    button.setObjectName(objectName);
    button.setText(QString::fromUtf8(texts.caption));
    button.setAccessibleName(QString::fromUtf8(texts.name));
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
    setWindowTitle(QString::fromUtf8(kRoundWindowTitle));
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
    failure.setAccessibleName(QString::fromUtf8(kFailureName));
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
    tournamentLabel.setText(QString::fromUtf8(kTournamentLabel));
    tournamentLabel.setBuddy(&tournaments);
    tournaments.setObjectName(QStringLiteral("tournaments"));
    tournaments.setAccessibleName(QString::fromUtf8(kTournamentName));
    // As wide as the longest name: a name is cut only when the window is narrower than it.
    tournaments.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tournaments.setStyle(&focusFrameStyle_);
    setUpButton(refresh, QStringLiteral("refresh"), kRefreshButton);
    header.setObjectName(QStringLiteral("header"));
    header.setTextFormat(Qt::PlainText);
    header.setAccessibleName(QString::fromUtf8(kHeaderName));
    top->addWidget(&tournamentLabel, false, true);
    top->addWidget(&tournaments, true);
    top->addWidget(&header);
    // Beside the tournament, whose lists and tables it edits (set up in buildCommandRows).
    top->addWidget(&wishes);
    setUpButton(check, QStringLiteral("checkConnection"), kCheckConnectionButton);
    check.setToolTip(QString::fromUtf8(kCheckConnectionTip));
    check.setVisible(static_cast<bool>(place_.checkConnection));
}

void RoundWindow::buildTabs(QBoxLayout& layout) {
    tabs.setObjectName(QStringLiteral("tabs"));
    tabs.setAccessibleName(QString::fromUtf8(kTabsName));
    tabs.setDocumentMode(true); // no frame around the pages: the table gets the room
    layout.addWidget(&tabs, 1);
    setUpTable(storedTable, QStringLiteral("storedTable"));
    storedTable.setAccessibleName(QString::fromUtf8(kStoredTableName));
    findingsList.setObjectName(QStringLiteral("findings"));
    findingsList.setAccessibleName(QString::fromUtf8(kFindingsName));
    findingsList.setToolTip(QString::fromUtf8(kFindingsTip));
    findingsList.setWordWrap(true);
    findingsList.setMaximumHeight(findingsList.fontMetrics().lineSpacing() * 5 + 8);
    findingsList.hide();
    auto* stored = new QVBoxLayout(&storedPage); // owned by the page, as Qt's layouts are
    stored->setContentsMargins(0, 0, 0, 0);
    // The tables keep most of the page, whatever the scale: the findings scroll in theirs.
    findingsList.setMinimumHeight(findingsList.fontMetrics().lineSpacing() + 8);
    stored->addWidget(&findingsList, 1);
    stored->addWidget(&storedTable, 4);
    tabs.addTab(&storedPage, QString::fromUtf8(kStoredTabCaption));
    buildComparisonView(comparison, [this](engine::PairingSystem system) {
        tabs.setCurrentIndex(systemTab(system));
    });
    tabs.addTab(&comparison.page, QString::fromUtf8(kComparisonTabCaption));
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        SystemView& view = systems[static_cast<std::size_t>(system.system)];
        setUpTable(view.table, QStringLiteral("table_") + QString::fromUtf8(system.name.data()));
        buildSystemView(view, system.system);
        tabs.addTab(&view.page, systemTabCaption(system.system));
    }
    setUpTable(undoTable, QStringLiteral("undoTable"));
    undoTable.setAccessibleName(QString::fromUtf8(kUndoTableName));
    tabs.addTab(&undoTable, QString::fromUtf8(kUndoTabCaption));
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
    byeLabel.setText(QString::fromUtf8(kByeLabel));
    byeLabel.setBuddy(&bye);
    bye.setObjectName(QStringLiteral("bye"));
    bye.setAccessibleName(QString::fromUtf8(kByeName));
    // Wide enough for its longest entry: a choice is never cut.
    bye.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bye.setStyle(&focusFrameStyle_);
    setUpButton(write, QStringLiteral("write"), kWriteButton);
    setUpButton(undo, QStringLiteral("undo"), kUndoButton);
    setUpButton(print, QStringLiteral("print"), kPrintButton);
    print.setToolTip(QString::fromUtf8(kPrintTip));
    setUpButton(printPreview, QStringLiteral("printPreview"), kPrintPreviewButton);
    setUpButton(saveAs, QStringLiteral("saveAs"), kSaveAsButton);
    saveAs.setToolTip(QString::fromUtf8(kSaveAsTip));
    setUpButton(protocol, QStringLiteral("protocol"), kProtocolButton);
    protocol.setToolTip(QString::fromUtf8(kProtocolTip));
    protocol.setMenu(&protocolMenu);
    setUpButton(wishes, QStringLiteral("wishes"), kWishesButton);
    wishes.setToolTip(QString::fromUtf8(kWishesTip));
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
    status.setAccessibleName(QString::fromUtf8(kStatusName));
    status.setReadOnly(true);
    status.setTabChangesFocus(true);
    status.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    status.document()->setDocumentMargin(2);
    status.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    statusMore.setObjectName(QStringLiteral("statusMore"));
    statusMore.setAccessibleName(QString::fromUtf8(kStatusMoreName));
    statusMore.setToolTip(QString::fromUtf8(kStatusMoreTip));
    statusMore.setCheckable(true);
    statusMore.setArrowType(Qt::UpArrow);
    statusMore.setAutoRaise(true);
    progress.setObjectName(QStringLiteral("progress"));
    progress.setAccessibleName(QString::fromUtf8(kProgressName));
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
             Command{wishesAction, &RoundWindow::editWishes, wishes, {}},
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
                          QString::fromUtf8(kProtocolPrintItem)},
          ProtocolCommand{protocolPreviewAction, &RoundWindow::previewProtocolShown,
                          QString::fromUtf8(kProtocolPreviewItem)},
          ProtocolCommand{protocolSaveAction, &RoundWindow::chooseProtocolFile,
                          QString::fromUtf8(kProtocolSaveItem)}}) {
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
        withoutAvoid_.clear();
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
