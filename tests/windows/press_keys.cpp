// Brings the visible top-level window with the given title to the front and types keys into
// it, as the referee at the keyboard does: 0 typed, 1 no such window within the time.
//   press_keys TITLE SECONDS KEY...     KEY: Tab, Enter, Space, Home, End, Up, Down, Escape,
//                                       a letter or digit, each also as Alt+, Ctrl+ or Shift+KEY;
//                                       Type:TEXT types TEXT's characters as they are
// A window whose box is open gets the keys in the box, as the referee's hand does.
#include "window_search.h"

#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

#include <array>
#include <cstdio>
#include <cwctype>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::array kKeys = {
    std::pair{L"Tab", VK_TAB},   std::pair{L"Enter", VK_RETURN},  std::pair{L"Space", VK_SPACE},
    std::pair{L"Home", VK_HOME}, std::pair{L"End", VK_END},       std::pair{L"Up", VK_UP},
    std::pair{L"Down", VK_DOWN}, std::pair{L"Escape", VK_ESCAPE},
};

struct Stroke {
    WORD modifier = 0; // VK_MENU, VK_CONTROL, VK_SHIFT or none
    WORD key = 0;      // 0: not a key press_keys knows
};

WORD virtualKey(const std::wstring& name) {
    if (name.size() == 1 &&
        ((name[0] >= L'A' && name[0] <= L'Z') || (name[0] >= L'a' && name[0] <= L'z') ||
         (name[0] >= L'0' && name[0] <= L'9'))) {
        return static_cast<WORD>(std::towupper(name[0])); // the letter's virtual key is its capital
    }
    for (const auto& [keyName, key] : kKeys) {
        if (name == keyName) {
            return static_cast<WORD>(key);
        }
    }
    return 0;
}

Stroke stroke(const std::wstring& name) {
    for (const auto& [prefix, modifier] :
         {std::pair{L"Alt+", VK_MENU}, std::pair{L"Ctrl+", VK_CONTROL},
          std::pair{L"Shift+", VK_SHIFT}}) {
        const std::wstring start = prefix;
        if (name.compare(0, start.size(), start) == 0) {
            return {static_cast<WORD>(modifier), virtualKey(name.substr(start.size()))};
        }
    }
    return {0, virtualKey(name)};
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

void press(Stroke keys) {
    INPUT strokes[4] = {};
    UINT count = 0;
    const auto add = [&](WORD key, DWORD flags) {
        strokes[count].type = INPUT_KEYBOARD;
        strokes[count].ki.wVk = key;
        strokes[count].ki.dwFlags = flags;
        ++count;
    };
    if (keys.modifier != 0) {
        add(keys.modifier, 0);
    }
    add(keys.key, 0);
    add(keys.key, KEYEVENTF_KEYUP);
    if (keys.modifier != 0) {
        add(keys.modifier, KEYEVENTF_KEYUP);
    }
    SendInput(count, strokes, sizeof(INPUT));
    Sleep(200); // a key at a time, as a hand types: each one handled before the next
}

void type(const std::wstring& text) {
    for (const wchar_t character : text) {
        INPUT strokes[2] = {};
        strokes[0].type = INPUT_KEYBOARD;
        strokes[0].ki.wScan = character;
        strokes[0].ki.dwFlags = KEYEVENTF_UNICODE;
        strokes[1] = strokes[0];
        strokes[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, strokes, sizeof(INPUT));
        Sleep(30);
    }
    Sleep(200);
}

constexpr std::wstring_view kTyped = L"Type:";

bool typed(const std::wstring& argument) {
    return argument.compare(0, kTyped.size(), kTyped) == 0;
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
        if (!typed(args.get()[i]) && stroke(args.get()[i]).key == 0) {
            std::fprintf(stderr, "press_keys: unknown key %ls\n", args.get()[i]);
            return 2;
        }
    }
    HWND window = zestawak::test::waitForWindow(args.get()[1], std::stoi(args.get()[2]));
    if (window != nullptr) {
        window = GetLastActivePopup(window); // the window itself when no box is open
    }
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
        if (typed(args.get()[i])) {
            type(std::wstring(args.get()[i]).substr(kTyped.size()));
        } else {
            press(stroke(args.get()[i]));
        }
    }
    return 0;
}
