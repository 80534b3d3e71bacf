// Waits for a visible top-level window with the given title, closes it as its frame's close
// button does, and says whether it found one: 0 closed, 1 none within the time.
//   close_window TITLE [SECONDS]
// With --end-session, ends the user's session for the program instead, as Windows does at
// log-off: every top-level window of the process, hidden ones too, is asked and then told.
//   close_window --end-session TITLE [SECONDS]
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

struct Process {
    DWORD id = 0;
};

BOOL CALLBACK endSession(HWND window, LPARAM context) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == reinterpret_cast<Process*>(context)->id) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000,
                            &answer);
        // Posted: Windows does not wait for the answer either before it ends the process.
        PostMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    }
    return TRUE;
}

} // namespace

int main() {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    const bool endingSession = count > 1 && std::wstring(args.get()[1]) == L"--end-session";
    const int first = endingSession ? 2 : 1;
    if (!args || count <= first) {
        std::fputs("usage: close_window [--end-session] TITLE [SECONDS]\n", stderr);
        return 2;
    }
    const int seconds = count > first + 1 ? std::stoi(args.get()[first + 1]) : 60;
    Search search{args.get()[first]};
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
    if (endingSession) {
        Process process;
        GetWindowThreadProcessId(search.found, &process.id);
        EnumWindows(&endSession, reinterpret_cast<LPARAM>(&process));
    } else {
        PostMessageW(search.found, WM_CLOSE, 0, 0);
    }
    return 0;
}
