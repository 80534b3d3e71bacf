#pragma once

#include "window/main_window.h"
#include "window/message_display.h"

#include <functional>
#include <memory>
#include <vector>

namespace zestawak::window {

using WindowFactory = std::function<std::unique_ptr<TForm1>()>;

// The alias file's warnings after a text, each its own paragraph: "Uwaga: plik aliasów …".
QString withAliasWarnings(const QString& text, const std::vector<QString>& warnings);

// Names the application object; call once it exists. Its title, "Zestawak", is the main
// window's caption and the error box's (kApplicationTitle).
void nameApplication();

// The program's road once the application object exists: create the window, show it and run
// the event loop until it closes. An error while the window is created is shown once and ends
// the program without a window. Always returns 0, the program's exit code.
int runProgram(MessageDisplay& messages, const WindowFactory& createWindow);

// The window on the configured database: the settings shared with the manager program, the
// database its alias names, the login. Throws what window creation throws.
std::unique_ptr<TForm1> openConfiguredWindow(MessageDisplay& messages);

} // namespace zestawak::window
