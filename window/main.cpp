// zestawak: the referee's window. Reads no arguments; the exit code is 0, after an error too.
#include "database/client_library.h"
#include "database/program_end.h"
#include "window/message_display.h"
#include "window/qt_in_polish.h"
#include "window/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    zestawak::database::limitLibrarySearch();
    QApplication application(argc, argv);
    zestawak::window::nameApplication();
    const zestawak::window::QtInPolish qtInPolish;
    zestawak::window::MessageBoxDisplay messages;
    return zestawak::database::endProgram(zestawak::window::runProgram(
        messages, [&messages] { return zestawak::window::openConfiguredWindow(messages); }));
}
