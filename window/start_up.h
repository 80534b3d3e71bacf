#pragma once

#include "window/main_window.h"
#include "window/message_display.h"

#include <functional>
#include <memory>

namespace zestawak::window {

using WindowFactory = std::function<std::unique_ptr<TForm1>()>;

// Names the application object; call once it exists. Its title, "Zestawak", is the main
// window's caption and the error box's (kApplicationTitle).
void nameApplication();

// The program's road once the application object exists: create the window, show it and run
// the event loop until it closes. An error while the window is created is shown once and ends
// the program without a window. Always returns 0, the program's exit code.
int runProgram(MessageDisplay& messages, const WindowFactory& createWindow);

// The window on the configured database, from the programs' one start-up (settings::startUp).
// Throws what keeps it from opening, in the referee's words, the alias file's warnings after.
std::unique_ptr<TForm1> openConfiguredWindow(MessageDisplay& messages);

} // namespace zestawak::window
