#pragma once

#include "round_window/round_window.h"
#include "temp_directory.h"
#include "test_database.h"

#include <QSignalSpy>
#include <QTest>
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

} // namespace zestawak::test
