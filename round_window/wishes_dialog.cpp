/*
 * Lets the referee edit one tournament's avoid lists and fixed tables as text in two tables. The
 * constructor takes wishes already read, builds the form and turns them into rows; the disk is
 * untouched until save. There the cell texts become rows again, are checked against the
 * tournament's start numbers, and are compared with the wishes as read. The file is then compared
 * with its bytes as first read, and written last. A check or write that fails leaves the dialog
 * open with the typed rows in place.
 */
#include "wishes_dialog.h"

#include "round_window/messages.h"
#include "round_window/wishes_rows.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <memory>

namespace zestawak::round_window {

namespace {

void setUpEditableTable(QTableWidget& table, const QString& objectName,
                        const QStringList& headings) {
    table.setObjectName(objectName);
    // The columns must exist before the labels are set: Qt labels only the columns it has.
    table.setColumnCount(static_cast<int>(headings.size()));
    table.setHorizontalHeaderLabels(headings);
    table.verticalHeader()->hide();
    // Typing starts an edit, F2 too; Tab leaves the table (arrows move between cells).
    table.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    table.setTabKeyNavigation(false);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.horizontalHeader()->setStretchLastSection(true);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// A push button in a dialog is auto-default unless told otherwise, and would take Enter while it
// has the focus.
void setUpButton(QPushButton& button, const QString& objectName, const char* text) {
    button.setObjectName(objectName);
    button.setText(QString::fromUtf8(text));
    button.setAutoDefault(false); // Enter in the dialog saves
}

// The array's length is deduced, so a heading added to the constant also adds a column to the
// table.
template <std::size_t N> QStringList headingsOf(const char* const (&headings)[N]) {
    QStringList texts;
    for (const char* heading : headings) {
        texts << QString::fromUtf8(heading);
    }
    return texts;
}

QString cellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    // A cell that was never given an item has a null one, and reads as empty text.
    return item == nullptr ? QString() : item->text();
}

void putRow(QTableWidget& table, int row, const QStringList& cells) {
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        // The table takes ownership of the item, hence the release. The row and its columns must
        // already exist, so callers size the table first.
        table.setItem(row, column, std::make_unique<QTableWidgetItem>(cells[column]).release());
    }
}

} // namespace

WishesDialog::WishesDialog(WishesToEdit edit, Confirmation confirm, const QString& tournament,
                           QWidget* parent)
    : QDialog(parent), edit_(std::move(edit)), confirm_(std::move(confirm)) {
    // The form comes first: the rows need the columns it sets up.
    buildForm(tournament);
    fillRows();
}

void WishesDialog::buildForm(const QString& tournament) {
    setObjectName(QStringLiteral("wishesDialog"));
    setWindowTitle(QString::fromUtf8(kWishesDialogTitle).arg(tournament));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this); // owned by the dialog, as Qt's layouts are
    intro.setWordWrap(true);
    intro.setText(QString::fromUtf8(kWishesIntro));
    if (!edit_.damage.isEmpty()) {
        intro.setText(intro.text() + QStringLiteral("\n\n") +
                      QString::fromUtf8(kWishesDamagedNote));
    }
    // The letters are none of the round window's, whose keys stay live behind the dialog.
    avoidLabel.setText(QString::fromUtf8(kAvoidListsLabel));
    // The label's mnemonic key, if its text has one, moves the focus to the table.
    avoidLabel.setBuddy(&avoidTable);
    setUpEditableTable(avoidTable, QStringLiteral("avoidTable"), headingsOf(kAvoidHeadings));
    avoidTable.setAccessibleName(QString::fromUtf8(kAvoidListsName));
    setUpButton(addAvoid, QStringLiteral("addAvoid"), kAddAvoidButton);
    setUpButton(removeAvoid, QStringLiteral("removeAvoid"), kRemoveAvoidButton);
    tablesLabel.setText(QString::fromUtf8(kFixedTablesLabel));
    tablesLabel.setBuddy(&tablesTable);
    setUpEditableTable(tablesTable, QStringLiteral("tablesTable"),
                       headingsOf(kFixedTablesHeadings));
    tablesTable.setAccessibleName(QString::fromUtf8(kFixedTablesName));
    setUpButton(addTable, QStringLiteral("addTable"), kAddTableButton);
    setUpButton(removeTable, QStringLiteral("removeTable"), kRemoveTableButton);
    fault.setObjectName(QStringLiteral("fault"));
    fault.setAccessibleName(QString::fromUtf8(kWishesFaultName));
    fault.setWordWrap(true);
    // The message can carry text from outside the program, such as a file error; as plain text,
    // nothing in it is taken for markup.
    fault.setTextFormat(Qt::PlainText);
    fault.hide();
    QPushButton* save =
        buttons.addButton(QString::fromUtf8(kSaveWishesButton), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveWishes"));
    save->setDefault(true);
    buttons.addButton(QString::fromUtf8(kCancelWishesButton), QDialogButtonBox::RejectRole);
    layout->addWidget(&intro);
    placeTable(*layout, avoidLabel, avoidTable, addAvoid, removeAvoid, addAvoidKey, removeAvoidKey);
    placeTable(*layout, tablesLabel, tablesTable, addTable, removeTable, addTableKey,
               removeTableKey);
    layout->addWidget(&fault);
    layout->addWidget(&buttons);
    // Accepting goes to save, not straight to QDialog::accept, so the dialog closes only once save
    // is satisfied.
    connect(&buttons, &QDialogButtonBox::accepted, this, &WishesDialog::save);
    connect(&buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(fittingSize(screen(), QSize(640, 480)));
}

void WishesDialog::placeTable(QVBoxLayout& layout, QLabel& label, QTableWidget& table,
                              QPushButton& add, QPushButton& remove, QShortcut& addKey,
                              QShortcut& removeKey) {
    layout.addWidget(&label);
    layout.addWidget(&table, 1);
    auto* row = new QHBoxLayout; // owned by the dialog's layout
    row->addWidget(&add);
    row->addWidget(&remove);
    row->addStretch(1);
    layout.addLayout(row);
    connect(&add, &QPushButton::clicked, this, [this, &table] { addRow(table); });
    connect(&remove, &QPushButton::clicked, this, [this, &table] { removeRow(table); });
    for (QShortcut* key : {&addKey, &removeKey}) {
        // The keys work only while the shortcut's own parent widget has the focus, so the same key
        // can serve both tables without ambiguity.
        key->setContext(Qt::WidgetShortcut);
    }
    // The key clicks the button instead of calling the row method, so both ways share one path and
    // a disabled button would stop both.
    connect(&addKey, &QShortcut::activated, &add, &QPushButton::click);
    connect(&removeKey, &QShortcut::activated, &remove, &QPushButton::click);
}

// Wishes read from a damaged file are empty, so both tables then start without rows.
void WishesDialog::fillRows() {
    const std::vector<AvoidRow> avoid = avoidRowsOf(edit_.wishes);
    avoidTable.setRowCount(static_cast<int>(avoid.size()));
    for (int row = 0; row < avoidTable.rowCount(); ++row) {
        const AvoidRow& wish = avoid[static_cast<std::size_t>(row)];
        putRow(avoidTable, row, {wish.startNrs, wish.name, wish.untilRound});
    }
    const std::vector<TableRow> tables = tableRowsOf(edit_.wishes);
    tablesTable.setRowCount(static_cast<int>(tables.size()));
    for (int row = 0; row < tablesTable.rowCount(); ++row) {
        const TableRow& wish = tables[static_cast<std::size_t>(row)];
        putRow(tablesTable, row, {wish.startNr, wish.tableNr});
    }
}

// Appends at the end: with three rows, numbered 0 to 2, the new one is row 3.
void WishesDialog::addRow(QTableWidget& table) {
    const int row = table.rowCount();
    table.insertRow(row);
    QStringList empty;
    for (int column = 0; column < table.columnCount(); ++column) {
        empty << QString();
    }
    putRow(table, row, empty);
    // The cursor in its first cell: typing fills it.
    table.setCurrentCell(row, 0);
    table.setFocus(Qt::OtherFocusReason);
}

void WishesDialog::removeRow(QTableWidget& table) {
    const int row = table.currentRow();
    if (row < 0) {
        return;
    }
    table.removeRow(row);
    // The cursor stays at the same place, or moves to the new last row: removing row 2 of three
    // leaves two, and min(2, 1) picks row 1. Removing the only row gives -1, which leaves no
    // current cell, and a further removal then returns early.
    table.setCurrentCell(std::min(row, table.rowCount() - 1), 0);
    table.setFocus(Qt::OtherFocusReason);
}

// Without a table the message concerns the file, and the cursor stays where it was. With one, the
// cursor goes to the cell at fault, ready to be corrected.
void WishesDialog::sayFault(const QString& text, QTableWidget* table, int row, int column) {
    fault.setText(text);
    fault.show();
    if (table != nullptr) {
        table->setCurrentCell(row, column);
        table->setFocus(Qt::OtherFocusReason);
    }
}

void WishesDialog::save() {
    std::vector<AvoidRow> avoid;
    for (int row = 0; row < avoidTable.rowCount(); ++row) {
        avoid.push_back({cellText(avoidTable, row, kAvoidNameColumn),
                         cellText(avoidTable, row, kAvoidStartNrsColumn),
                         cellText(avoidTable, row, kAvoidUntilColumn)});
    }
    std::vector<TableRow> tables;
    for (int row = 0; row < tablesTable.rowCount(); ++row) {
        tables.push_back({cellText(tablesTable, row, kTableStartNrColumn),
                          cellText(tablesTable, row, kTableNrColumn)});
    }
    auto checked = wishesFromRows(avoid, tables, edit_.startNrs);
    // The result holds either the first-hand wishes or a fault, so the std::get below is sound
    // only because this branch returns.
    if (const auto* wrong = std::get_if<RowFault>(&checked)) {
        sayFault(wrong->text, wrong->rows == RowFault::Rows::Avoid ? &avoidTable : &tablesTable,
                 wrong->row, wrong->column);
        return;
    }
    auto& typed = std::get<seeding::TournamentWishes>(checked);
    // The rows carry neither the reference nor the name. Both are copied before the comparison, or
    // unchanged lists would look different and be written needlessly.
    typed.tournamentRef = edit_.wishes.tournamentRef;
    typed.tournamentName = edit_.wishes.tournamentName;
    if (typed == edit_.wishes) {
        accept(); // nothing to write: a damaged file stays as it is
        return;
    }
    const QString shownPath = QDir::toNativeSeparators(edit_.path);
    // No file reads as no bytes, so a file that appeared or vanished since the dialog was opened
    // counts as changed too. The question is asked only then.
    if (wishesFileBytes(edit_.path) != edit_.original &&
        !confirm_(wishesFileChangedQuestion(shownPath))) {
        sayFault(QString::fromUtf8(kNothingWrittenLine));
        return;
    }
    try {
        seeding::writeWishes(edit_.path, typed);
    } catch (const seeding::WishesFileError& error) {
        sayFault(QString::fromStdString(error.what()));
        return;
    }
    edit_.wishes = std::move(typed);
    // Set before accept, because the round window's handler for finished asks written() and would
    // otherwise say that nothing changed.
    written_ = true;
    emit changed();
    accept();
}

} // namespace zestawak::round_window
