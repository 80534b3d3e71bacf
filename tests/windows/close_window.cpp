// Waits for a visible top-level window with the given title, closes it as its frame's close
// button does, and says whether it found one: 0 closed, 1 none within the time.
//   close_window TITLE [SECONDS]
#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    std::wstring title(256, L'\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    if (IsWindowVisible(window) && title == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main() {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    if (!args || count < 2) {
        std::fputs("usage: close_window TITLE [SECONDS]\n", stderr);
        return 2;
    }
    const int seconds = count > 2 ? std::stoi(args.get()[2]) : 60;
    Search search{args.get()[1]};
    for (int waited = 0; waited < seconds * 10 && search.found == nullptr; ++waited) {
        EnumWindows(&visit, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(100);
        }
    }
    if (search.found == nullptr) {
        std::fputs("close_window: no such window\n", stderr);
        return 1;
    }
    Sleep(500); // shown is not yet painted; a real user is never that quick either
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    return 0;
}
