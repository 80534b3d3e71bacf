// zestawak-runda: the round window. Reads no arguments; the exit code is 0, after an error too.
#include "database/client_library.h"
#include "database/program_end.h"
#include "round_window/round_window.h"
#include "seeding/seeding_journal.h"
#include "settings/database_configuration.h"
#include "window/message_display.h"
#include "window/qt_in_polish.h"
#include "window/quit_on_termination_signals.h"

#include <QApplication>
#include <exception>

int main(int argc, char* argv[]) {
    using namespace zestawak;
    database::limitLibrarySearch();
    QApplication application(argc, argv);
    QApplication::setApplicationName("zestawak-runda");
    const window::QtInPolish qtInPolish;
    // From the start: the window's first read may already wait on a database that never answers.
    window::QuitOnTerminationSignals quitOnSignals;
    window::MessageBoxDisplay messages;
    try {
        settings::DatabaseConfiguration configuration = settings::loadDatabaseConfiguration();
        round_window::Workplace place{
            .settings = configuration.settings,
            .connect = [configuration] { return configuration.connection(); },
            .playerNames = configuration.alias.playerNames,
            .aliasFile = configuration.alias.login.aliasFile,
            .journalPath = seeding::SeedingJournal::defaultPath(),
            .aliasLookup = configuration.alias.lookup,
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
        messages.showError(QString::fromStdString(error.what()));
    }
    return database::endProgram(0);
}
