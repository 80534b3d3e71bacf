// The round window's form: its controls in tab order, an action for each command, and what
// each control and key triggers.

#include "report/system_names.h"
#include "round_window.h"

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

    auto* layout = new QVBoxLayout(this); // owned by the window, as Qt's layouts are
    buildChoiceRow(*layout);
    header.setObjectName(QStringLiteral("header"));
    header.setTextFormat(Qt::PlainText);
    header.setAccessibleName(QStringLiteral("Runda"));
    header.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(&header);
    buildTabs(*layout);
    buildCommandRows(*layout);
    buildStatusRow(*layout);
    createActions();
    connectControls();
    resize(fittingSize(screen(), QSize(960, 620)));
}

void RoundWindow::buildChoiceRow(QBoxLayout& layout) {
    auto* top = new QHBoxLayout;
    layout.addLayout(top);
    tournamentLabel.setText(QStringLiteral("&Turniej:"));
    tournamentLabel.setBuddy(&tournaments);
    tournaments.setObjectName(QStringLiteral("tournaments"));
    tournaments.setAccessibleName(QStringLiteral("Turniej"));
    tournaments.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tournaments.setMinimumContentsLength(12);
    tournaments.setStyle(&focusFrameStyle_);
    setUpButton(refresh, QStringLiteral("refresh"), QStringLiteral("&Odśwież (F5)"),
                QStringLiteral("Odśwież"));
    setUpButton(check, QStringLiteral("checkConnection"), QStringLiteral("Sprawdź &połączenie"),
                QStringLiteral("Sprawdź połączenie"));
    check.setToolTip(QStringLiteral("Sprawdza krok po kroku połączenie z bazą danych i mówi, "
                                    "co poprawić; niczego nie zapisuje"));
    check.setVisible(static_cast<bool>(place_.checkConnection));
    top->addWidget(&tournamentLabel);
    top->addWidget(&tournaments, 1);
    top->addWidget(&refresh);
    top->addWidget(&check);
}

void RoundWindow::buildTabs(QBoxLayout& layout) {
    tabs.setObjectName(QStringLiteral("tabs"));
    tabs.setAccessibleName(QStringLiteral("Rozstawienia"));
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
    stored->addWidget(&findingsList);
    stored->addWidget(&storedTable, 1);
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
}

void RoundWindow::buildCommandRows(QBoxLayout& layout) {
    auto* actions = new QHBoxLayout;
    layout.addLayout(actions);
    byeLabel.setText(QStringLiteral("P&auza:"));
    byeLabel.setBuddy(&bye);
    bye.setObjectName(QStringLiteral("bye"));
    bye.setAccessibleName(QStringLiteral("Pauza"));
    bye.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bye.setMinimumContentsLength(10);
    bye.setStyle(&focusFrameStyle_);
    setUpButton(write, QStringLiteral("write"), QStringLiteral("&Zapisz to rozstawienie"),
                QStringLiteral("Zapisz to rozstawienie"));
    setUpButton(undo, QStringLiteral("undo"), QStringLiteral("&Cofnij ostatnie rozstawienie"),
                QStringLiteral("Cofnij ostatnie rozstawienie"));
    actions->addWidget(&byeLabel);
    actions->addWidget(&bye, 1);
    actions->addWidget(&write);
    actions->addWidget(&undo);

    // Paper and files: a row of their own, so that the window still fits at 200 %.
    auto* paper = new QHBoxLayout;
    layout.addLayout(paper);
    setUpButton(print, QStringLiteral("print"), QStringLiteral("Dr&ukuj…"),
                QStringLiteral("Drukuj"));
    print.setToolTip(QStringLiteral("Drukuje rundę z pokazanej zakładki (Ctrl+P)"));
    setUpButton(printPreview, QStringLiteral("printPreview"), QStringLiteral("Podgląd &wydruku…"),
                QStringLiteral("Podgląd wydruku"));
    setUpButton(saveAs, QStringLiteral("saveAs"), QStringLiteral("Zapisz &jako…"),
                QStringLiteral("Zapisz jako"));
    saveAs.setToolTip(
        QStringLiteral("Zapisuje rundę z pokazanej zakładki jako HTML, CSV lub PDF (Ctrl+S)"));
    setUpButton(protocol, QStringLiteral("protocol"), QStringLiteral("Protokół rund&y…"),
                QStringLiteral("Protokół rundy"));
    protocol.setToolTip(QStringLiteral("Drukuje lub zapisuje protokół rundy z bazy: stoły, "
                                       "pauzę, sprawdzenie i ostatnie rozstawienie"));
    protocol.setMenu(&protocolMenu);
    for (QPushButton* button : {&print, &printPreview, &saveAs, &protocol}) {
        paper->addWidget(button);
    }
    paper->addStretch(1);
}

void RoundWindow::buildStatusRow(QBoxLayout& layout) {
    auto* bottom = new QHBoxLayout;
    layout.addLayout(bottom);
    status.setObjectName(QStringLiteral("status"));
    status.setAccessibleName(QStringLiteral("Komunikat"));
    status.setReadOnly(true);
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
    connect(&tabs, &QTabWidget::currentChanged, this, [this] { updateActions(isBusy()); });
}

} // namespace zestawak::round_window
