// Not a test: the round window as zestawak-runda starts it (Qt's texts in Polish, the termination
// signals watched, the same start-up and workplace, the window shown),
// ended as soon as its first read is on screen: the tournaments listed, the round as stored and
// every system's preview in its tab, the window painted. Time it as a whole process (for
// instance /usr/bin/time, run after run in turn with one `zestawak-cli seed --dry-run`) on the
// database whose environment scripts/make-demo.sh's folder gives, with QT_QPA_PLATFORM=offscreen
// or under Xvfb.
//
// Exit 0 when every preview was shown, 1 when the window said anything else; with an argument it
// prints what the window said.
#include "database/client_library.h"
#include "database/program_end.h"
#include "round_window/messages.h"
#include "round_window/round_window.h"
#include "seeding/seeding_journal.h"
#include "settings/start_up.h"
#include "window/qt_in_polish.h"
#include "window/quit_on_termination_signals.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace zestawak;
    database::limitLibrarySearch();
    QApplication application(argc, argv);
    QApplication::setApplicationName("zestawak-runda");
    const window::QtInPolish qtInPolish;
    window::QuitOnTerminationSignals quitOnSignals;
    settings::StartUp start = settings::startUp();
    if (!start.configuration) {
        std::fprintf(stderr, "%s\n", qPrintable(start.error));
        return 1;
    }
    const settings::DatabaseConfiguration& configuration = *start.configuration;
    round_window::Workplace place{
        .settings = configuration.settings,
        .connect = [configuration] { return configuration.connection(); },
        .playerNames = configuration.alias.playerNames,
        .aliasFile = configuration.alias.login.aliasFile,
        .journalPath = seeding::SeedingJournal::defaultPath(),
        .aliasLookup = configuration.alias.lookup,
        .aliasWarnings = start.warnings,
    };
    round_window::RoundWindow window(std::move(place));
    window.show();
    int exitCode = 1;
    // The first action to end is the tournaments' read with the round's that it starts.
    QObject::connect(&window, &round_window::RoundWindow::actionEnded, &window, [&] {
        quitOnSignals.reclaim();
        window.repaint();
        const auto* status = window.findChild<QPlainTextEdit*>();
        const QString said = status != nullptr ? status->toPlainText() : QString();
        exitCode = said == QString::fromUtf8(round_window::kAllPreviewedLine) ? 0 : 1;
        if (argc > 1) {
            std::fprintf(stderr, "%s\n", qPrintable(said));
        }
        QTimer::singleShot(0, &application, &QApplication::quit);
    });
    QApplication::exec();
    return database::endProgram(exitCode);
}
