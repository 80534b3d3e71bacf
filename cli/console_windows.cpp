#include "console_windows.h"

#ifdef _WIN32

#include <windows.h>

namespace zestawak::cli {

Utf8Console::Utf8Console() : previousOutput_(GetConsoleOutputCP()), previousInput_(GetConsoleCP()) {
    // Without a console (output to a file or a pipe) both calls fail harmlessly.
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
    restore();
}

void Utf8Console::restore() const {
    if (previousOutput_ != 0) {
        SetConsoleOutputCP(previousOutput_);
    }
    if (previousInput_ != 0) {
        SetConsoleCP(previousInput_);
    }
}

} // namespace zestawak::cli

#endif
