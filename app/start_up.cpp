/*
 * Runs the window from creation to quit, and assembles a window from settings, a database alias
 * and a connection; exceptions that reach runProgram become messages.
 */
#include "start_up.h"

#include "app/database_alias.h"
#include "app/database_login.h"
#include "app/settings_loader.h"
#include "app/termination_signals.h"

#include <QApplication>
#include <exception>

namespace zestawak::app {

int runProgram(MessageDisplay& messages, const WindowFactory& createWindow) {
    try {
        // The factory runs inside the try block, so a failure to create the window is shown as
        // well.
        const std::unique_ptr<TForm1> window = createWindow();
        const QuitOnTerminationSignals quitOnSignals;
        window->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        messages.showError(QString::fromStdString(error.what()));
    } catch (...) {
        messages.showError(QString());
    }
    return 0;
}

std::unique_ptr<TForm1> openConfiguredWindow(MessageDisplay& messages) {
    Settings settings = LoadSettings();
    // The alias is looked up while the settings are still whole; they are moved away only into the
    // window.
    ResolvedAlias alias = resolveDatabaseAlias(settings.databaseAlias, aliasFilePath());
    store::Connection connection(std::move(alias.target), loginHandler(std::move(alias.login)),
                                 alias.options);
    return std::make_unique<TForm1>(std::move(settings), std::move(connection), messages);
}

} // namespace zestawak::app
