// Waits for a visible top-level window with the given title, closes it as its frame's close
// button does, and says whether it found one: 0 closed, 1 none within the time.
//   close_window TITLE [SECONDS]
// With --end-session, ends the user's session for the program instead, as Windows does at
// log-off: every top-level window of the process, hidden ones too, is asked and then told.
//   close_window --end-session TITLE [SECONDS]
// With --print-text, first copies the window's text as a user does (Ctrl+C, which a message box
// takes) and prints what the clipboard then holds, in UTF-8.
//   close_window --print-text TITLE [SECONDS]
#include "window_search.h"

#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <memory>
#include <string>

namespace {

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

// Presses Ctrl+C in the window and prints the clipboard's text; false when none came.
bool printCopiedText(HWND window) {
    if (OpenClipboard(nullptr) != FALSE) {
        EmptyClipboard();
        CloseClipboard();
    }
    SetForegroundWindow(window);
    Sleep(300);
    INPUT keys[4] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
    }
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = 'C';
    keys[2].ki = {'C', 0, KEYEVENTF_KEYUP, 0, 0};
    keys[3].ki = {VK_CONTROL, 0, KEYEVENTF_KEYUP, 0, 0};
    SendInput(4, keys, sizeof(INPUT));
    for (int tries = 0; tries < 50; ++tries) {
        Sleep(100);
        if (IsClipboardFormatAvailable(CF_UNICODETEXT) == FALSE ||
            OpenClipboard(nullptr) == FALSE) {
            continue;
        }
        std::wstring text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
            if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data)); wide != nullptr) {
                text = wide;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            size, nullptr, nullptr);
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        return !utf8.empty();
    }
    return false;
}

} // namespace

int main() {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    const bool endingSession = count > 1 && std::wstring(args.get()[1]) == L"--end-session";
    const bool printingText = count > 1 && std::wstring(args.get()[1]) == L"--print-text";
    const int first = endingSession || printingText ? 2 : 1;
    if (!args || count <= first) {
        std::fputs("usage: close_window [--end-session | --print-text] TITLE [SECONDS]\n", stderr);
        return 2;
    }
    const int seconds = count > first + 1 ? std::stoi(args.get()[first + 1]) : 60;
    const HWND found = zestawak::test::waitForWindow(args.get()[first], seconds);
    if (found == nullptr) {
        std::fputs("close_window: no such window\n", stderr);
        return 1;
    }
    Sleep(500); // shown is not yet painted; a real user is never that quick either
    if (printingText && !printCopiedText(found)) {
        std::fputs("close_window: the window gave no text to copy\n", stderr);
    }
    if (endingSession) {
        Process process;
        GetWindowThreadProcessId(found, &process.id);
        EnumWindows(&endSession, reinterpret_cast<LPARAM>(&process));
    } else {
        PostMessageW(found, WM_CLOSE, 0, 0);
    }
    return 0;
}
