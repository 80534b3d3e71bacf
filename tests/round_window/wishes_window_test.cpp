// The round window's avoid lists and fixed tables: the rows the referee types checked against the
// tournament, the dialog that edits the tournament's file (a damaged one never replaced unasked),
// the previews made again after a change.
#include "report/pairing_layout.h"
#include "round_window/wishes_dialog.h"
#include "round_window/wishes_rows.h"
#include "round_window_fixture.h"
#include "seeding/tournament_wishes.h"
#include "tournaments.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zestawak;
using test::RoundWindowBench;

namespace {

// The object name under which bench.find reaches a system's preview table. fromUtf8 reads up to
// the terminating zero, so the name systemName gives has to be null-terminated.
QString tableName(engine::PairingSystem system) {
    return QStringLiteral("table_") + QString::fromUtf8(engine::systemName(system).data());
}

// The start numbers of the players at a preview's row: "nr 3 …" in its player columns.
std::set<int> startNumbersAt(const QTableWidget& table, int row) {
    // A set, so the order of the two players on a row is lost: "nr 3" beside "nr 5" and "nr 5"
    // beside "nr 3" both give {3, 5}. Comparisons built on it see who meets whom, not who has
    // which side.
    std::set<int> numbers;
    // Anchored at the start of the cell, so a number mentioned later in a remark is not taken for
    // a player.
    static const QRegularExpression startNr(QStringLiteral("^nr (\\d+)"));
    for (int column = 0; column < table.columnCount(); ++column) {
        // item() is null for a cell never filled, so each cell of the row must hold an item, even
        // an empty one.
        const QRegularExpressionMatch found = startNr.match(table.item(row, column)->text());
        if (found.hasMatch()) {
            numbers.insert(found.captured(1).toInt());
        }
    }
    return numbers;
}

// Built with the same functions that name the wishes' file in the seeding code; the database's
// name is part of it, which is why a connection is opened just to ask for it.
QString wishesPath(const RoundWindowBench& bench) {
    return seeding::wishesFilePath(seeding::wishesFolder(), bench.db.connect().databaseName(),
                                   test::kTournament);
}

// Presses the button and waits before looking, because the dialog is there only once the window's
// work has ended. The helper returns a reference, so QVERIFY, which leaves a function with a bare
// return, cannot be used; qFatal ends the whole run instead.
round_window::WishesDialog& openDialog(RoundWindowBench& bench) {
    QTest::mouseClick(&bench.find<QPushButton>("wishes"), Qt::LeftButton);
    bench.waitIdle();
    auto* dialog = bench.window->findChild<round_window::WishesDialog*>();
    if (dialog == nullptr || !dialog->isVisible()) {
        qFatal("the dialog did not open");
    }
    return *dialog;
}

// Takes the last row for the new one, so the add button must append and must fill the row with
// items. Cells beyond those given stay as the button made them: {"3 77"} sets the numbers only.
// The text is set on the items directly, with no editor opened; theDialogByKeyboard covers real
// typing.
void typeRow(QTableWidget& table, QPushButton& add, const QStringList& cells) {
    QTest::mouseClick(&add, Qt::LeftButton);
    const int row = table.rowCount() - 1;
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        table.item(row, column)->setText(cells[column]);
    }
}

// Puts a list into the file behind the window's back, so a test has to call readAgain before the
// previews can follow it. The list has no last round, as when the dialog's round cell is left
// empty.
void writeAvoidList(const RoundWindowBench& bench, std::vector<std::int32_t> startNrs) {
    seeding::TournamentWishes wishes;
    wishes.tournamentRef = test::kTournament;
    wishes.avoid = {{"Rodzina", std::move(startNrs), std::nullopt}};
    seeding::writeWishes(wishesPath(bench), wishes);
}

// The rows keep their order while the players within a row do not, so two results are equal only
// when the same pairs sit at the same tables.
std::vector<std::set<int>> pairsOf(const QTableWidget& table) {
    std::vector<std::set<int>> pairs;
    for (int row = 0; row < table.rowCount(); ++row) {
        pairs.push_back(startNumbersAt(table, row));
    }
    return pairs;
}

// The cells of the comparison's row (a system's column each, no best marker); empty: no such row.
QStringList comparisonRow(const RoundWindowBench& bench, const QString& label) {
    // The tests rely on the order of the tabs: 0 is the round as stored, 1 the comparison, 2 the
    // Swiss system's preview.
    const auto& page = *bench.find<QTabWidget>("tabs").widget(1);
    const auto& table = *page.findChild<QTableWidget*>();
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0)->text() == label) {
            QStringList cells;
            for (int column = 1; column < table.columnCount(); ++column) {
                // text() returns a copy, so taking the marker off changes nothing in the table
                // itself.
                cells << table.item(row, column)->text().remove(QStringLiteral(" *"));
            }
            return cells;
        }
    }
    return {};
}

// Waits for the reading to end, so that the checks after it do not look at the tables of the
// reading before.
void readAgain(RoundWindowBench& bench) {
    QTest::mouseClick(&bench.find<QPushButton>("refresh"), Qt::LeftButton);
    bench.waitIdle();
}

// Does not wait, since some callers expect the dialog to refuse and stay open. A caller that
// expects a file written and the previews made again calls bench.waitIdle() itself.
void pressSave(round_window::WishesDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>("saveWishes"), Qt::LeftButton);
}

} // namespace

// Drives the real window against a test database and checks its effects in the wishes' file, the
// preview tables and the status text. The tests share one configuration folder, so a file one of
// them leaves can be met by the next: each that depends on the tournament's file first removes or
// overwrites it. Questions the window asks are answered through bench.answer and collected in
// bench.questions.
class WishesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsAreCheckedAgainstTheTournament_data();
    void rowsAreCheckedAgainstTheTournament();
    void theDialogWritesTheListAndThePreviewsHonourIt();
    void anUnknownStartNumberIsNamedAndNothingWritten();
    void aDamagedFileIsReplacedOnlyWhenTheRefereeSaysSo();
    void aFileChangedMeanwhileIsReplacedOnlyWhenTheRefereeSaysSo();
    void theDialogByKeyboard();
    void listsThatBlockOfferPairingWithoutThemAndTheWriteFollows();
    void theFileOfAVanishedTournamentIsSaidOnce();

private:
    // Lives as long as the test object, so the folder outlasts every bench and is deleted after
    // the last test.
    QTemporaryDir config_;
};

void WishesWindowTest::initTestCase() {
    // A folder that could not be made has an empty path, and an empty XDG_CONFIG_HOME counts as
    // unset, which by convention means the user's own configuration. Failing here keeps the tests,
    // which remove and overwrite files, from running at all.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

void WishesWindowTest::rowsAreCheckedAgainstTheTournament_data() {
    // Avoid rows as "numbers|name|until", table rows as "startNr|table".
    QTest::addColumn<QStringList>("avoid");
    // The cells stand in the order of the dialog's columns, so faultColumn can be read off the
    // row: 0 is the numbers, 1 the name, 2 the last round.
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("file");  // the wishes as the file would hold them, when right
    QTest::addColumn<QString>("fault"); // else a part of what is said
    QTest::addColumn<int>("faultRow");
    QTest::addColumn<int>("faultColumn");
    // Commas and spaces both part the numbers, and the name loses its surplus spaces. Two players
    // may ask for the same table, here table 1, as opponents would; the order of the rows is kept.
    QTest::newRow("lists and tables")
        << QStringList{"3, 7|  Klub   Łódź |4", "1 2 5||"} << QStringList{"5|1", "2|1"}
        << "avoid 3 7 until 4 name Klub Łódź\navoid 1 2 5\n"
           "table 5 1\ntable 2 1\n"
        << "" << 0 << 0;
    // A row with nothing in any cell is no fault in either table. The semicolon parts numbers too.
    QTest::newRow("blank rows dropped")
        << QStringList{"||", "4;6||"} << QStringList{"|"} << "avoid 4 6\n"
        << "" << 0 << 0;
    QTest::newRow("not a number") << QStringList{"3 x7||"} << QStringList{} << ""
                                  << "„x7” nie jest numerem startowym" << 0 << 0;
    QTest::newRow("zero") << QStringList{"0 3||"} << QStringList{} << ""
                          << "„0” nie jest numerem startowym" << 0 << 0;
    // The first row is right, so the fault is in row 1 counted from 0. The known numbers are 1 to
    // 7.
    QTest::newRow("unknown, named") << QStringList{"1 2||", "3 99||"} << QStringList{} << ""
                                    << "numerze startowym 99" << 1 << 0;
    QTest::newRow("twice on a list") << QStringList{"3 3||"} << QStringList{} << ""
                                     << "Numer 3 jest na tej liście dwa razy" << 0 << 0;
    QTest::newRow("one player") << QStringList{"3|Klub|"} << QStringList{} << ""
                                << "co najmniej dwóch" << 0 << 0;
    // The only avoid row whose fault lies outside the numbers, so it shows that the column of the
    // round, 2, is reported.
    QTest::newRow("round not a number") << QStringList{"3 4||pierwsza"} << QStringList{} << ""
                                        << "„pierwsza” nie jest numerem rundy" << 0 << 2;
    QTest::newRow("table of an unknown player") << QStringList{} << QStringList{"8|1"} << ""
                                                << "numerze startowym 8" << 0 << 0;
    QTest::newRow("table not a number") << QStringList{} << QStringList{"3|"} << ""
                                        << "nie jest numerem stołu" << 0 << 1;
    // The later row is the one at fault, index 2 counted from 0, while the message names the
    // earlier one as the referee counts, from 1.
    QTest::newRow("one player, two tables")
        << QStringList{} << QStringList{"3|1", "4|2", "3|2"} << ""
        << "Gracz nr 3 ma już stały stół w wierszu 1" << 2 << 0;
}

// Each data row ends in one of two ways: a fault with its text and place, or wishes that are
// formatted as a file and then turned into rows and back. Each way also checks that the data row
// expected it.
void WishesWindowTest::rowsAreCheckedAgainstTheTournament() {
    QFETCH(QStringList, avoid);
    QFETCH(QStringList, tables);
    QFETCH(QString, file);
    QFETCH(QString, fault);
    QFETCH(int, faultRow);
    QFETCH(int, faultColumn);
    std::vector<round_window::AvoidRow> avoidRows;
    for (const QString& row : avoid) {
        const QStringList cells = row.split(QLatin1Char('|'));
        // AvoidRow begins with the name and the data with the numbers, hence the swapped indexes:
        // "3, 7|Klub|4" becomes {"Klub", "3, 7", "4"}. split keeps empty parts, so "4;6||" still
        // gives three cells.
        avoidRows.push_back({cells[1], cells[0], cells[2]});
    }
    std::vector<round_window::TableRow> tableRows;
    for (const QString& row : tables) {
        const QStringList cells = row.split(QLatin1Char('|'));
        tableRows.push_back({cells[0], cells[1]});
    }
    const auto checked = round_window::wishesFromRows(avoidRows, tableRows, {1, 2, 3, 4, 5, 6, 7});
    if (const auto* wrong = std::get_if<round_window::RowFault>(&checked)) {
        // Every text contains the empty string, so without the first condition a row meant to be
        // right would pass with a fault, as long as the place was 0 and 0.
        QVERIFY2(!fault.isEmpty() && wrong->text.contains(fault), qPrintable(wrong->text));
        QCOMPARE(wrong->row, faultRow);
        QCOMPARE(wrong->column, faultColumn);
        return;
    }
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    seeding::TournamentWishes wishes = std::get<seeding::TournamentWishes>(checked);
    // The rows say nothing of the tournament, so the reference is filled in before formatting.
    wishes.tournamentRef = 1;
    const QString written = QString::fromUtf8(seeding::formatWishes(wishes));
    // Leaves out the first two lines and compares the rest, with the line break at its end: the
    // expected text holds only the avoid and table lines.
    QCOMPARE(written.section(QLatin1Char('\n'), 2), file);
    // What the dialog shows of the wishes gives them back.
    QCOMPARE(
        std::get<seeding::TournamentWishes>(
            round_window::wishesFromRows(round_window::avoidRowsOf(wishes),
                                         round_window::tableRowsOf(wishes), {1, 2, 3, 4, 5, 6, 7}))
            .avoid,
        wishes.avoid);
}

void WishesWindowTest::theDialogWritesTheListAndThePreviewsHonourIt() {
    RoundWindowBench bench(test::addTournament);
    QFile::remove(wishesPath(bench));
    // Kept across the readings that follow, so the window must refill this same table and not put
    // a new one in its place.
    auto& swiss = bench.find<QTableWidget>(tableName(engine::PairingSystem::Swiss));
    bench.find<QTabWidget>("tabs").setCurrentIndex(2);
    // The pair the system makes by itself at the first table. Forbidding just this one proves that
    // the list has an effect, as any other list might be honoured by chance.
    const std::set<int> firstPair = startNumbersAt(swiss, 0);
    // A row with a single player would give a list of one number, which the dialog refuses.
    QCOMPARE(firstPair.size(), 2U);
    QStringList numbers;
    for (const int startNr : firstPair) {
        numbers << QString::number(startNr);
    }
    round_window::WishesDialog& dialog = openDialog(bench);
    auto& avoid = *dialog.findChild<QTableWidget*>("avoidTable");
    QCOMPARE(avoid.rowCount(), 0);
    typeRow(avoid, *dialog.findChild<QPushButton*>("addAvoid"),
            {numbers.join(QLatin1Char(' ')), QStringLiteral("Klub Łódź"), QString()});
    typeRow(*dialog.findChild<QTableWidget*>("tablesTable"),
            *dialog.findChild<QPushButton*>("addTable"),
            {QStringLiteral("1"), QStringLiteral("2")});
    pressSave(dialog);
    bench.waitIdle();
    QVERIFY(!dialog.isVisible());
    // Read with the seeding code and not from the dialog, so this checks what reached the disk.
    const seeding::TournamentWishes read =
        seeding::readWishes(wishesPath(bench), test::kTournament);
    QCOMPARE(read.avoid.size(), 1U);
    QCOMPARE(read.avoid.front().name, std::string("Klub Łódź"));
    QCOMPARE(read.tables, (std::vector<seeding::TableWish>{{1, 2}}));
    // The previews were made again: the Swiss system keeps the two apart, and the window says
    // that the lists are in force.
    for (int row = 0; row < swiss.rowCount(); ++row) {
        // Sets are compared, so the two meeting with sides exchanged would fail as well.
        QVERIFY(startNumbersAt(swiss, row) != firstPair);
    }
    QVERIFY2(bench.find<QPlainTextEdit>("status").toPlainText().contains("Listy unikania"),
             qPrintable(bench.find<QPlainTextEdit>("status").toPlainText()));
    // Opened again, the dialog shows what the file holds; removing every row removes the file.
    round_window::WishesDialog& again = openDialog(bench);
    auto& shown = *again.findChild<QTableWidget*>("avoidTable");
    QCOMPARE(shown.rowCount(), 1);
    QCOMPARE(shown.item(0, 1)->text(), QStringLiteral("Klub Łódź"));
    // The button needs to know which row is meant; making a cell of it current is the choice a
    // click would make.
    shown.setCurrentCell(0, 0);
    QTest::mouseClick(again.findChild<QPushButton*>("removeAvoid"), Qt::LeftButton);
    auto& fixed = *again.findChild<QTableWidget*>("tablesTable");
    fixed.setCurrentCell(0, 0);
    QTest::mouseClick(again.findChild<QPushButton*>("removeTable"), Qt::LeftButton);
    pressSave(again);
    bench.waitIdle();
    QVERIFY(!QFile::exists(wishesPath(bench)));
    // With the file gone the first pair is back, so it was the list that had parted them.
    QCOMPARE(startNumbersAt(swiss, 0), firstPair);
}

void WishesWindowTest::anUnknownStartNumberIsNamedAndNothingWritten() {
    RoundWindowBench bench(test::addTournament);
    QFile::remove(wishesPath(bench));
    round_window::WishesDialog& dialog = openDialog(bench);
    // Two numbers, so that the rule of at least two players is met and the unknown 77 is the only
    // fault.
    typeRow(*dialog.findChild<QTableWidget*>("avoidTable"),
            *dialog.findChild<QPushButton*>("addAvoid"), {QStringLiteral("3 77")});
    pressSave(dialog);
    // Checked with no wait: the refusal has to come at once and leave the dialog open with what
    // was typed.
    QVERIFY(dialog.isVisible());
    const auto& fault = *dialog.findChild<QLabel*>("fault");
    QVERIFY2(fault.isVisible() && fault.text().contains(QStringLiteral("77")),
             qPrintable(fault.text()));
    QVERIFY(!QFile::exists(wishesPath(bench)));
    dialog.reject();
    QVERIFY(!QFile::exists(wishesPath(bench)));
}

void WishesWindowTest::aDamagedFileIsReplacedOnlyWhenTheRefereeSaysSo() {
    RoundWindowBench bench(test::addTournament);
    const QString path = wishesPath(bench);
    // Opening a QFile does not create folders, and no earlier test need have made this one when
    // the test is run alone.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // The second line is a list of one number, and the question is expected to name that line.
    const QByteArray damaged = "tournament 7\navoid 3\n";
    {
        // The inner block closes the file, and so flushes it, before the window reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // Answered no: no dialog, the damage said with its line, the file as it was.
    bench.answer = [](const QString&) { return false; };
    // Pressed directly and not through openDialog, which ends the run when no dialog appears, the
    // very result wanted here.
    QTest::mouseClick(&bench.find<QPushButton>("wishes"), Qt::LeftButton);
    bench.waitIdle();
    auto* dialog = bench.window->findChild<round_window::WishesDialog*>();
    QVERIFY(dialog == nullptr || !dialog->isVisible());
    QVERIFY2(bench.questions.back().contains(QStringLiteral("wiersz 2")),
             qPrintable(bench.questions.back()));
    QCOMPARE(round_window::wishesFileBytes(path), std::optional<QByteArray>(damaged));
    // Answered yes: the dialog starts empty; closing it without a wish leaves the file too.
    bench.answer = [](const QString&) { return true; };
    round_window::WishesDialog& empty = openDialog(bench);
    QCOMPARE(empty.findChild<QTableWidget*>("avoidTable")->rowCount(), 0);
    // Saving no rows deletes a readable file, as theDialogWritesTheListAndThePreviewsHonourIt
    // shows, but a damaged one must stay byte for byte.
    pressSave(empty);
    QCOMPARE(round_window::wishesFileBytes(path), std::optional<QByteArray>(damaged));
    round_window::WishesDialog& fresh = openDialog(bench);
    typeRow(*fresh.findChild<QTableWidget*>("tablesTable"),
            *fresh.findChild<QPushButton*>("addTable"), {QStringLiteral("3"), QStringLiteral("1")});
    pressSave(fresh);
    bench.waitIdle();
    QCOMPARE(seeding::readWishes(path, test::kTournament).tables,
             (std::vector<seeding::TableWish>{{3, 1}}));
}

void WishesWindowTest::aFileChangedMeanwhileIsReplacedOnlyWhenTheRefereeSaysSo() {
    RoundWindowBench bench(test::addTournament);
    const QString path = wishesPath(bench);
    QFile::remove(path);
    // Opened while there is no file, so that is the state the later save has to compare with.
    round_window::WishesDialog& dialog = openDialog(bench);
    typeRow(*dialog.findChild<QTableWidget*>("tablesTable"),
            *dialog.findChild<QPushButton*>("addTable"),
            {QStringLiteral("3"), QStringLiteral("1")});
    seeding::TournamentWishes elsewhere;
    elsewhere.tournamentRef = test::kTournament;
    elsewhere.tables = {{4, 2}};
    // Written while the dialog is open, as another program would. Saving without a check would
    // lose the wish for player 4 at table 2.
    seeding::writeWishes(path, elsewhere);
    bench.answer = [](const QString&) { return false; };
    pressSave(dialog);
    // After a no the dialog keeps its row, so the second save below works without typing it again.
    QVERIFY(dialog.isVisible());
    QVERIFY(bench.questions.back().contains(QStringLiteral("zmienił się")));
    QCOMPARE(seeding::readWishes(path, test::kTournament), elsewhere);
    bench.answer = [](const QString&) { return true; };
    pressSave(dialog);
    bench.waitIdle();
    QCOMPARE(seeding::readWishes(path, test::kTournament).tables,
             (std::vector<seeding::TableWish>{{3, 1}}));
}

void WishesWindowTest::theDialogByKeyboard() {
    RoundWindowBench bench(test::addTournament);
    QFile::remove(wishesPath(bench));
    // Shortcuts and keyboard focus work only in an active window, so the test waits for it here
    // and again once the dialog is up.
    QVERIFY(QTest::qWaitForWindowActive(bench.window.get()));
    QTest::keyClick(bench.window.get(), Qt::Key_E, Qt::AltModifier);
    bench.waitIdle();
    auto* dialog = bench.window->findChild<round_window::WishesDialog*>();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Alt+G reaches the fixed tables: Insert adds a row, Delete removes it.
    QTest::keyClick(dialog, Qt::Key_G, Qt::AltModifier);
    auto& tables = *dialog->findChild<QTableWidget*>("tablesTable");
    QCOMPARE(QApplication::focusWidget(), &tables);
    QTest::keyClick(&tables, Qt::Key_Insert);
    QCOMPARE(tables.rowCount(), 1);
    // The digit opens an editor that takes the focus, so the following key goes to whatever widget
    // has the focus and not to the table.
    QTest::keyClick(&tables, Qt::Key_3); // an edit begun, then left with Escape
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Focus may return only after the editor's closing has gone through the event loop, hence the
    // retrying comparison.
    QTRY_COMPARE(QApplication::focusWidget(), &tables);
    // Escape also closes a dialog by default; here it must have ended the edit only.
    QVERIFY(dialog->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(tables.rowCount(), 0);
    // Alt+L reaches the lists, Insert adds one with the cursor in its numbers; typing fills it;
    // Enter ends the edit, and another Enter saves.
    QTest::keyClick(dialog, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog->findChild<QTableWidget*>("avoidTable"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    auto& avoid = *dialog->findChild<QTableWidget*>("avoidTable");
    QCOMPARE(avoid.rowCount(), 1);
    QTest::keyClick(&avoid, Qt::Key_2); // starts the edit of the cell
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 6"));
    // This Enter goes to the cell's editor and commits "2 6". Only the next one, sent after the
    // text has arrived in the cell, may save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(avoid.item(0, 0)->text(), QStringLiteral("2 6"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    bench.waitIdle();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(seeding::readWishes(wishesPath(bench), test::kTournament).avoid,
             (std::vector<seeding::AvoidWish>{{"", {2, 6}, std::nullopt}}));
}

void WishesWindowTest::listsThatBlockOfferPairingWithoutThemAndTheWriteFollows() {
    RoundWindowBench bench(test::addTournament);
    QFile::remove(wishesPath(bench));
    auto& tabs = bench.find<QTabWidget>("tabs");
    QWidget& swissPage = *tabs.widget(2);
    auto& swiss = bench.find<QTableWidget>(tableName(engine::PairingSystem::Swiss));
    // The bench exists before the file is removed, so its first reading could have taken in a list
    // left by an earlier test. Reading again makes the pairing below one without lists.
    readAgain(bench);
    const std::vector<std::set<int>> byTheRules = pairsOf(swiss);
    // Without lists the comparison has no row for them.
    QVERIFY(comparisonRow(bench, QStringLiteral("Pary z list unikania")).isEmpty());
    // A list the Swiss system can honour: no button.
    writeAvoidList(bench, {1, 2});
    readAgain(bench);
    QVERIFY(!swiss.isHidden());
    // The button must not exist at all, which is stricter than being hidden.
    QVERIFY(swissPage.findChild<QPushButton*>("withoutAvoid") == nullptr);
    // Everyone on one list: no pairing honours it, one exists without it.
    writeAvoidList(bench, {1, 2, 3, 4, 5, 6, 7});
    // No two players are left who may meet, so the system finds no pairing and its table gives way
    // to the explanation.
    readAgain(bench);
    tabs.setCurrentIndex(2);
    QVERIFY(swiss.isHidden());
    auto* without = swissPage.findChild<QPushButton*>("withoutAvoid");
    QVERIFY(without != nullptr && without->isVisible());
    // The explanation names the list and what to press.
    bool said = false;
    // The list's name and the button's caption must stand in the same visible label; found in two
    // separate labels they would not count.
    for (const QLabel* label : swissPage.findChildren<QLabel*>()) {
        said = said || (label->isVisible() && label->text().contains(QStringLiteral("Rodzina")) &&
                        label->text().contains(QStringLiteral("„Bez list unikania”")));
    }
    QVERIFY(said);
    QTest::mouseClick(without, Qt::LeftButton);
    bench.waitIdle();
    // That system again, without the list: the rules' pairing, its pairs marked.
    QCOMPARE(tabs.currentIndex(), 2);
    QVERIFY(!swiss.isHidden());
    // Without the list the result must equal the pairing read at the start, table by table, and
    // not merely be some pairing.
    QCOMPARE(pairsOf(swiss), byTheRules);
    // The last column holds the remarks. Everyone is on the list, so every pair is a marked one,
    // the first included.
    QVERIFY(swiss.item(0, swiss.columnCount() - 1)
                ->text()
                .contains(QStringLiteral("para z listy unikania: Rodzina")));
    QVERIFY(swissPage.findChild<QPushButton*>("withoutAvoid") == nullptr);
    // Printed, the tables carry the marks the screen shows.
    const std::optional<report::PairingLayout> shown = bench.window->shownLayout();
    QVERIFY(shown.has_value());
    const report::PrintedRound printed = report::printedRound(*shown);
    // The loop below would pass on an empty layout, so rows are required first.
    QVERIFY(!printed.rows.empty());
    for (const QStringList& row : printed.rows) {
        QVERIFY2(row.join(' ').contains(QStringLiteral("para z listy unikania: Rodzina")),
                 qPrintable(row.join(' ')));
    }
    // The comparison counts them beside the repeats, for the systems that pair.
    QCOMPARE(comparisonRow(bench, QStringLiteral("Pary z list unikania")),
             (QStringList{QStringLiteral("3: stół 1, stół 2, stół 3"), QString(), QString(),
                          QStringLiteral("3: stół 1, stół 2, stół 3")}));
    // The other systems honour the list still: the halves system cannot pair.
    QVERIFY(bench.find<QTableWidget>(tableName(engine::PairingSystem::Halves)).isHidden());
    // The write takes the same choice: the round as stored is the preview's.
    const std::string before = bench.db.snapshot();
    // Swiss is still the current tab, and its preview is the one made without the list. The test
    // sets no answer of its own, so the fixture's default has to let the write go on.
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    bench.waitIdle();
    QVERIFY(bench.questions.back().contains(QStringLiteral("Bez list unikania")));
    // A changed database rules out that the comparison below passes on a round stored earlier.
    QVERIFY(bench.db.snapshot() != before);
    tabs.setCurrentIndex(0);
    QCOMPARE(pairsOf(bench.find<QTableWidget>("storedTable")), byTheRules);
}

void WishesWindowTest::theFileOfAVanishedTournamentIsSaidOnce() {
    RoundWindowBench bench(test::addTournament);
    seeding::TournamentWishes vanished;
    // A tournament the bench's database does not hold, while the path below uses that database's
    // own name, so the window can tell that the file belongs to it.
    vanished.tournamentRef = 99;
    vanished.tables = {{1, 1}};
    const QString path = seeding::wishesFilePath(
        seeding::wishesFolder(), bench.db.connect().databaseName(), vanished.tournamentRef);
    // Written after the bench is built, so the reading that readAgain starts is the first to be
    // checked for it.
    seeding::writeWishes(path, vanished);
    const auto& status = bench.find<QPlainTextEdit>("status");
    readAgain(bench);
    QVERIFY2(status.toPlainText().contains(QStringLiteral("nie ma już w bazie danych")),
             qPrintable(status.toPlainText()));
    // The window removes the file when it reports it, and that is what keeps the next reading
    // silent.
    QVERIFY(!QFile::exists(path));
    readAgain(bench);
    QVERIFY2(!status.toPlainText().contains(QStringLiteral("nie ma już w bazie danych")),
             qPrintable(status.toPlainText()));
}

// Makes a main with a QApplication, which the widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WishesWindowTest)
#include "wishes_window_test.moc"
