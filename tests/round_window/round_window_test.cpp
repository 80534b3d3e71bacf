// The round window against real embedded databases: what each action does to the database,
// the refusals of a write or an undo that would not be what was shown, the explanation of a
// round a system cannot pair, the keys, and a window that answers while a write waits.
#include "database/database_error.h"
#include "report/no_pairing_report.h"
#include "report/pairing_layout.h"
#include "round_window_fixture.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "store/messages.h"
#include "tournaments.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace zestawak;
using test::RoundWindowBench;

namespace {

// The enumerators' values have to follow the order of the tabs. A tab put in before the systems
// changes the 2 here, and also the index 6 the undo test uses for its preview.
int tabOf(engine::PairingSystem system) {
    return 2 + static_cast<int>(system); // after the round as stored and the comparison
}

// The window names each system's table this way, so a table can be found without switching to its
// tab. Only the pointer of the name is passed on, so the name has to end in a zero byte.
QString tableName(engine::PairingSystem system) {
    return QStringLiteral("table_") + QString::fromUtf8(engine::systemName(system).data());
}

// The cells of a table on screen, row by row.
std::vector<QStringList> cellsOf(const QTableWidget& table) {
    // Needs an item in every cell, empty ones included, because item() gives null for a cell that
    // was never set.
    std::vector<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < table.columnCount(); ++column) {
            line << table.item(row, column)->text();
        }
        rows.push_back(line);
    }
    return rows;
}

// What the command line's seed --dry-run finds for the system and bye, laid out as it prints it.
seeding::SeedingOutcome dryRun(const test::TestDatabase& db, std::int32_t tournament,
                               engine::PairingSystem system,
                               std::optional<std::int32_t> bye = std::nullopt) {
    // Works on a connection of its own, so it sees what has been committed, just as the command
    // line run beside the window would.
    database::Connection connection = db.connect();
    store::ProgramState state{tournament, -1};
    // The settings are the default ones, as in the bench's window; other settings could make the
    // two pairings differ for a reason no test is after. `explain` asks for the reasons as well,
    // which the test of a round that cannot be paired needs.
    return seeding::runSeedingAttempt(
        connection, state, settings::Settings{},
        {.system = system, .dryRun = true, .byeStartNr = bye, .explain = true});
}

std::vector<QStringList> dryRunCells(const test::TestDatabase& db, std::int32_t tournament,
                                     engine::PairingSystem system,
                                     std::optional<std::int32_t> bye = std::nullopt) {
    // Goes through the same layout as the printed report, so the tests compare text as a reader
    // sees it, not player references.
    const seeding::SeedingOutcome outcome = dryRun(db, tournament, system, bye);
    // With the marks the dry run prints from the earlier rounds.
    return report::layoutCells({.tables = outcome.pairing,
                                .players = report::rosterOf(outcome.state.standings),
                                .earlierGames = outcome.state.earlierGames})
        .rows;
}

QString statusOf(const RoundWindowBench& bench) {
    return bench.find<QPlainTextEdit>("status").toPlainText();
}

} // namespace

// Each test builds its own bench, with its own database and journal, and begins after the window's
// first read. Unless a test sets `answer`, every question is answered yes.
class RoundWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyPreviewIsWhatTheDryRunOfItsSystemSays();
    void theSelectedTableSaysWhyInEverySystemsTab();
    void aWriteStoresThePairingShownAndTheRoundTabShowsIt();
    void aWriteAfterTheManagerChangedTheRoundWritesNothingAndPreviewsAgain();
    void aWriteAfterAResultWasTypedSaysNothingWasWritten();
    void aStartUpErrorIsShownWholeInTheWindowsMainArea();
    void theAliasFilesWarningsAreSaidOnceAboveTheFirstReadsOutcome_data();
    void theAliasFilesWarningsAreSaidOnceAboveTheFirstReadsOutcome();
    void answeringNoWritesNothing();
    void anUndoTakesBackWhatItShowed();
    void anUndoIsRefusedWhenAnotherSeedingCameInBetween();
    void nothingToUndoIsSaid();
    void aRoundASystemCannotPairIsExplainedWithItsAlternatives();
    void everyActionByKeyboard();
    void noTwoControlsShareAShortcutLetter();
    void theWindowAnswersWhileAWriteWaitsOnALock();
    void theStoredRoundIsCheckedAboveItsTablesAndAgainOnF5();
};

void RoundWindowTest::everyPreviewIsWhatTheDryRunOfItsSystemSays() {
    RoundWindowBench bench(test::addTournament);
    const std::string before = bench.db.snapshot();
    // Every system's table is already filled after the first read, whichever tab is on top, so no
    // tab has to be opened here.
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        QCOMPARE(cellsOf(bench.find<QTableWidget>(tableName(system.system))),
                 dryRunCells(bench.db, test::kTournament, system.system));
    }
    // Another bye: every system previews again with it.
    auto& bye = bench.find<QComboBox>("bye");
    QVERIFY(bye.isEnabled());
    // The list keeps start numbers as item data. findData() gives -1 when there is no such number,
    // and the check below refuses index 0 as well.
    const int third = bye.findData(3);
    QVERIFY(third > 0);
    bye.setCurrentIndex(third);
    // Setting the index from code does not send activated(), which Qt keeps for a choice made by
    // the user, so the test sends it itself.
    emit bye.activated(third);
    // One wait covers all the systems, because actionEnded comes only when nothing is under way
    // any more.
    bench.waitIdle();
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        QCOMPARE(cellsOf(bench.find<QTableWidget>(tableName(system.system))),
                 dryRunCells(bench.db, test::kTournament, system.system, 3));
    }
    QCOMPARE(bench.db.snapshot(), before); // previews write nothing
}

void RoundWindowTest::theSelectedTableSaysWhyInEverySystemsTab() {
    RoundWindowBench bench(test::addTournament);
    auto& tabs = bench.find<QTabWidget>("tabs");
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        tabs.setCurrentIndex(tabOf(system.system));
        auto& table = bench.find<QTableWidget>(tableName(system.system));
        // Searched from the table's own page: a search by this name from the window would give one
        // label, the same for every tab.
        auto* why = table.parentWidget()->findChild<QLabel*>("why");
        QVERIFY(why != nullptr);
        table.selectRow(0);
        const QString said = why->text();
        // The line break after the number belongs to the check: without it, "Stół 1" would also
        // match table 10.
        QVERIFY2(said.startsWith(QStringLiteral("Dlaczego? Stół 1\n")), qPrintable(said));
        // The Danish system explains a pair by places in the standings; the others are expected to
        // tell of a search for an opponent.
        const char* search =
            system.system == engine::PairingSystem::Danish ? "Miejsca w tabeli" : "Szuka pary";
        for (const char* part : {search, "Zaczyna"}) {
            QVERIFY2(said.contains(QString::fromUtf8(part)), qPrintable(said));
        }
        // The bye's row, last, says why that player sits out, when the round has one.
        table.selectRow(table.rowCount() - 1);
        const QString last = why->text();
        // Both openings are accepted, since a round with an even number of players has no bye and
        // its last row is an ordinary table.
        QVERIFY2(last.contains(QStringLiteral("Pauza: ")) ||
                     last.contains(QStringLiteral("Zaczyna")),
                 qPrintable(last));
    }
}

void RoundWindowTest::aWriteStoresThePairingShownAndTheRoundTabShowsIt() {
    RoundWindowBench bench(test::addTournament);
    auto& tabs = bench.find<QTabWidget>("tabs");
    tabs.setCurrentIndex(tabOf(engine::PairingSystem::Danish));
    // Copied before the write, because the window refreshes afterwards and its tables are filled
    // again.
    const std::vector<QStringList> shown =
        cellsOf(bench.find<QTableWidget>(tableName(engine::PairingSystem::Danish)));
    // The cells on screen hold text, not player references, so the references to look for in the
    // database come from a dry run made before the write.
    const seeding::SeedingOutcome expected =
        dryRun(bench.db, test::kTournament, engine::PairingSystem::Danish);
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    bench.waitIdle();
    QCOMPARE(bench.questions.size(), 1);
    // The question has to name what is about to be written, the system and the round, so that a
    // wrong tab can be noticed before saying yes.
    for (const char* named : {"Duńczyk", "Runda: 3"}) {
        QVERIFY2(bench.questions[0].contains(QString::fromUtf8(named)),
                 qPrintable(bench.questions[0]));
    }
    // What was written, and how to take it back.
    QVERIFY2(statusOf(bench).startsWith("Rozstawienie utworzone (system Duńczyk). Zapisano w "
                                        "bazie: turniej „Turniej o Puchar Łodzi”, runda 3, "),
             qPrintable(statusOf(bench)));
    // The message ends by naming the undo button, the way back from this write.
    QVERIFY2(statusOf(bench).endsWith(
                 ". Aby je cofnąć, proszę nacisnąć „Cofnij ostatnie rozstawienie”."),
             qPrintable(statusOf(bench)));
    // Each table number must give exactly one row, with the two players in the expected order, so
    // a swap of who starts would fail here too. LROUNDREF 72 is the round the window calls round
    // 3.
    for (const engine::Game& game : expected.pairing) {
        QCOMPARE(bench.db.query("SELECT LTOURPLAYERREF1, LTOURPLAYERREF2 FROM GAME WHERE "
                                "LROUNDREF=72 AND NTABLENR=" +
                                std::to_string(game.tableNr)),
                 (std::vector<std::vector<std::string>>{
                     {std::to_string(game.player1Ref), std::to_string(game.player2Ref)}}));
    }
    // Refreshed after the write: the round as the database now holds it is what was shown.
    QCOMPARE(tabs.currentIndex(), 0);
    QCOMPARE(cellsOf(bench.find<QTableWidget>("storedTable")), shown);
    // Reads the file the bench gave the window. One entry means the write was recorded once; the
    // undo tests depend on that record.
    QCOMPARE(seeding::SeedingJournal(
                 QString::fromStdString((bench.folder.path() / "journal.json").string()))
                 .read()
                 .size(),
             std::size_t{1});
}

void RoundWindowTest::aWriteAfterTheManagerChangedTheRoundWritesNothingAndPreviewsAgain() {
    RoundWindowBench bench(test::addTournament);
    bench.find<QTabWidget>("tabs").setCurrentIndex(tabOf(engine::PairingSystem::Swiss));
    // Kept as a reference and read again at the end, after the new preview: the window refills
    // this same widget.
    auto& table = bench.find<QTableWidget>(tableName(engine::PairingSystem::Swiss));
    const std::vector<QStringList> shown = cellsOf(table);
    // The manager's edit between the preview and the write.
    bench.db.execute("UPDATE TOUR_PLAYER SET DDP=DDP+3 WHERE LTOURPLAYERREF=707");
    // Guards the test itself: if the edit left the Swiss pairing as it was, the preview would
    // still be right and there would be nothing to refuse.
    QVERIFY2(dryRunCells(bench.db, test::kTournament, engine::PairingSystem::Swiss) != shown,
             "the edit should change the Swiss pairing");
    // Taken after the edit, which has to survive. The refused write must leave the database
    // exactly as the manager left it.
    const std::string edited = bench.db.snapshot();
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    bench.waitIdle();
    // Compared whole, so the reason and the line saying that nothing was written are both there,
    // with nothing after them.
    QCOMPARE(statusOf(bench), QString::fromUtf8(seeding::kRoundChangedSincePreviewMessage) +
                                  QStringLiteral("\nNic nie zostało zapisane."));
    QCOMPARE(bench.db.snapshot(), edited);
    // Previewed again, on the same system.
    QCOMPARE(bench.find<QTabWidget>("tabs").currentIndex(), tabOf(engine::PairingSystem::Swiss));
    // The table now agrees with a dry run made on the edited standings, so a second press would
    // write what is shown.
    QCOMPARE(cellsOf(table),
             dryRunCells(bench.db, test::kTournament, engine::PairingSystem::Swiss));
}

void RoundWindowTest::aWriteAfterAResultWasTypedSaysNothingWasWritten() {
    RoundWindowBench bench(test::addTournament);
    bench.find<QTabWidget>("tabs").setCurrentIndex(tabOf(engine::PairingSystem::Halves));
    // A result typed in the manager between the preview and the write.
    bench.answer = [&](const QString&) {
        // Runs inside the question, after the window has shown its preview and before the write
        // begins, the latest moment at which the round can still change unseen.
        bench.db.execute("UPDATE GAME SET NSCOREPLAYER1=410, NSCOREPLAYER2=370 WHERE LROUNDREF=72 "
                         "AND NTABLENR=1");
        // The referee says yes, so it must be the write itself that notices the result, not the
        // answer that stops it.
        return true;
    };
    // Still without the result, which is typed only when the click below brings up the question.
    const std::string before = bench.db.snapshot();
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    bench.waitIdle();
    QCOMPARE(bench.questions.size(), 1);
    // The loader's text word for word, then on a line of its own that nothing was written.
    QCOMPARE(statusOf(bench), QString::fromUtf8(store::kRoundNotReadyMessage) +
                                  QStringLiteral("\nNic nie zostało zapisane."));
    QVERIFY(bench.db.snapshot() != before); // the result, and nothing of the seeding
    // The snapshot has changed because of the typed result and so cannot show that the seeding
    // stayed out. The round's own row can: its system is still 0.
    QCOMPARE(bench.db.query("SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=72"),
             (std::vector<std::vector<std::string>>{{"0"}}));
}

void RoundWindowTest::aStartUpErrorIsShownWholeInTheWindowsMainArea() {
    // As long as the alias file's explanation of a missing database, and on several lines.
    const QString why = QStringLiteral("Nie ma pliku bazy danych /nigdzie/turniej.fdb, który "
                                       "wskazuje alias SCRABBLE w pliku aliasów.\nProszę poprawić "
                                       "wiersz Database= w sekcji [SCRABBLE] albo przenieść tam "
                                       "bazę danych programu turniejowego.");
    // Built without the bench, whose window always gets a connection that works.
    round_window::RoundWindow window(
        round_window::Workplace{.settings = {},
                                .connect = [why]() -> database::Connection {
                                    // A plain runtime_error, not one of the database's own types:
                                    // its text must reach the window unchanged, line break
                                    // included.
                                    throw std::runtime_error(why.toStdString());
                                },
                                .playerNames = std::nullopt,
                                .aliasFile = {},
                                .journalPath = {},
                                .aliasLookup = {}},
        [](const QString&) { return false; });
    window.show();
    // The spy can be made after show(), because the end of the first read is delivered by the
    // event loop, which runs only in wait().
    QSignalSpy ended(&window, &round_window::RoundWindow::actionEnded);
    QVERIFY(ended.wait(60000));
    const auto* failure = window.findChild<QLabel*>("failure");
    QVERIFY(failure->isVisible());
    // The message takes the place of the tabs and does not stand beside them.
    QVERIFY(!window.findChild<QTabWidget*>("tabs")->isVisible());
    QVERIFY2(failure->text().startsWith(why), qPrintable(failure->text()));
    QVERIFY2(failure->text().endsWith("proszę nacisnąć „Odśwież (F5)”."),
             qPrintable(failure->text()));
    // Whole: it wraps within the window, and the label is tall enough for every line of it.
    QVERIFY(failure->wordWrap());
    // heightForWidth() gives the height the wrapped text needs at the label's present width; a
    // lower label would hide its last lines.
    QVERIFY(failure->height() >= failure->heightForWidth(failure->width()));
    // The status line says which action failed, while the main area above carries the reason.
    QVERIFY(window.findChild<QPlainTextEdit*>("status")->toPlainText().startsWith(
        "Nie udało się wczytać listy turniejów"));
}

void RoundWindowTest::theAliasFilesWarningsAreSaidOnceAboveTheFirstReadsOutcome_data() {
    QTest::addColumn<bool>("databaseThere");
    QTest::addColumn<QString>("outcome");  // how the status line goes on under the warnings
    // An empty value means that the round was read and no failure is to be seen; the test takes
    // its expected visibility from that.
    QTest::addColumn<QString>("mainArea"); // how the failure in place of the tabs begins
    QTest::newRow("the round read")
        << true << "Podgląd rozstawienia wszystkimi systemami; nic nie zapisano."
        << "";
    // A mistyped key may be why: the first start's explanation, and the warnings beside it.
    QTest::newRow("the first start, no database")
        << false << "Nie udało się wczytać listy turniejów"
        << "Nie znaleziono bazy danych SCRABBLE. Plik aliasów /home/sedzia/aliases.ini nie ma "
           "sekcji [SCRABBLE]";
}

void RoundWindowTest::theAliasFilesWarningsAreSaidOnceAboveTheFirstReadsOutcome() {
    QFETCH(bool, databaseThere);
    QFETCH(QString, outcome);
    QFETCH(QString, mainArea);
    test::TestDatabase db;
    test::addTournament(db);
    test::TempDirectory folder;
    // Two warnings, so that their order and the line break between them are checked as well.
    const std::vector<QString> warnings{
        "plik aliasów /home/sedzia/aliases.ini, sekcja [KLUB]: pominięto nieznany klucz Hots "
        "(czy chodziło o Host?)",
        "plik aliasów /home/sedzia/aliases.ini, sekcja [KLUB]: pominięto nieznany klucz "
        "LockTimout (czy chodziło o LockTimeout?)"};
    // Made by hand because the bench passes no warnings and no alias lookup, and the explanation
    // of a missing database is put together from that lookup.
    round_window::RoundWindow window(
        round_window::Workplace{
            .settings = {},
            .connect = [&db, databaseThere]() -> database::Connection {
                if (!databaseThere) {
                    // The window has to know this type: the text expected for this row is the
                    // explanation with the alias and its file, not the words of the error itself.
                    throw database::NoDatabaseFileError("I/O error during \"open\" operation");
                }
                return db.connect();
            },
            .playerNames = std::nullopt,
            .aliasFile = {},
            .journalPath = QString::fromStdString((folder.path() / "journal.json").string()),
            .aliasLookup = {.alias = "SCRABBLE",
                            .aliasFile = "/home/sedzia/aliases.ini",
                            .fileFound = true},
            .aliasWarnings = warnings},
        [](const QString&) { return false; });
    window.show();
    QSignalSpy ended(&window, &round_window::RoundWindow::actionEnded);
    QVERIFY(ended.wait(60000));
    const auto& status = *window.findChild<QPlainTextEdit*>("status");
    const QString said = status.toPlainText();
    // Each warning gets its own "Uwaga: " and its own line, in the order of the vector, and the
    // outcome starts on the line after the last one.
    const QString above = "Uwaga: " + warnings[0] + "\nUwaga: " + warnings[1] + "\n";
    QVERIFY2(said.startsWith(above + outcome), qPrintable(said));
    const auto& failure = *window.findChild<QLabel*>("failure");
    // Ties the label to the data row both ways: shown when a text is expected, hidden when the
    // round was read.
    QCOMPARE(failure.isVisible(), !mainArea.isEmpty());
    if (!mainArea.isEmpty()) {
        QVERIFY2(failure.text().startsWith(mainArea), qPrintable(failure.text()));
    }

    // The alias file was read once, at the start: F5 does not say its warnings again.
    window.findChild<QPushButton*>("refresh")->click();
    // wait() returns true only for a signal that arrives during the wait, so the one counted from
    // the first read does not satisfy it.
    QVERIFY(ended.wait(60000));
    // The outcome is now at the very start of the status, which leaves no room for a warning above
    // it.
    QVERIFY2(status.toPlainText().startsWith(outcome), qPrintable(status.toPlainText()));
}

void RoundWindowTest::answeringNoWritesNothing() {
    RoundWindowBench bench(test::addTournament);
    // Set before the click, since the question is asked while the click is being handled.
    bench.answer = [](const QString&) { return false; };
    bench.find<QTabWidget>("tabs").setCurrentIndex(tabOf(engine::PairingSystem::Halves));
    const std::string before = bench.db.snapshot();
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    // No waitIdle() here: a refusal starts no action, so there would be no signal to wait for. The
    // question has been asked, and the window must be idle at once.
    QCOMPARE(bench.questions.size(), 1);
    QVERIFY(!bench.window->isBusy());
    QCOMPARE(bench.db.snapshot(), before);
}

void RoundWindowTest::anUndoTakesBackWhatItShowed() {
    RoundWindowBench bench(test::addTournament);
    // Both the whole database and the visible table are kept, so that the undo can be checked in
    // what it stores and in what it shows.
    const std::string preseeding = bench.db.snapshot();
    const std::vector<QStringList> preseeded = cellsOf(bench.find<QTableWidget>("storedTable"));
    bench.find<QTabWidget>("tabs").setCurrentIndex(tabOf(engine::PairingSystem::Halves));
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    bench.waitIdle();
    // Makes sure the write changed something; otherwise the undo would seem to work by doing
    // nothing.
    QVERIFY(bench.db.snapshot() != preseeding);

    // The dry run shows the round as the undo would leave it before asking.
    bench.answer = [&](const QString&) {
        // Looks at the window at the moment of the question. If the preview is wrong or its tab is
        // not in front, the answer is no, the undo is not carried out and the checks below fail.
        return cellsOf(bench.find<QTableWidget>("undoTable")) == preseeded &&
               bench.find<QTabWidget>("tabs").currentIndex() == 6; // "Po cofnięciu"
    };
    QTest::mouseClick(&bench.find<QPushButton>("undo"), Qt::LeftButton);
    bench.waitIdle();
    // One question for the write and one for the undo.
    QCOMPARE(bench.questions.size(), 2);
    QVERIFY2(statusOf(bench).startsWith("Cofnięto rozstawienie"), qPrintable(statusOf(bench)));
    // The whole snapshot is compared, not just the pairs, so anything else the seeding had set
    // must be back as well.
    QCOMPARE(bench.db.snapshot(), preseeding);
    QCOMPARE(cellsOf(bench.find<QTableWidget>("storedTable")), preseeded);
}

void RoundWindowTest::anUndoIsRefusedWhenAnotherSeedingCameInBetween() {
    RoundWindowBench bench(test::addTournament);
    bench.find<QTabWidget>("tabs").setCurrentIndex(tabOf(engine::PairingSystem::Halves));
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    bench.waitIdle();
    // Filled by the answer below, and so also the sign that the question was asked at all.
    std::string afterOther;
    // While the referee reads the question, another copy of the tool seeds the round.
    bench.answer = [&](const QString&) {
        database::Connection connection = bench.db.connect();
        store::ProgramState state{test::kTournament, -1};
        // This attempt is a real one, without dryRun, and it records itself in the window's own
        // journal file. That newer entry is how the window can tell that the seeding it offered to
        // undo is no longer the last one.
        const seeding::SeedingOutcome other = seeding::runSeedingAttempt(
            connection, state, settings::Settings{}, {.system = engine::PairingSystem::Danish},
            seeding::SeedingJournal(
                QString::fromStdString((bench.folder.path() / "journal.json").string())));
        afterOther = bench.db.snapshot();
        // Says yes only if the other seeding went through, so the refusal that follows cannot be
        // put down to a failed attempt.
        return other.result == seeding::SeedingResult::Seeded;
    };
    QTest::mouseClick(&bench.find<QPushButton>("undo"), Qt::LeftButton);
    bench.waitIdle();
    QVERIFY(!afterOther.empty());
    QVERIFY2(statusOf(bench).startsWith("Od pokazania cofnięcia zapisano nowsze rozstawienie"),
             qPrintable(statusOf(bench)));
    // The other copy's seeding stays in place, neither taken back nor mixed with the older one.
    QCOMPARE(bench.db.snapshot(), afterOther);
}

void RoundWindowTest::nothingToUndoIsSaid() {
    RoundWindowBench bench(test::addTournament);
    const std::string before = bench.db.snapshot();
    QTest::mouseClick(&bench.find<QPushButton>("undo"), Qt::LeftButton);
    // Looking for something to undo is an action of its own, so the wait is needed even with an
    // empty journal.
    bench.waitIdle();
    QCOMPARE(statusOf(bench), QString::fromUtf8(seeding::kNothingToUndoMessage));
    // Without a seeding to show there is nothing to confirm, and the referee is not asked.
    QVERIFY(bench.questions.isEmpty());
    QCOMPARE(bench.db.snapshot(), before);
}

void RoundWindowTest::aRoundASystemCannotPairIsExplainedWithItsAlternatives() {
    RoundWindowBench bench(test::addRoundRobinPlayedOut);
    // Run on the same tournament as the window shows, for the reasons and alternatives the page is
    // compared with.
    const seeding::SeedingOutcome swiss =
        dryRun(bench.db, test::kNewest, engine::PairingSystem::Swiss);
    QVERIFY(swiss.explanation);
    auto& tabs = bench.find<QTabWidget>("tabs");
    QWidget* page = tabs.widget(tabOf(engine::PairingSystem::Swiss));
    // Asked relative to the page, because this tab is not in front: isVisible() would be false for
    // everything on it, hidden on purpose or not.
    QVERIFY(!bench.find<QTableWidget>(tableName(engine::PairingSystem::Swiss)).isVisibleTo(page));
    // The command line's words, down to what it suggests.
    const report::Roster roster = report::rosterOf(swiss.state.standings);
    // The command line's text is the reasons followed by a command for each alternative. The
    // window shows the same reasons but has buttons where the text has commands.
    const QString cliText = QString::fromUtf8(
        report::noPairingText(engine::PairingSystem::Swiss, swiss.state, *swiss.explanation,
                              {"zestawak-cli seed", {}}, roster));
    const QString reasons = report::noPairingReasons(engine::PairingSystem::Swiss, swiss.state,
                                                     *swiss.explanation, roster);
    QVERIFY(cliText.startsWith(reasons));
    bool shown = false;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        // The label must hold the reasons and nothing more; the other labels of the page are
        // passed over.
        shown = shown || label->text() == reasons;
    }
    QVERIFY(shown);
    QStringList captions;
    QPushButton* danish = nullptr;
    // Collects every button on the page, in the order they were made, and remembers the Danish one
    // for the click below.
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        captions << button->text();
        if (button->text().contains("Duńczyk")) {
            danish = button;
        }
    }
    QStringList expected;
    for (const engine::PairingAlternative& alternative : swiss.explanation->pairableWith) {
        const QString caption = report::alternativeCaption(alternative, swiss.state, roster);
        expected << caption;
        // Each caption is also looked for in the command line's text with its command after it, so
        // the two lists offer the same ways out under the same words.
        QVERIFY2(cliText.contains("  " + caption + ": zestawak-cli seed"), qPrintable(cliText));
    }
    // Compared as whole lists: an extra button, a missing one or another order fails.
    QCOMPARE(captions, expected);
    QVERIFY(danish != nullptr);
    QTest::mouseClick(danish, Qt::LeftButton);
    // No wait is needed: the Danish preview was made along with all the others, and the button
    // only brings its tab to the front.
    QCOMPARE(tabs.currentIndex(), tabOf(engine::PairingSystem::Danish));
    QCOMPARE(cellsOf(bench.find<QTableWidget>(tableName(engine::PairingSystem::Danish))),
             dryRunCells(bench.db, test::kNewest, engine::PairingSystem::Danish));
}

void RoundWindowTest::everyActionByKeyboard() {
    RoundWindowBench bench(test::addTournament);
    // Shortcuts work only in the active window, so the keys below would go nowhere before this.
    QVERIFY(QTest::qWaitForWindowActive(bench.window.get()));
    const std::string preseeding = bench.db.snapshot();
    auto& tabs = bench.find<QTabWidget>("tabs");
    // Alt and the underlined letter choose a system's tab; Alt+Z writes it.
    QTest::keyClick(bench.window.get(), Qt::Key_K, Qt::AltModifier);
    QCOMPARE(tabs.currentIndex(), tabOf(engine::PairingSystem::Danish));
    QTest::keyClick(bench.window.get(), Qt::Key_Z, Qt::AltModifier);
    bench.waitIdle();
    QCOMPARE(bench.questions.size(), 1);
    // Shows that Alt+Z really wrote, which gives the undo below something to take back.
    QVERIFY(bench.db.snapshot() != preseeding);
    // Enter on the focused undo button.
    auto& undo = bench.find<QPushButton>("undo");
    // The focus is given as the Tab key would give it, and Return is then sent to the button
    // itself, not to the window.
    undo.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&undo, Qt::Key_Return);
    bench.waitIdle();
    // The undo asks its question too, and the bench's default answer accepts it.
    QCOMPARE(bench.db.snapshot(), preseeding);
    // F5 reads everything again; Alt+T reaches the tournament list, Alt+A the bye.
    QTest::keyClick(bench.window.get(), Qt::Key_F5);
    // Busy straight after the key, before any event is processed: the read has begun, and
    // waitIdle() can safely catch its end.
    QVERIFY(bench.window->isBusy());
    bench.waitIdle();
    QTest::keyClick(bench.window.get(), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), &bench.find<QComboBox>("tournaments"));
    QTest::keyClick(bench.window.get(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), &bench.find<QComboBox>("bye"));
    // Every control a keyboard reaches says what it is.
    for (const QWidget* control : bench.window->findChildren<QWidget*>()) {
        if (control->focusPolicy() & Qt::TabFocus && control->isVisibleTo(bench.window.get())) {
            QVERIFY2(!control->accessibleName().isEmpty() ||
                         !qobject_cast<const QAbstractButton*>(control) ||
                         !static_cast<const QAbstractButton*>(control)->text().isEmpty(),
                     qPrintable(control->objectName()));
        }
    }
}

void RoundWindowTest::noTwoControlsShareAShortcutLetter() {
    RoundWindowBench bench(test::addTournament);
    // Every caption with a letter to press: the buttons', the labels', the tabs'.
    QStringList captions;
    for (const QAbstractButton* button : bench.window->findChildren<QAbstractButton*>()) {
        captions << button->text();
    }
    for (const QLabel* label : bench.window->findChildren<QLabel*>()) {
        // The letter of a label works only through its buddy, the control it passes the focus to;
        // without one, an ampersand sets no shortcut.
        if (label->buddy() != nullptr) {
            captions << label->text();
        }
    }
    const auto& tabs = bench.find<QTabWidget>("tabs");
    for (int tab = 0; tab < tabs.count(); ++tab) {
        captions << tabs.tabText(tab);
    }
    std::map<QKeySequence, QString> taken;
    for (const QString& caption : captions) {
        // "&Zapisz", for example, gives Alt+Z. A caption without a marked letter gives an empty
        // sequence and is skipped.
        const QKeySequence keys = QKeySequence::mnemonic(caption);
        if (keys.isEmpty()) {
            continue;
        }
        // emplace() keeps the entry already there and returns it, so a clash can name both
        // captions.
        const auto [at, fresh] = taken.emplace(keys, caption);
        QVERIFY2(fresh, qPrintable(caption + QStringLiteral(" and ") + at->second));
    }
    // Guards against a search that finds no captions and so has no clash to report.
    QVERIFY(taken.size() >= 15); // the window's own, found
}

void RoundWindowTest::theWindowAnswersWhileAWriteWaitsOnALock() {
    RoundWindowBench bench(test::addTournament);
    auto& tabs = bench.find<QTabWidget>("tabs");
    tabs.setCurrentIndex(tabOf(engine::PairingSystem::Halves));
    // The manager holds a row of the round in an open edit.
    database::Connection manager = bench.db.connect();
    manager.open();
    // Held in an optional so that the transaction can be destroyed before its connection is
    // closed, further down.
    std::optional<database::Transaction> edit = manager.startTransaction();
    // Left uncommitted, the update keeps the row locked, and the window's write of the same round
    // has to wait until this transaction ends.
    edit->execute("UPDATE GAME SET NSCOREPLAYER1=0 WHERE LGAMEREF=21");
    QTest::mouseClick(&bench.find<QPushButton>("write"), Qt::LeftButton);
    QVERIFY(bench.window->isBusy());
    // Meanwhile the window takes keys and paints.
    bool timerRan = false;
    // A timer of 0 ms fires on the next turn of the event loop. If the write held up the window's
    // own thread, it would not run until the lock was gone.
    QTimer::singleShot(0, [&] { timerRan = true; });
    QTest::keyClick(bench.window.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(timerRan);
    // Tabs can still be changed during a write, and the key took effect although the button's
    // action had not ended.
    QCOMPARE(tabs.currentIndex(), tabOf(engine::PairingSystem::Swiss));
    QVERIFY(bench.find<QWidget>("progress").isVisible());
    // A second action must not start on top of the first, so the undo is out of reach until the
    // write ends.
    QVERIFY(!bench.find<QPushButton>("undo").isEnabled());
    // Closing waits for the write's end.
    bench.window->close();
    // The window refuses to close for now and remembers the wish, which it carries out by itself
    // once the write is over.
    QVERIFY(bench.window->isVisible());
    // Frees the row, and the waiting write can go on. Without this, waitIdle() below would have
    // nothing to wait for.
    edit->rollback();
    edit.reset();
    manager.close();
    bench.waitIdle();
    // Nobody calls close() a second time: the earlier request has been carried out by now.
    QVERIFY(!bench.window->isVisible());
    QVERIFY(!bench.find<QWidget>("progress").isVisible());
}

QTEST_MAIN(RoundWindowTest)
void RoundWindowTest::theStoredRoundIsCheckedAboveItsTablesAndAgainOnF5() {
    RoundWindowBench bench(test::addTournament);
    auto& findings = bench.find<QListWidget>("findings");
    auto& stored = bench.find<QTableWidget>("storedTable");
    // Reads the list anew at each call, so the same lambda serves before and after F5.
    const auto listed = [&] {
        QStringList items;
        for (int i = 0; i < findings.count(); ++i) {
            items << findings.item(i)->text();
        }
        return items.join('\n');
    };
    const auto marked = [&](int row) {
        // A cell whose background was never set has a brush of style NoBrush; any colour given to
        // it counts as a mark. Rows count from 0, so row 0 is table 1.
        return stored.item(row, 0)->background().style() != Qt::NoBrush;
    };
    // The manager's pre-seeding: nr 1 starts for the third time in a row at table 1.
    QVERIFY(findings.isVisibleTo(bench.window.get()));
    QVERIFY2(listed().startsWith(QString::fromUtf8("Odstępstwo: Stół 1: nr 1 zaczyna 3. raz")),
             qPrintable(listed()));
    QVERIFY(marked(0));
    // Table 2 is unmarked at first, so the mark found there later must come from the edit below.
    QVERIFY(!marked(1));
    // A pair typed by hand that met in round 1; F5 checks the round again.
    bench.db.execute(std::vector<std::string>{
        "UPDATE GAME SET LTOURPLAYERREF1=703, LTOURPLAYERREF2=704 WHERE LROUNDREF=72 AND "
        "NTABLENR=2",
        "UPDATE GAME SET LTOURPLAYERREF1=702, LTOURPLAYERREF2=705 WHERE LROUNDREF=72 AND "
        "NTABLENR=3"});
    // The window is not told of the edit, so it is F5 that brings the new pairs and has them
    // checked. References 703 and 704 are start numbers 3 and 4, now together at table 2; 702 and
    // 705 go to table 3, so nobody plays twice.
    QTest::keyClick(bench.window.get(), Qt::Key_F5);
    bench.waitIdle();
    QVERIFY2(listed().contains(QString::fromUtf8("Stół 2: powtórka (runda 1): nr 3 i nr 4")),
             qPrintable(listed()));
    QVERIFY(marked(1));
    // Its record, as `check --format html` writes it.
    const QString path = QString::fromStdString((bench.folder.path() / "protokol.html").string());
    // The save ends within the call and returns whether it worked, so the file can be opened on
    // the next lines.
    QVERIFY2(bench.window->saveProtocolAs(path), qPrintable(statusOf(bench)));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(saved.readAll());
    QVERIFY(page.contains(QString::fromUtf8("<h1>Protokół rundy</h1>")));
    QVERIFY(page.contains(QString::fromUtf8("powtórka (runda 1)")));
    // The name becomes protokol.html.pdf, and only its last suffix is that of a PDF; the page
    // saved before is a separate file and is not touched.
    QVERIFY(bench.window->saveProtocolAs(path + QStringLiteral(".pdf")));
    // A link is refused as a round's save refuses it, what it points at left as it was.
    const QString link = QString::fromStdString((bench.folder.path() / "link.html").string());
    // Makes link.html point at the page just saved, so a save that followed the link would write
    // over it.
    QVERIFY(QFile::link(path, link));
    QVERIFY(!bench.window->saveProtocolAs(link));
    QVERIFY2(statusOf(bench).startsWith(QString::fromUtf8("Nic nie zapisano w ")),
             qPrintable(statusOf(bench)));
    // The first readAll() left the file at its end, so it is wound back before its text is
    // compared with the page read earlier.
    QVERIFY(saved.seek(0));
    QCOMPARE(QString::fromUtf8(saved.readAll()), page);
}

#include "round_window_test.moc"
