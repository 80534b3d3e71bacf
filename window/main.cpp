// zestawak: the referee's window. Reads no arguments; the exit code is 0, after an error too.
#include "database/client_library.h"
#include "database/program_end.h"
#include "window/message_display.h"
#include "window/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    zestawak::database::limitLibrarySearch();
    QApplication application(argc, argv);
    zestawak::window::nameApplication();
    zestawak::window::MessageBoxDisplay messages;
    return zestawak::database::endProgram(zestawak::window::runProgram(
        messages, [&messages] { return zestawak::window::openConfiguredWindow(messages); }));
}
