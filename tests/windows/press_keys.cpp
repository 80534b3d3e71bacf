// Brings the visible top-level window with the given title to the front and types keys into
// it, as the referee at the keyboard does: 0 typed, 1 no such window within the time.
//   press_keys TITLE SECONDS KEY...     KEY: Tab, Enter, Space, Home, End, Up, Down, Escape
#include "window_search.h"

#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::array kKeys = {
    std::pair{L"Tab", VK_TAB},   std::pair{L"Enter", VK_RETURN},  std::pair{L"Space", VK_SPACE},
    std::pair{L"Home", VK_HOME}, std::pair{L"End", VK_END},       std::pair{L"Up", VK_UP},
    std::pair{L"Down", VK_DOWN}, std::pair{L"Escape", VK_ESCAPE},
};

WORD virtualKey(const std::wstring& name) {
    for (const auto& [keyName, key] : kKeys) {
        if (name == keyName) {
            return static_cast<WORD>(key);
        }
    }
    return 0;
}

// The window takes keys only once it is the foreground one; a moment for Wine to pass that on.
bool bringToFront(HWND window) {
    for (int tries = 0; tries < 20; ++tries) {
        SetForegroundWindow(window);
        Sleep(100);
        if (GetForegroundWindow() == window) {
            return true;
        }
    }
    return false;
}

void press(WORD key) {
    INPUT strokes[2] = {};
    strokes[0].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = key;
    strokes[1] = strokes[0];
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
    Sleep(200); // a key at a time, as a hand types: each one handled before the next
}

} // namespace

int main() {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    if (!args || count < 4) {
        std::fputs("usage: press_keys TITLE SECONDS KEY...\n", stderr);
        return 2;
    }
    for (int i = 3; i < count; ++i) {
        if (virtualKey(args.get()[i]) == 0) {
            std::fprintf(stderr, "press_keys: unknown key %ls\n", args.get()[i]);
            return 2;
        }
    }
    const HWND window = zestawak::test::waitForWindow(args.get()[1], std::stoi(args.get()[2]));
    if (window == nullptr) {
        std::fputs("press_keys: no such window\n", stderr);
        return 1;
    }
    Sleep(500); // shown is not yet painted; a real user is never that quick either
    if (!bringToFront(window)) {
        std::fputs("press_keys: the window did not come to the front\n", stderr);
        return 1;
    }
    for (int i = 3; i < count; ++i) {
        press(virtualKey(args.get()[i]));
    }
    return 0;
}
