#include "start_up.h"

#include "settings/messages.h"
#include "settings/start_up.h"
#include "window/quit_on_termination_signals.h"

#include <QApplication>
#include <exception>
#include <stdexcept>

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
    settings::StartUp start = settings::startUp();
    // The alias file's warnings get no box of their own: they go into the start-up's error box
    // when there is one, where they may say why.
    const auto failed = [&start](const QString& text) {
        return std::runtime_error(settings::withAliasWarnings(text, start.warnings).toStdString());
    };
    if (!start.configuration) {
        throw failed(start.error);
    }
    settings::DatabaseConfiguration& configuration = *start.configuration;
    try {
        database::Connection connection = configuration.connection();
        return std::make_unique<TForm1>(std::move(configuration.settings), std::move(connection),
                                        messages);
    } catch (const std::exception& error) {
        // The first start, as a rule, is said in the alias file's terms, in the same one box.
        throw failed(settings::firstStartExplanation(error, configuration.alias.lookup)
                         .value_or(QString::fromStdString(error.what())));
    }
}

} // namespace zestawak::window
