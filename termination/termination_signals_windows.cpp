// Windows: the console's control events (Ctrl+C, Ctrl+Break, the console window closed, log-off,
// shutdown) and the end of the user's session. The session's end is seen by a hidden window on
// a thread of its own, so the request arrives even while the program's own thread is stuck in
// a call that never returns.
#include "termination_signals.h"

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <windows.h>

namespace zestawak::termination {

namespace {

// After a request that Windows follows by ending the process itself (console closed, log-off,
// shutdown, session end), the handler waits this long so that the orderly end, or the
// watchdog's, comes first.
constexpr DWORD kWaitForTheEndMs = 5000;

// The console's handler has no context: it finds the one live instance's callback here.
std::mutex relayMutex;
const std::function<void()>* relayTarget = nullptr;

void relay() {
    const std::lock_guard lock(relayMutex);
    if (relayTarget != nullptr && *relayTarget) {
        (*relayTarget)();
    }
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    relay();
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        Sleep(kWaitForTheEndMs);
    }
    return TRUE; // handled: not the default end, which gives no say over the exit code
}

constexpr const wchar_t* kWindowClass = L"ZestawakSessionEnd";

} // namespace

struct TerminationSignals::Platform {
    std::function<void()> onRequest;
    HANDLE stopping = nullptr; // set when the instance goes: the window's wait ends early
    HWND window = nullptr;
    std::thread windowThread;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
        auto* self = reinterpret_cast<Platform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (message) {
        case WM_QUERYENDSESSION:
            return TRUE; // nothing to save: the session may end
        case WM_ENDSESSION:
            if (wParam != FALSE && self != nullptr) {
                self->onRequest();
                WaitForSingleObject(self->stopping, kWaitForTheEndMs);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    void runWindow(std::promise<HWND>& created) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &Platform::windowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassExW(&windowClass); // a second registration fails harmlessly
        // A top-level window, hidden: message-only windows get no session messages.
        HWND hidden = CreateWindowExW(0, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        if (hidden != nullptr) {
            SetWindowLongPtrW(hidden, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
        created.set_value(hidden);
        if (hidden == nullptr) {
            return;
        }
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
};

TerminationSignals::TerminationSignals(std::function<void()> onRequest)
    : platform_(std::make_unique<Platform>()) {
    platform_->onRequest = std::move(onRequest);
    platform_->stopping = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (platform_->stopping == nullptr) {
        throw std::runtime_error("cannot create the event of the termination watch");
    }
    std::promise<HWND> created;
    std::future<HWND> window = created.get_future();
    platform_->windowThread = std::thread([this, &created] { platform_->runWindow(created); });
    platform_->window = window.get();
    {
        const std::lock_guard lock(relayMutex);
        relayTarget = &platform_->onRequest;
    }
    SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
}

void TerminationSignals::reclaim() {
    // The handler added last is asked first: added again, ours comes before the client
    // library's.
    SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
    SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
}

void keepTerminationSignals() {
    bool live = false;
    {
        const std::lock_guard lock(relayMutex);
        live = relayTarget != nullptr;
    }
    if (live) {
        SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
        SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
    }
}

TerminationSignals::~TerminationSignals() {
    SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
    {
        const std::lock_guard lock(relayMutex);
        relayTarget = nullptr;
    }
    SetEvent(platform_->stopping);
    if (platform_->window != nullptr) {
        PostMessageW(platform_->window, WM_CLOSE, 0, 0);
    }
    platform_->windowThread.join();
    CloseHandle(platform_->stopping);
}

} // namespace zestawak::termination
