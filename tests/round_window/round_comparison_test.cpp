// The round window's comparison of the systems and its question before a write, on the demo
// scripts/make-demo.sh makes, against a count of its own from what the command line exports.
#include "independent_figures.h"
#include "process_runner.h"
#include "round_window_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zestawak;

namespace {

// The order carries meaning: entry i is column i + 1 of the comparison and tab i + 2 of the
// window, so Duńczyk, entry 3, is column 4 and tab 5. The second name is what the command line
// takes after --system.
const std::vector<std::pair<QString, std::string>> kSystems{
    {"Szwajcar", "swiss"}, {"Połówkowy", "halves"}, {"Dubov", "dubov"}, {"Duńczyk", "danish"}};

// The round window on the demo, as the program sets itself up; every question recorded and
// answered no, so nothing is written to the shared demo.
struct DemoWindow {
    // `realBox`: the window asks in its own message box instead of recording the question.
    explicit DemoWindow(bool realBox = false) {
        // An empty Confirmation leaves the asking to the window. The recording one captures
        // `this`, so a DemoWindow must stay where it was built.
        test::openOnDemo(
            window, test::printDemo(QStringLiteral("23")), state.path(),
            realBox ? round_window::Confirmation{} : [this](const QString& question) {
                questions << question;
                return false;
            });
    }
    QTabWidget& tabs() const { return *window->findChild<QTabWidget*>("tabs"); }
    QTableWidget& comparison() const {
        return *window->findChild<QTableWidget*>("comparisonTable");
    }
    QString cell(int row, int column) const { return comparison().item(row, column)->text(); }

    // The command line's JSON on the same demo.
    QJsonDocument cli(std::vector<std::string> arguments) const {
        // The exit code is not looked at here: output that is not JSON parses to a null document,
        // whose object has no "pairing", and the comparison test stops on the empty array.
        const test::ProcessResult result =
            test::runProcess({.program = ZESTAWAK_CLI, .arguments = std::move(arguments)});
        return QJsonDocument::fromJson(QByteArray::fromStdString(result.out));
    }

    test::TempDirectory state{"zestawak-comparison-state"};
    QStringList questions;
    // Declared last, so the window is destroyed first, while the state folder and the list its
    // callback writes to still exist.
    std::unique_ptr<round_window::RoundWindow> window;
};

// Polish notation with at most six significant digits: 12.5 gives "12,5".
QString points(double value) {
    return QLocale(QLocale::Polish).toString(value, 'g', 6);
}

// Repeats at tables 3 and 7 give "2: stół 3, stół 7"; no repeats give a bare "0", without a colon.
QString repeatsCell(const test::CountedFigures& counted) {
    QStringList tables;
    for (const auto& repeat : counted.repeats) {
        tables << QStringLiteral("stół %1").arg(repeat.tableNr);
    }
    return tables.isEmpty() ? QStringLiteral("0")
                            : QStringLiteral("%1: %2").arg(tables.size()).arg(tables.join(", "));
}

// Takes off the mark of the best figure, a space and a star: "4 *" gives "4". Other texts come
// back unchanged.
QString unstarred(QString text) {
    return text.endsWith(QStringLiteral(" *")) ? text.chopped(2) : text;
}

} // namespace

// Each test opens a window of its own. Where figures or repeats are compared in full, the expected
// side is counted from the command line's export and dry run and not read from the window, so an
// error in the window's own counting cannot confirm itself.
class RoundComparisonTest : public QObject {
    Q_OBJECT

private slots:
    void theComparisonAgreesWithACountOfItsOwn();
    void choosingASystemOpensItsTab();
    void theQuestionNamesEveryRepeatOfTheShownPairing();
    void theRealBoxShowsTheWholeQuestion();
};

void RoundComparisonTest::theComparisonAgreesWithACountOfItsOwn() {
    DemoWindow demo;
    QCOMPARE(demo.tabs().tabText(0), QStringLiteral("&Runda w bazie"));
    QCOMPARE(demo.tabs().tabText(1), QStringLiteral("Porówna&nie"));
    // One export serves the four counts: a dry run stores nothing, so the tournament's data stay
    // the same between the calls.
    const QJsonObject exported = demo.cli({"export"}).object();
    QTableWidget& table = demo.comparison();
    QCOMPARE(table.columnCount(), 5);
    std::vector<test::CountedFigures> counted;
    // Column 0 holds the names of the figures, so the systems start at column 1 and kSystems is
    // read at column - 1.
    for (int column = 1; column <= 4; ++column) {
        const auto& [polish, english] = kSystems[static_cast<std::size_t>(column - 1)];
        QCOMPARE(table.horizontalHeaderItem(column)->text(), polish);
        const QJsonArray pairing = demo.cli({"seed", "--dry-run", "--json", "--system", english})
                                       .object()["pairing"]
                                       .toArray();
        // Without this an unsuccessful command would show up only later, as figures counted from
        // no tables at all.
        QVERIFY2(!pairing.isEmpty(), english.c_str());
        counted.push_back(test::countIndependently(exported, pairing));
        const test::CountedFigures& figures = counted.back();
        QCOMPARE(demo.cell(0, column), QStringLiteral("tak"));
        QVERIFY2(demo.cell(1, column).startsWith(QStringLiteral("nr ")),
                 qPrintable(demo.cell(1, column)));
        // The star is taken off in these rows because which system earns it can be told only after
        // all four are counted; expectBest checks it below.
        QCOMPARE(unstarred(demo.cell(2, column)), repeatsCell(figures));
        // Only the number before the first colon is compared, so the details after it are not
        // checked here. A cell without a colon is taken whole.
        QCOMPARE(unstarred(demo.cell(3, column)).section(':', 0, 0),
                 QString::number(figures.runs.size()));
        QCOMPARE(unstarred(demo.cell(4, column)), QString::number(figures.largestStartImbalance));
        QCOMPARE(unstarred(demo.cell(5, column)), points(figures.bigPointsSum));
        QCOMPARE(unstarred(demo.cell(6, column)), points(figures.largestBigPoints));
    }
    // The Danish system pairs down the standings: on the demo it repeats four pairs.
    QCOMPARE(counted[3].repeats.size(), std::size_t{4});
    // The best of each counted row starred, every system equal to it and no other.
    const auto expectBest = [&](int row, auto value) {
        // Lower is better in all five rows. The marks are compared by value and not by position,
        // so ties share the star: counts of 0, 0, 1 and 4 would need it in columns 1 and 2 and
        // forbid it in 3 and 4.
        const auto best = value(
            *std::min_element(counted.begin(), counted.end(),
                              [&](const auto& a, const auto& b) { return value(a) < value(b); }));
        for (int column = 1; column <= 4; ++column) {
            QCOMPARE(demo.cell(row, column).endsWith(QStringLiteral(" *")),
                     value(counted[static_cast<std::size_t>(column - 1)]) == best);
        }
    };
    // The row numbers here must stay in step with the rows read in the loop above.
    expectBest(2, [](const auto& f) { return f.repeats.size(); });
    expectBest(3, [](const auto& f) { return f.runs.size(); });
    expectBest(4, [](const auto& f) { return f.largestStartImbalance; });
    expectBest(5, [](const auto& f) { return f.bigPointsSum; });
    expectBest(6, [](const auto& f) { return f.largestBigPoints; });
    QCOMPARE(table.rowCount(), 7); // every system pairs: no row of reasons
}

// The table's signals are emitted directly, so this checks what the window does with them, not how
// Qt turns keys and clicks into them. A system's column c leads to tab c + 1.
void RoundComparisonTest::choosingASystemOpensItsTab() {
    DemoWindow demo;
    demo.tabs().setCurrentIndex(1);
    QTableWidget& table = demo.comparison();
    emit table.cellActivated(2, 4); // Enter on a cell of the Danish column
    QCOMPARE(demo.tabs().currentIndex(), 5);
    // Back to the comparison before the next signal, so that the tab found afterwards is that
    // signal's doing.
    demo.tabs().setCurrentIndex(1);
    emit table.horizontalHeader()->sectionClicked(1); // Szwajcar's heading
    QCOMPARE(demo.tabs().currentIndex(), 2);
    demo.tabs().setCurrentIndex(1);
    emit table.cellActivated(3, 0); // the figures' own column opens nothing
    QCOMPARE(demo.tabs().currentIndex(), 1);
}

// The expected sentence is put together from the command line's Danish pairing, so table numbers,
// earlier rounds and their order must all agree with what the window asks.
void RoundComparisonTest::theQuestionNamesEveryRepeatOfTheShownPairing() {
    DemoWindow demo;
    demo.tabs().setCurrentIndex(5); // Duńczyk
    const QJsonObject exported = demo.cli({"export"}).object();
    const test::CountedFigures counted = test::countIndependently(
        exported, demo.cli({"seed", "--dry-run", "--json", "--system", "danish"})
                      .object()["pairing"]
                      .toArray());
    QStringList repeats;
    // A pair at table 3 that met in round 1 gives "stół 3 (runda 1)"; several earlier rounds are
    // joined by commas inside the brackets.
    for (const auto& repeat : counted.repeats) {
        QStringList rounds;
        for (const int round : repeat.rounds) {
            rounds << QStringLiteral("runda %1").arg(round);
        }
        repeats << QStringLiteral("stół %1 (%2)").arg(repeat.tableNr).arg(rounds.join(", "));
    }
    // The count and its Polish plural are written out for four repeats, the number the comparison
    // test requires of the Danish system on this demo.
    const QString named = QStringLiteral("4 powtórki: ") + repeats.join(", ");
    // The tab's own line counts them.
    QStringList lines;
    // The line is looked for among all the window's labels, and a failure prints the whole list.
    for (const QLabel* label : demo.window->findChildren<QLabel*>()) {
        lines << label->text();
    }
    QVERIFY2(lines.contains(QStringLiteral("Podgląd: 12 stołów, 4 powtórki; nic nie zapisano.")),
             qPrintable(lines.join('\n')));
    // The recording callback answers at once, so the question and the status can be read as soon
    // as the click returns.
    QTest::mouseClick(demo.window->findChild<QPushButton*>("write"), Qt::LeftButton);
    QCOMPARE(demo.questions.size(), 1);
    QVERIFY2(demo.questions[0].startsWith(
                 QStringLiteral("Zapisać w bazie rozstawienie systemem Duńczyk?\n\nTurniej: ")),
             qPrintable(demo.questions[0]));
    // The list of repeats must start on the line right after the round, with nothing between them.
    QVERIFY2(demo.questions[0].contains(QStringLiteral("\nRunda: 5\n") + named),
             qPrintable(demo.questions[0]));
    QCOMPARE(demo.window->findChild<QPlainTextEdit*>("status")->toPlainText(),
             QStringLiteral("Nic nie zapisano."));
}

void RoundComparisonTest::theRealBoxShowsTheWholeQuestion() {
    DemoWindow demo(true);
    demo.tabs().setCurrentIndex(5); // Duńczyk, with its four repeats
    QString shown;
    bool answered = false;
    // The box is modal: read it, and answer "Nie", from inside its own event loop.
    QTimer::singleShot(0, [&] {
        // The window makes the box itself and the test has no pointer to it, so it is searched for
        // among the visible top-level widgets.
        const auto boxes = QApplication::topLevelWidgets();
        for (QWidget* widget : boxes) {
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box != nullptr && box->isVisible()) {
                shown = box->text();
                // The picture is taken only when the variable names a folder, and before the
                // click, which closes the box.
                if (const QString shots = qEnvironmentVariable("ZESTAWAK_SCREENSHOTS");
                    !shots.isEmpty()) {
                    box->grab().save(shots + QStringLiteral("/write-question.png"));
                }
                for (QAbstractButton* button : box->buttons()) {
                    // The accelerator mark is part of a button's text, so it has to be in the
                    // comparison too.
                    if (button->text() == QStringLiteral("&Nie")) {
                        button->click();
                        answered = true;
                    }
                }
            }
        }
    });
    // This call returns only after the box is closed, so the timer that answers it must already be
    // set.
    QTest::mouseClick(demo.window->findChild<QPushButton*>("write"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY2(shown.startsWith(QStringLiteral("Zapisać w bazie rozstawienie systemem Duńczyk?")),
             qPrintable(shown));
    // The comma and space after the first repeat show that the list goes on and was not cut to one
    // entry.
    QVERIFY2(shown.contains(QStringLiteral("\n4 powtórki: stół 3 (runda 1), ")), qPrintable(shown));
    // The same status as after a recorded refusal: "Nie" in the real box counts as a no.
    QCOMPARE(demo.window->findChild<QPlainTextEdit*>("status")->toPlainText(),
             QStringLiteral("Nic nie zapisano."));
}

QTEST_MAIN(RoundComparisonTest)
#include "round_comparison_test.moc"
