/*
 * Shows a round and each system's outcome in the window's widgets. buildSystemView() lays a tab
 * out once and ties the table's selection to showWhy(); after each read showSystem() puts one
 * outcome there. A pairing leaves its decisions in `shown` and its rows waiting in `fill`, which
 * the window calls later and which ends in fillTable(); a failure shows reasons and buttons for
 * the alternatives instead. Column widths wait in turn until the table is on screen. Table rows
 * must keep the order of the pairing's games, since showWhy() finds the game by row.
 */
#include "round_tables.h"

#include "echo/counted.h"
#include "report/avoid_report.h"
#include "report/no_pairing_report.h"
#include "report/system_names.h"
#include "report/why_report.h"
#include "round_window/messages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace zestawak::round_window {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Relies on the layout that buildSystemView() gives the widget. takeAt(0) removes the first item
// each time and returns null once none is left, which ends the loop.
void clearAlternatives(SystemView& view) {
    QLayout* choices = view.alternatives.layout();
    while (QLayoutItem* item = choices->takeAt(0)) {
        delete item->widget(); // Qt's layouts hand their items over for deleting
        delete item;
    }
}

// Turns a player's reference into the start number by which the bye is chosen. 0 means that the
// player is not in the standings.
std::int32_t startNrOf(const engine::RoundState& state, std::int32_t tourPlayerRef) {
    std::int32_t startNr = 0;
    for (const engine::TourPlayer& player : state.standings) {
        if (player.tourPlayerRef == tourPlayerRef) {
            startNr = player.startNr;
        }
    }
    return startNr;
}

void addAlternatives(SystemView& view, engine::PairingSystem system,
                     const seeding::SeedingOutcome& outcome, const report::Roster& players,
                     const AlternativeActions& actions) {
    // The explanation is read unchecked: showSystem() calls this only for an outcome that has one.
    for (const engine::PairingAlternative& alternative : outcome.explanation->pairableWith) {
        const QString caption = report::alternativeCaption(alternative, outcome.state, players);
        auto button = std::make_unique<QPushButton>(caption);
        button->setAccessibleName(alternativeButtonName(caption));
        button->setAutoDefault(true);
        // Another system has been previewed already, so its button only switches the tab; another
        // player for the bye needs a new preview of this same system.
        if (const auto* other = std::get_if<engine::PairingSystem>(&alternative)) {
            // The action and its target are copied into the lambda, because `actions` and the
            // outcome may be gone when the button is clicked.
            QObject::connect(button.get(), &QPushButton::clicked, button.get(),
                             [show = actions.showSystem, target = *other] { show(target); });
        } else {
            const std::int32_t startNr = startNrOf(
                outcome.state, std::get<engine::OtherByePlayer>(alternative).tourPlayerRef);
            QObject::connect(
                button.get(), &QPushButton::clicked, button.get(),
                [preview = actions.previewWithBye, system, startNr] { preview(system, startNr); });
        }
        view.alternatives.layout()->addWidget(button.release()); // the layout's widget owns it
    }
    if (!outcome.blockingAvoidLists.empty()) {
        auto button = std::make_unique<QPushButton>(QString::fromUtf8(kWithoutAvoidButton.caption));
        button->setObjectName(QStringLiteral("withoutAvoid"));
        button->setAccessibleName(QString::fromUtf8(kWithoutAvoidButton.name));
        button->setAutoDefault(true);
        QObject::connect(button.get(), &QPushButton::clicked, button.get(),
                         [pair = actions.pairWithoutAvoid, system] { pair(system); });
        view.alternatives.layout()->addWidget(button.release()); // the layout's widget owns it
    }
    // The row is hidden when it holds no button, so it takes no space under the reasons.
    view.alternatives.setVisible(!outcome.explanation->pairableWith.empty() ||
                                 !outcome.blockingAvoidLists.empty());
}

// The "Dlaczego?" view of the table's selected row (rows are the pairing's games, in order).
void showWhy(SystemView& view) {
    const QList<QTableWidgetItem*> selected = view.table.selectedItems();
    // Without decisions, or with no games, there is nothing to explain and the panel goes away
    // altogether.
    if (!view.shown || view.shown->pairing.empty()) {
        view.why.hide();
        return;
    }
    view.why.show();
    const ShownDecisions& shown = *view.shown;
    // Whole rows are selected, so any selected cell gives the row; -1 stands for no selection.
    const int row = selected.isEmpty() ? -1 : selected.front()->row();
    // A row past the games is treated like no selection: with 40 games, rows 0 to 39 have an
    // explanation and a row 40 would bring the prompt to choose a table.
    if (row < 0 || row >= static_cast<int>(shown.pairing.size())) {
        view.why.setText(QString::fromUtf8(kWhyChooseTableMessage));
        return;
    }
    // The number comes from the game itself, not from the row's position, so the tables need not
    // be numbered from 1 without gaps.
    const std::int32_t tableNr = shown.pairing[static_cast<std::size_t>(row)].tableNr;
    // The history is dereferenced here, so whoever passes decisions to showSystem() must pass a
    // history that is not null.
    const QStringList lines = report::tableWhy({.system = shown.system,
                                                .pairing = shown.pairing,
                                                .decisions = shown.decisions,
                                                .players = shown.players,
                                                .history = *shown.history,
                                                .avoidLists = shown.avoidLists},
                                               tableNr);
    view.why.setText(whyHeading(tableNr) + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
}

// A cell of the round's tables: its text, the whole of it in the tooltip unless the findings
// set one, and its column said with it to a screen reader ("Przeciwnik: nr 5 Anna Nowak").
// Both are made when asked for, not stored in each of thousands of cells.
class Cell final : public QTableWidgetItem {
public:
    // QString shares its text between copies, so the heading kept in each cell of a column costs a
    // pointer's worth rather than a new string.
    Cell(const QString& text, QString heading)
        : QTableWidgetItem(text), heading_(std::move(heading)) {}

    QVariant data(int role) const override {
        if (role != Qt::ToolTipRole && role != Qt::AccessibleTextRole) {
            return QTableWidgetItem::data(role);
        }
        // A value set on the item wins over the one made here; this lets a finding's own tooltip
        // replace the cell's text.
        if (QVariant set = QTableWidgetItem::data(role); set.isValid()) {
            return set;
        }
        const QString shown = text();
        if (role == Qt::ToolTipRole) {
            return shown;
        }
        // An empty cell is announced with a dash, as in "Przeciwnik: —", so that the column is not
        // read out with nothing after it.
        return QString(heading_ + QStringLiteral(": ") +
                       (shown.isEmpty() ? QStringLiteral("—") : shown));
    }

private:
    QString heading_;
};

// Names whole, on one line; the marks take the room left (a cut mark's tooltip has it all).
void sizeColumns(QTableWidget& table) {
    QHeaderView* columns = table.horizontalHeader();
    for (int column = 0; column < table.columnCount(); ++column) {
        // With five columns, 0 to 3 take the width of their contents and 4 gets whatever is left,
        // however long its text.
        columns->setSectionResizeMode(column, column + 1 == table.columnCount()
                                                  ? QHeaderView::Stretch
                                                  : QHeaderView::ResizeToContents);
    }
}

// Sizes a hidden table's columns as it is shown: measuring the cells of tabs nobody has looked
// at yet would cost the window's start more than anything else it does.
class ColumnsSizedOnShow final : public QObject {
public:
    // The table is the parent, so the filter is destroyed with it if the table is never shown. The
    // object name is what sizeColumnsWhenShown() looks for.
    explicit ColumnsSizedOnShow(QTableWidget& table) : QObject(&table), table_(table) {
        setObjectName(kName);
        table.installEventFilter(this);
    }

    static constexpr const char* kName = "columnsSizedOnShow";

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &table_ && event->type() == QEvent::Show) {
            // Removed first, so the columns are set up once; the modes then hold for later rows
            // too. The object is still inside its own eventFilter() here, hence deleteLater() and
            // not delete.
            table_.removeEventFilter(this);
            sizeColumns(table_);
            deleteLater();
        }
        // The event is passed on, as the table itself must still handle being shown.
        return false;
    }

private:
    QTableWidget& table_;
};

void sizeColumnsWhenShown(QTableWidget& table) {
    // isVisible() is false as well for a table on a tab that is not in front, even though nobody
    // has hidden the table itself.
    if (table.isVisible()) {
        sizeColumns(table);
        return;
    }
    QHeaderView* columns = table.horizontalHeader();
    for (int column = 0; column < table.columnCount(); ++column) {
        // An earlier showing may have left columns that follow their contents, and these would be
        // measured as the hidden table is filled. Interactive mode stops that until the table is
        // shown.
        columns->setSectionResizeMode(column, QHeaderView::Interactive);
    }
    // A table can be filled several times before it is first shown; the search by name keeps it to
    // one waiting filter.
    if (table.findChild<QObject*>(QString::fromUtf8(ColumnsSizedOnShow::kName),
                                  Qt::FindDirectChildrenOnly) == nullptr) {
        new ColumnsSizedOnShow(table); // the table owns it; it goes once the table is shown
    }
}

} // namespace

void setUpTable(QTableWidget& table, const QString& objectName) {
    table.setObjectName(objectName);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setTextElideMode(Qt::ElideRight);
    // One line a table: at 200 % wrapped names would halve the tables shown (a cell's tooltip
    // has the whole text).
    table.setWordWrap(false);
    // The row height follows the font in use at this call: a line spacing of 16 pixels gives rows
    // of 24.
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().lineSpacing() + 8);
    table.verticalHeader()->hide();
    // Tab then moves on to the next widget instead of walking through every cell; the arrow keys
    // still move within the table.
    table.setTabKeyNavigation(false);
    table.setMinimumHeight(60);
}

// To be called once for a view and before showSystem(): it makes the layouts that the other
// functions rely on.
void buildSystemView(SystemView& view, engine::PairingSystem system) {
    const QString name = report::polishSystemName(system);
    view.page.setAccessibleName(systemPageName(name));
    auto* layout = new QVBoxLayout(&view.page);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(1);
    // Plain text here and in the labels below, so that a name containing "<" or "&" is shown as
    // written and not taken for markup.
    view.state.setTextFormat(Qt::PlainText);
    view.state.setWordWrap(true);
    view.state.setAccessibleName(systemStateName(name));
    view.table.setAccessibleName(report::systemTitle(system));
    view.reasons.setTextFormat(Qt::PlainText);
    view.reasons.setWordWrap(true);
    view.reasons.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view.reasons.setAccessibleName(QString::fromUtf8(kReasonsName));
    view.reasons.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.alternatives.setAccessibleName(QString::fromUtf8(kAlternativesName));
    // The widget owns this layout; clearAlternatives() and addAlternatives() reach it through
    // layout().
    new QHBoxLayout(&view.alternatives);
    view.why.setObjectName(QStringLiteral("why"));
    view.why.setTextFormat(Qt::PlainText);
    view.why.setWordWrap(true);
    view.why.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view.why.setAccessibleName(whyViewName(name));
    view.why.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The lambda keeps a reference to the view, so the view must stay at the same address as long
    // as its table lives. `why` is the context object: the connection ends with it.
    QObject::connect(&view.table, &QTableWidget::itemSelectionChanged, &view.why,
                     [&view] { showWhy(view); });
    layout->addWidget(&view.state);
    // The table and the reasons have the same stretch, but showSystem() shows only one of them at
    // a time, so the one shown gets the free height.
    layout->addWidget(&view.table, 1);
    layout->addWidget(&view.why);
    layout->addWidget(&view.reasons, 1);
    layout->addWidget(&view.alternatives);
    view.reasons.hide();
    view.alternatives.hide();
    view.why.hide();
}

void fillTable(QTableWidget& table, const engine::Pairing& games, const report::Roster& roster,
               const std::vector<engine::Game>& earlierGames,
               std::shared_ptr<const engine::GameHistory> history,
               std::vector<engine::AvoidList> avoidLists) {
    // The marks need the earlier rounds; the rest of the head is for paper.
    report::PairingLayout layout{.tables = games, .players = roster, .earlierGames = earlierGames};
    layout.history = std::move(history);
    layout.avoidLists = std::move(avoidLists);
    // The text of every cell is made by the report code; here it is only put into items.
    const report::LaidOutCells cells = report::layoutCells(layout);
    // Drops the old items and headings but not the table's dimensions, which are set anew from the
    // cells below.
    table.clear();
    table.setColumnCount(static_cast<int>(cells.headings.size()));
    table.setHorizontalHeaderLabels(cells.headings);
    table.setRowCount(static_cast<int>(cells.rows.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const QStringList& line = cells.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < table.columnCount(); ++column) {
            // The table owns its items.
            table.setItem(row, column, new Cell(line[column], cells.headings[column]));
        }
    }
    table.horizontalHeader()->setMinimumSectionSize(24);
    // After the rows are in, because a visible table is measured by its contents at once.
    sizeColumnsWhenShown(table);
}

void showSystem(SystemView& view, engine::PairingSystem system,
                const seeding::SeedingOutcome& outcome, const report::Roster& players,
                const AlternativeActions& actions,
                const std::optional<engine::PairingFigures>& figures,
                const std::shared_ptr<const engine::GameHistory>& history) {
    // What the last outcome left goes first, on every path: an old `fill` still waiting would
    // otherwise put the previous pairing's rows into the table later.
    clearAlternatives(view);
    view.shown.reset();
    view.fill = nullptr;
    if (outcome.succeeded()) {
        view.state.setText(
            previewLine(outcome.pairing.size(), figures.value_or(engine::PairingFigures{})) +
            (outcome.avoidListsIgnored ? QLatin1Char('\n') + QString::fromUtf8(kWithoutAvoidLine)
                                       : QString()));
        // Without decisions `shown` stays empty, and showWhy() below hides the panel.
        if (outcome.decisions) {
            view.shown = ShownDecisions{system,  outcome.pairing, *outcome.decisions,
                                        players, history,         outcome.state.avoidLists};
        }
        // Nothing stale shows meanwhile; the rows come when the tab is shown.
        view.table.setRowCount(0);
        // The closure keeps copies of the pairing, the players and the earlier games, as it may
        // run after the outcome passed here is gone. Only the table is held by reference. The
        // marks in the cells get just the lists binding in this round, while `shown` above has
        // them all.
        view.fill = [&table = view.table, pairing = outcome.pairing, players,
                     earlierGames = outcome.state.earlierGames, history,
                     lists = report::bindingAvoidLists(outcome.state)] {
            fillTable(table, pairing, players, earlierGames, history, lists);
        };
        view.table.show();
        // Called directly, since a new outcome need not change the selection and the signal might
        // not come.
        showWhy(view);
        view.reasons.hide();
        view.alternatives.hide();
        return;
    }
    view.table.hide();
    view.why.hide();
    // Only a system that found no pairing and explained why gets reasons and buttons; every other
    // failure has just its message.
    if (outcome.result != seeding::SeedingResult::NoPairing || !outcome.explanation) {
        view.state.setText(fromUtf8(outcome.message));
        view.reasons.hide();
        view.alternatives.hide();
        return;
    }
    view.state.setText(QString::fromUtf8(kSystemCannotPairLine));
    QString reasons =
        report::noPairingReasons(system, outcome.state, *outcome.explanation, players);
    if (!outcome.blockingAvoidLists.empty()) {
        QStringList blocking;
        // The blocking lists are given as positions in the state's avoid lists, counted from 0: an
        // index of 2 is the third list.
        for (const std::size_t index : outcome.blockingAvoidLists) {
            blocking << report::avoidListText(players, outcome.state.avoidLists[index]);
        }
        reasons += QLatin1Char('\n') + report::blockingAvoidListsMessage(
                                           blocking, QString::fromUtf8(kPressWithoutAvoidText));
    }
    view.reasons.setText(reasons);
    view.reasons.show();
    // Last on this path, and it decides itself whether the row of buttons is visible.
    addAlternatives(view, system, outcome, players, actions);
}

void fillByeChoice(QComboBox& bye, const RoundPicture& picture) {
    // Refilling the box would otherwise report a changed choice that the referee never made.
    const QSignalBlocker quiet(bye);
    bye.clear();
    // Must stay the first entry: the fallback below and RoundWindow::preview() both take index 0
    // for the bye by the rule.
    bye.addItem(QString::fromUtf8(kRuleByeChoice), kRuleBye);
    // Pointers are sorted so that the standings keep their own order and no player is copied; they
    // are valid as long as the picture is.
    std::vector<const engine::TourPlayer*> players;
    for (const engine::TourPlayer& player : picture.preview.state.standings) {
        players.push_back(&player);
    }
    std::sort(players.begin(), players.end(),
              [](const auto* a, const auto* b) { return a->startNr < b->startNr; });
    for (const engine::TourPlayer* player : players) {
        QString text = QStringLiteral("nr %1").arg(player->startNr);
        const auto found = picture.previewPlayers.find(player->tourPlayerRef);
        // A player missing from the roster, or without a name there, is still offered, by number
        // alone, as "nr 7".
        if (found != picture.previewPlayers.end() && !found->second.name.isEmpty()) {
            text += QLatin1Char(' ') + found->second.name;
        }
        // The start number is the entry's data, and it is what findData() looks for here and in
        // preview().
        bye.addItem(text, player->startNr);
        bye.setItemData(bye.count() - 1, text, Qt::ToolTipRole);
    }
    // The bye the picture was read with is chosen again. If start number 9 is no longer in the
    // standings, findData() gives -1 and max() makes it 0, the rule's entry.
    const int at = picture.byeStartNr ? bye.findData(*picture.byeStartNr) : 0;
    bye.setCurrentIndex(std::max(at, 0));
    bye.setToolTip(bye.currentText());
}

QString roundHeading(const RoundPicture& picture) {
    if (!picture.stored) {
        return QString::fromUtf8(kNoRoundYetLine);
    }
    // The tournament's name is the list's, beside it: the heading adds only the round.
    return roundHeadingText(picture.stored->roundNumber);
}

} // namespace zestawak::round_window
