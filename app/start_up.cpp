#include "start_up.h"

#include <QApplication>

#include <exception>

namespace zestawak::app {

int runProgram(MessageDisplay& messages, const WindowFactory& createWindow) {
    try {
        const std::unique_ptr<TForm1> window = createWindow();
        window->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        messages.showError(QString::fromStdString(error.what()));
    } catch (...) {
        messages.showError(QString());
    }
    return 0;
}

} // namespace zestawak::app
