// The round window's print and files, on demos scripts/make-demo.sh made: the pages Qt's own PDF
// output gets, the files equal to what the command line writes, and the saves that must not
// happen silently.
#include "process_runner.h"
#include "round_window/round_printout.h"
#include "round_window/round_saving.h"
#include "round_window/round_window.h"
#include "round_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zestawak;

namespace {

// The round window on a demo, set up as the program sets itself up.
struct DemoWindow {
    // The folder is the first member and the others have initializers of their own, so all are
    // ready when the body opens the window. The callback reads `answer` when it is asked, which
    // lets a test change its mind between two saves.
    explicit DemoWindow(const QString& demo) : folder(test::printDemo(demo)) {
        test::openOnDemo(window, folder, state.path(), [this](const QString& question) {
            questions << question;
            return answer;
        });
    }
    // 0: the round as stored; 1: the systems compared; 2 + the system otherwise.
    void showTab(int tab) const { window->findChild<QTabWidget*>("tabs")->setCurrentIndex(tab); }
    QString status() const { return window->findChild<QPlainTextEdit*>("status")->toPlainText(); }

    // The command line on the same demo.
    std::string cli(std::vector<std::string> arguments) const {
        const test::ProcessResult result =
            test::runProcess({.program = ZESTAWAK_CLI, .arguments = std::move(arguments)});
        // A failed command is only logged here, with its error output; the caller has to check
        // that what came back is not empty.
        if (result.exitCode != 0) {
            qWarning("%s\n%s", result.summary.c_str(), result.err.c_str());
        }
        return result.out;
    }

    QString folder;
    test::TempDirectory state{"zestawak-print-state"};
    test::TempDirectory files{"zestawak-print-files"};
    QStringList questions;
    bool answer = true;
    // Last on purpose: members are destroyed in reverse order, so the window goes before the
    // folders, the questions and the answer it may still use.
    std::unique_ptr<round_window::RoundWindow> window;
};

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// or as zero pages.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF as its page objects count them.
int pdfPages(const QString& path) {
    // Matches "/Type /Page" with or without the space. The lookahead refuses a following letter,
    // so "/Type /Pages", the node that groups the pages, is not counted as one.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    // Latin-1 turns each byte into one character, so the binary streams in the PDF cannot upset
    // the decoding.
    const QString text = QString::fromLatin1(contentsOf(path));
    int count = 0;
    for (auto found = page.globalMatch(text); found.hasNext(); found.next()) {
        ++count;
    }
    return count;
}

// The minute the head says it was printed in, which two runs need not share.
std::string withoutPrintTime(std::string text) {
    // The pattern covers the word and the time after it, so a text without that phrase passes
    // through unchanged.
    static const QRegularExpression when(
        QStringLiteral("wydrukowano \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d"));
    return QString::fromStdString(text)
        .replace(when, QStringLiteral("wydrukowano …"))
        .toStdString();
}

// Painted through QPrinter's own PDF output, as a print goes.
int printedPages(const report::PrintedRound& round, const QString& path) {
    // The page layout is set before painting starts, since it decides where the pages break. The
    // printer is destroyed on return, so the file is finished by the time a caller counts its
    // pages.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(round_window::defaultPageLayout());
    return round_window::paintRound(round, printer);
}

} // namespace

// Most of the work goes through saveShown, which the tests call with a path, without the file
// dialog. Its result is then held against a second source: Qt's own print, the command line's
// output, or the bytes left on disk.
class RoundPrintTest : public QObject {
    Q_OBJECT

private slots:
    void pagesOnA4_data();
    void pagesOnA4();
    void savedFilesAreWhatTheCommandLineWrites_data();
    void savedFilesAreWhatTheCommandLineWrites();
    void anExistingFileIsReplacedOnlyAfterAsking();
    void aPathThatCannotBeWrittenIsSaidInPolish_data();
    void aPathThatCannotBeWrittenIsSaidInPolish();
    void thePrintPreviewOpensFromTheKeyboard();
    void theSaveDialogOffersANameWithoutPolishLetters_data();
    void theSaveDialogOffersANameWithoutPolishLetters();
};

void RoundPrintTest::theSaveDialogOffersANameWithoutPolishLetters_data() {
    QTest::addColumn<std::optional<std::int32_t>>("round");
    QTest::addColumn<std::optional<engine::PairingSystem>>("system");
    QTest::addColumn<QString>("name");
    // The optionals are spelled out because Qt Test requires a cell's type to be exactly its
    // column's; a plain 5 would be refused.
    QTest::newRow("halves") << std::optional<std::int32_t>(5)
                            << std::optional(engine::PairingSystem::Halves)
                            << "runda-5-polowkowy.html";
    QTest::newRow("danish") << std::optional<std::int32_t>(12)
                            << std::optional(engine::PairingSystem::Danish)
                            << "runda-12-dunczyk.html";
    // Without a system the name ends after the round number, and without a round, as in the next
    // row, only "runda" is left.
    QTest::newRow("as stored") << std::optional<std::int32_t>(3)
                               << std::optional<engine::PairingSystem>() << "runda-3.html";
    QTest::newRow("no round") << std::optional<std::int32_t>()
                              << std::optional<engine::PairingSystem>() << "runda.html";
}

void RoundPrintTest::theSaveDialogOffersANameWithoutPolishLetters() {
    QFETCH(std::optional<std::int32_t>, round);
    QFETCH(std::optional<engine::PairingSystem>, system);
    QFETCH(QString, name);
    // Only the round and the system are filled in, so the suggested name must depend on nothing
    // else in the layout.
    report::PairingLayout layout;
    layout.head.roundNumber = round;
    layout.head.system = system;
    QCOMPARE(round_window::suggestedFileName(layout), name);
}

void RoundPrintTest::pagesOnA4_data() {
    QTest::addColumn<QString>("demo");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("tablePages"); // at most, the round without "Gdzie kto gra"
    QTest::addColumn<int>("allPages");   // at most
    // The demo's name is its number of players: 23 make 11 tables and a bye, 101 make 50 and a
    // bye. Tabs 2 and 3 are the Swiss and Halves previews.
    QTest::newRow("11 tables and the bye, as stored") << "23" << 0 << 1 << 2;
    QTest::newRow("11 tables and the bye, a preview") << "23" << 3 << 1 << 2;
    QTest::newRow("12 tables, as stored") << "24" << 0 << 1 << 2;
    QTest::newRow("50 tables, as stored") << "100" << 0 << 2 << 3;
    QTest::newRow("50 tables and the bye, as stored") << "101" << 0 << 2 << 3;
    QTest::newRow("50 tables and the bye, a preview") << "101" << 2 << 2 << 3;
}

void RoundPrintTest::pagesOnA4() {
    QFETCH(QString, demo);
    QFETCH(int, tab);
    QFETCH(int, tablePages);
    QFETCH(int, allPages);
    DemoWindow bench(demo);
    bench.showTab(tab);
    const std::optional<report::PairingLayout> layout = bench.window->shownLayout();
    QVERIFY(layout);
    // A copy that can be changed: its list of places is emptied further down for the second print.
    report::PrintedRound round = report::printedRound(*layout);
    const QString folder = QString::fromStdString(bench.files.path().string());

    const QString whole = folder + QStringLiteral("/whole.pdf");
    const int pages = printedPages(round, whole);
    // Two separate counts must agree, the one painting returns and the page objects in the
    // finished file.
    QCOMPARE(pdfPages(whole), pages);
    QVERIFY2(pages <= allPages, qPrintable(QString::number(pages)));

    // The file the window saves has the print's pages.
    const QString saved = folder + QStringLiteral("/saved.pdf");
    QVERIFY2(bench.window->saveShown(saved), qPrintable(bench.status()));
    QCOMPARE(pdfPages(saved), pages);

    // Without the places the "Gdzie kto gra" part is gone and only the round itself is printed.
    // This has to come after the whole print, which needs them.
    round.places.clear();
    const QString tables = folder + QStringLiteral("/tables.pdf");
    const int roundPages = printedPages(round, tables);
    QCOMPARE(pdfPages(tables), roundPages);
    // The limit is an upper bound: a layout that fits on fewer pages still passes.
    QVERIFY2(roundPages <= tablePages, qPrintable(QString::number(roundPages)));
    qInfo("%lld tables and %lld byes: the round on %d page(s), with \"Gdzie kto gra\" %d",
          static_cast<long long>(round.rows.size()), static_cast<long long>(round.byes.size()),
          roundPages, pages);

    if (const QString shots = qEnvironmentVariable("ZESTAWAK_SCREENSHOTS"); !shots.isEmpty()) {
        // QFile::copy does not overwrite, so a picture left from an earlier run has to go first.
        QFile::remove(shots + QStringLiteral("/print-%1-%2.pdf").arg(demo).arg(tab));
        QFile::copy(saved, shots + QStringLiteral("/print-%1-%2.pdf").arg(demo).arg(tab));
    }
}

void RoundPrintTest::savedFilesAreWhatTheCommandLineWrites_data() {
    QTest::addColumn<QString>("demo");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("command");
    // A row's tab and command must describe the same pairing: tab 0 goes with show, tab 3 with the
    // Halves dry run and tab 5 with the Danish one.
    const QStringList show{"show"};
    const QStringList halves{"seed", "--dry-run", "--system", "halves"};
    const QStringList danish{"seed", "--dry-run", "--system", "danish"};
    for (const QString format : {"html", "csv"}) {
        QTest::addRow("demo, as stored, %s", qPrintable(format)) << "23" << 0 << format << show;
        QTest::addRow("demo, Halves, %s", qPrintable(format)) << "23" << 3 << format << halves;
        QTest::addRow("101 players, as stored, %s", qPrintable(format))
            << "101" << 0 << format << show;
        QTest::addRow("101 players, Danish, %s", qPrintable(format))
            << "101" << 5 << format << danish;
    }
}

void RoundPrintTest::savedFilesAreWhatTheCommandLineWrites() {
    QFETCH(QString, demo);
    QFETCH(int, tab);
    QFETCH(QString, format);
    QFETCH(QStringList, command);
    DemoWindow bench(demo);
    bench.showTab(tab);
    // The suffix alone tells saveShown which format to write, so the same word serves the path and
    // the command's --format.
    const QString path =
        QString::fromStdString(bench.files.path().string()) + QStringLiteral("/round.") + format;
    QVERIFY2(bench.window->saveShown(path), qPrintable(bench.status()));
    std::vector<std::string> arguments;
    for (const QString& word : command) {
        arguments.push_back(word.toStdString());
    }
    arguments.insert(arguments.end(), {"--format", format.toStdString()});
    const std::string expected = bench.cli(arguments);
    // An unreadable file also reads as empty, so without this check two failures could pass as two
    // equal files.
    QVERIFY(!expected.empty());
    // Only the minute of printing is masked; all the rest must agree character for character.
    QCOMPARE(withoutPrintTime(contentsOf(path).toStdString()), withoutPrintTime(expected));
}

void RoundPrintTest::anExistingFileIsReplacedOnlyAfterAsking() {
    DemoWindow bench("23");
    const QString path =
        QString::fromStdString(bench.files.path().string()) + QStringLiteral("/runda.csv");
    {
        // The inner block closes the file, so the notes are on disk before the window looks at the
        // path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the referee's own notes");
    }
    bench.answer = false;
    // A refusal counts as not saved: the call returns false, and the checks below want the old
    // contents intact and the status to say that nothing was written.
    QVERIFY(!bench.window->saveShown(path));
    QCOMPARE(bench.questions, QStringList{QStringLiteral("Plik %1 już istnieje. Zastąpić go?")
                                              .arg(QDir::toNativeSeparators(path))});
    QCOMPARE(contentsOf(path), QByteArray("the referee's own notes"));
    QVERIFY2(bench.status().startsWith("Nic nie zapisano"), qPrintable(bench.status()));

    bench.answer = true;
    QVERIFY(bench.window->saveShown(path));
    // The earlier yes or no is not remembered: the second save of the same path asks again, which
    // makes two questions.
    QCOMPARE(bench.questions.size(), 2);
    // The UTF-8 byte order mark at the start shows that the new CSV took the place of the notes,
    // which began with plain text.
    QVERIFY(contentsOf(path).startsWith("\xEF\xBB\xBF"));
    QVERIFY2(bench.status().startsWith("Zapisano w pliku"), qPrintable(bench.status()));

    // A new file is saved without a question.
    QVERIFY(bench.window->saveShown(path + QStringLiteral(".pdf")));
    // The name is now runda.csv.pdf, which does not exist yet, so the count stays at two.
    QCOMPARE(bench.questions.size(), 2);
}

// Each row gives a path that must fail for its own reason, and the words of the status that tell
// this reason from the others.
void RoundPrintTest::aPathThatCannotBeWrittenIsSaidInPolish_data() {
    QTest::addColumn<QString>("name"); // in the bench's folder
    QTest::addColumn<QString>("said");
    QTest::newRow("no such folder") << "brak/runda.html"
                                    << "nie ma folderu";
    // The suffix is a valid one, so the refusal can come only from the folder already standing
    // there.
    QTest::newRow("a folder of that name") << "folder.pdf"
                                           << "to jest folder, nie plik";
    QTest::newRow("a file in place of the folder") << "plik/runda.csv"
                                                   << "nie jest folderem";
    QTest::newRow("an unknown suffix") << "runda.txt"
                                       << "nie kończy się na .html, .csv ani .pdf";
}

void RoundPrintTest::aPathThatCannotBeWrittenIsSaidInPolish() {
    QFETCH(QString, name);
    QFETCH(QString, said);
    DemoWindow bench("23");
    const QString folder = QString::fromStdString(bench.files.path().string());
    // The folder and the file are made for all the rows, though only the second and the third need
    // them.
    QVERIFY(QDir(folder).mkdir(QStringLiteral("folder.pdf")));
    {
        QFile file(folder + QStringLiteral("/plik"));
        // Opening for writing is enough to create the file; it stays empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString path = folder + QLatin1Char('/') + name;
    QVERIFY(!bench.window->saveShown(path));
    QVERIFY2(bench.status().contains(said), qPrintable(bench.status()));
    // The status must also name the path, written the way the system writes it.
    QVERIFY2(bench.status().contains(QDir::toNativeSeparators(path)), qPrintable(bench.status()));
    // No question may come before the refusal. The row with folder.pdf shows this best: something
    // of that name exists, yet the window must not offer to replace it.
    QVERIFY(bench.questions.isEmpty());
}

void RoundPrintTest::thePrintPreviewOpensFromTheKeyboard() {
    DemoWindow bench("101");
    bench.showTab(2);
    bench.window->activateWindow();
    // Alt and a letter reach a button only in the active window, so the key waits until the window
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(bench.window.get()));
    bool opened = false;
    // The preview is modal and may hold the test in its own event loop, so the look at it is
    // scheduled before the key is pressed. If no preview is up after half a second, `opened` stays
    // false and the last check fails.
    QTimer::singleShot(500, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        opened = dialog != nullptr;
        if (dialog == nullptr) {
            return;
        }
        if (const QString shots = qEnvironmentVariable("ZESTAWAK_SCREENSHOTS"); !shots.isEmpty()) {
            dialog->grab().save(shots + QStringLiteral("/print-preview.png"));
        }
        // Closing the dialog ends its event loop and lets the test go on.
        dialog->reject();
    });
    // A disabled button ignores its mnemonic, so this is checked first and a failure points to the
    // button and not to the key.
    QVERIFY(bench.window->findChild<QPushButton*>("printPreview")->isEnabled());
    QTest::keyClick(bench.window.get(), Qt::Key_W, Qt::AltModifier);
    // A mnemonic clicks its button a moment later, as a mouse click would look.
    QTRY_VERIFY(opened);
}

QTEST_MAIN(RoundPrintTest)
#include "round_print_test.moc"
