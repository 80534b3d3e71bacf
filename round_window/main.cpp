// zestawak-runda: the round window. Reads no arguments; the exit code is 0, after an error too.
#include "database/client_library.h"
#include "database/program_end.h"
#include "round_window/messages.h"
#include "round_window/round_window.h"
#include "seeding/seeding_journal.h"
#include "settings/diagnosis.h"
#include "settings/messages.h"
#include "settings/start_up.h"
#include "termination/process_end.h"
#include "window/busy_cursor.h"
#include "window/message_display.h"
#include "window/qt_in_polish.h"
#include "window/quit_on_termination_signals.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

namespace {

// The start-up's error, with the connection check a button away: what failed may be any step
// from the settings to the database.
void showStartUpError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(zestawak::window::kApplicationTitle),
                    text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText); // database texts are shown as they come, never as markup
    QPushButton* check =
        box.addButton(QString::fromUtf8(zestawak::round_window::kCheckConnectionCaption),
                      QMessageBox::ActionRole);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    if (box.clickedButton() != check) {
        return;
    }
    QString report;
    {
        const zestawak::window::BusyCursor busy;
        report = zestawak::settings::diagnosisReport(zestawak::settings::diagnoseConnection());
    }
    QMessageBox result(QMessageBox::NoIcon,
                       QString::fromUtf8(zestawak::round_window::kConnectionCheckTitle), report,
                       QMessageBox::Ok);
    result.setTextFormat(Qt::PlainText);
    result.exec();
}

// The program up to its end: on return nothing of it is left, the application object included.
int runRoundWindow(int argc, char* argv[]) {
    using namespace zestawak;
    QApplication application(argc, argv);
    QApplication::setApplicationName("zestawak-runda");
    const window::QtInPolish qtInPolish;
    // From the start: the window's first read may already wait on a database that never answers.
    window::QuitOnTerminationSignals quitOnSignals;
    try {
        settings::StartUp start = settings::startUp();
        if (!start.configuration) {
            quitOnSignals.reclaim();
            showStartUpError(settings::withAliasWarnings(start.error, start.warnings));
            return database::endProgram(0);
        }
        const settings::DatabaseConfiguration& configuration = *start.configuration;
        round_window::Workplace place{
            .settings = configuration.settings,
            .connect = [configuration] { return configuration.connection(); },
            .playerNames = configuration.alias.playerNames,
            .aliasFile = configuration.alias.login.aliasFile,
            .journalPath = seeding::SeedingJournal::defaultPath(),
            .aliasLookup = configuration.alias.lookup,
            .checkConnection =
                [] { return settings::diagnosisReport(settings::diagnoseConnection()); },
            .aliasWarnings = start.warnings,
        };
        round_window::RoundWindow window(std::move(place));
        window.show();
        // Firebird's client puts its own signal handlers in front once it has connected; the
        // first read has by then begun, so they are taken back as soon as the loop runs.
        QObject::connect(&window, &round_window::RoundWindow::actionEnded, &window,
                         [&quitOnSignals] { quitOnSignals.reclaim(); });
        return database::endProgram(QApplication::exec());
    } catch (const std::exception& error) {
        quitOnSignals.reclaim();
        showStartUpError(QString::fromStdString(error.what()));
    }
    return database::endProgram(0);
}

} // namespace

int main(int argc, char* argv[]) {
    zestawak::database::limitLibrarySearch();
#ifdef _WIN32
    // mingw's threads library frees an ending thread's thread_local storage before it runs
    // their destructors, and Qt keeps a thread's JIT stack for regular expressions in one: a
    // worker's thread that matched one reads it freed as it ends, and may fault there. Without
    // the JIT no thread keeps one; the patterns here are small.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
    return zestawak::termination::endOfMain(runRoundWindow(argc, argv));
}
