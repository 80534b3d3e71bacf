#pragma once
// Finds a visible top-level window by its title, as the test helpers that act as the user do.
#include <string>
#include <windows.h>

namespace zestawak::test {

struct WindowSearch {
    std::wstring title;
    HWND found = nullptr;
};

inline BOOL CALLBACK visitWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    std::wstring title(256, L'\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    if (IsWindowVisible(window) && title == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Looks every tenth of a second for up to the given seconds; null when none came.
inline HWND waitForWindow(const std::wstring& title, int seconds) {
    WindowSearch search{title};
    for (int waited = 0; waited < seconds * 10 && search.found == nullptr; ++waited) {
        EnumWindows(&visitWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(100);
        }
    }
    return search.found;
}

} // namespace zestawak::test
