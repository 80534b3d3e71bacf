#include "start_up.h"

#include "database/database_error.h"
#include "settings/database_configuration.h"
#include "window/quit_on_termination_signals.h"

#include <QApplication>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zestawak::window {

QString withAliasWarnings(const QString& text, const std::vector<QString>& warnings) {
    QString all = text;
    for (const QString& warning : warnings) {
        all += (all.isEmpty() ? QString() : QStringLiteral("\n\n")) + QStringLiteral("Uwaga: ") +
               warning;
    }
    return all;
}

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
    // The alias file's warnings get no box of their own: they go into the start-up's error box
    // when there is one, where they may say why.
    std::vector<QString> warnings;
    const auto withWarnings = [&](const std::string& error) {
        return std::runtime_error(
            withAliasWarnings(QString::fromStdString(error), warnings).toStdString());
    };
    std::optional<settings::AliasLookup> lookup;
    try {
        settings::DatabaseConfiguration configuration = settings::loadDatabaseConfiguration();
        warnings = configuration.alias.warnings;
        lookup = configuration.alias.lookup;
        database::Connection connection = configuration.connection();
        return std::make_unique<TForm1>(std::move(configuration.settings), std::move(connection),
                                        messages);
    } catch (const settings::AliasFileError& error) {
        warnings = error.warnings();
        if (warnings.empty()) {
            throw;
        }
        throw withWarnings(error.what());
    } catch (const database::NoDatabaseFileError& error) {
        // The first start, as a rule: said in the alias file's terms, in the same one box.
        const QString explained =
            lookup ? settings::explainAliasWithoutDatabase(*lookup) : QString();
        throw withWarnings(explained.isEmpty() ? std::string(error.what())
                                               : explained.toStdString());
    } catch (const std::exception& error) {
        if (warnings.empty()) {
            throw;
        }
        throw withWarnings(error.what());
    }
}

} // namespace zestawak::window
