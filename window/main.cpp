// zestawak: the referee's window. Reads no arguments; the exit code is 0, after an error too.
#include "window/message_display.h"
#include "window/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    zestawak::app::nameApplication();
    zestawak::app::MessageBoxDisplay messages;
    return zestawak::app::runProgram(
        messages, [&messages] { return zestawak::app::openConfiguredWindow(messages); });
}
