#include "start_up.h"

#include "database/database_error.h"
#include "settings/database_configuration.h"
#include "window/quit_on_termination_signals.h"

#include <QApplication>
#include <exception>

namespace zestawak::window {

void nameApplication() {
    // No display name: X11 and Wayland would append it to every window's title, making the
    // box captioned "Ok" read "Ok — Zestawak". The title goes where it is shown instead.
    QApplication::setApplicationName("zestawak");
}

int runProgram(MessageDisplay& messages, const WindowFactory& createWindow) {
    // From the start: creating the window may already wait on a database that never answers.
    QuitOnTerminationSignals quitOnSignals;
    QString startUpError;
    try {
        const std::unique_ptr<TForm1> window = createWindow();
        quitOnSignals.reclaim();
        window->show();
        QApplication::exec();
        return 0;
    } catch (const std::exception& error) {
        startUpError = QString::fromStdString(error.what());
    } catch (...) {
        // Not one of ours: shown the same way, with no text to give.
    }
    quitOnSignals.reclaim(); // Ctrl+C also closes the error box
    messages.showError(startUpError);
    return 0;
}

std::unique_ptr<TForm1> openConfiguredWindow(MessageDisplay& messages) {
    settings::DatabaseConfiguration configuration = settings::loadDatabaseConfiguration();
    database::Connection connection = configuration.connection();
    try {
        return std::make_unique<TForm1>(std::move(configuration.settings), std::move(connection),
                                        messages);
    } catch (const database::NoDatabaseFileError&) {
        // The first start, as a rule: said in the alias file's terms, in the same one box.
        const QString explained = settings::explainAliasWithoutDatabase(configuration.alias.lookup);
        if (explained.isEmpty()) {
            throw;
        }
        throw database::DatabaseError(explained.toStdString());
    }
}

} // namespace zestawak::window
