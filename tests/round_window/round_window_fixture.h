#pragma once

#include "program_home.h"
#include "round_window/round_window.h"
#include "seeding/seeding_journal.h"
#include "settings/database_configuration.h"
#include "temp_directory.h"
#include "test_database.h"

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>

namespace zestawak::test {

// A round window on a test database of its own, with a journal of its own, answering every
// confirmation with `answer` (which a test may change, or use to act in between).
struct RoundWindowBench {
    explicit RoundWindowBench(void (*addTournaments)(const TestDatabase&)) {
        addTournaments(db);
        window = std::make_unique<round_window::RoundWindow>(
            round_window::Workplace{
                .settings = {},
                .connect = [this] { return db.connect(); },
                .playerNames = std::nullopt,
                .aliasFile = {},
                .journalPath = QString::fromStdString((folder.path() / "journal.json").string()),
                .aliasLookup = {}},
            [this](const QString& question) {
                questions << question;
                return answer(question);
            });
        window->show();
        window->activateWindow();
        // The tournaments, then the round.
        waitIdle();
    }
    // Until the action under way, and every one it starts, has ended.
    void waitIdle() {
        // actionEnded comes only once nothing is under way any more.
        QSignalSpy ended(window.get(), &round_window::RoundWindow::actionEnded);
        QVERIFY2(ended.wait(60000), "the window's action did not end");
    }
    template <typename Widget> Widget& find(const QString& name) const {
        auto* widget = window->findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("no control named %s", qPrintable(name));
        }
        return *widget;
    }

    TestDatabase db;
    TempDirectory folder;
    QStringList questions;
    std::function<bool(const QString&)> answer = [](const QString&) { return true; };
    std::unique_ptr<round_window::RoundWindow> window;
};

// A demo scripts/make-demo.sh made for the print and comparison tests, in its folder under
// ZESTAWAK_PRINT_DEMOS: "23" the demo's first tournament (11 tables and the bye), "24", "100"
// and "101" one tournament of that many players.
inline QString printDemo(const QString& name) {
    return qEnvironmentVariable("ZESTAWAK_PRINT_DEMOS") + QLatin1Char('/') + name;
}

// The round window on a demo, set up as the program sets itself up: the demo's registry and
// alias file, a journal of its own in `state`, every question put to `confirm` (none: its own
// message box). This process then reads the demo's home, as does a command line run beside it.
// Shown, once its first read has ended.
inline void openOnDemo(std::unique_ptr<round_window::RoundWindow>& window, const QString& demo,
                       const std::filesystem::path& state, round_window::Confirmation confirm) {
    const std::filesystem::path folder = demo.toStdString();
    ProgramHome{.config = folder / "config", .state = state, .wine = folder / "wine"}.apply();
    const settings::DatabaseConfiguration configuration = settings::loadDatabaseConfiguration();
    window = std::make_unique<round_window::RoundWindow>(
        round_window::Workplace{.settings = configuration.settings,
                                .connect = [configuration] { return configuration.connection(); },
                                .playerNames = configuration.alias.playerNames,
                                .aliasFile = configuration.alias.login.aliasFile,
                                .journalPath = seeding::SeedingJournal::defaultPath(),
                                .aliasLookup = configuration.alias.lookup},
        std::move(confirm));
    window->show();
    QSignalSpy ended(window.get(), &round_window::RoundWindow::actionEnded);
    QVERIFY2(ended.wait(60000), "the window did not read the demo");
}

} // namespace zestawak::test
