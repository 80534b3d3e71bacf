// A program whose other thread is still ending when main ends: it stands inside a thread_local
// destructor, which the C++ runtime runs holding the lock of the threads' keys, the lock its
// own exit-time clean-up takes. Its exit code is 0 once termination::endOfMain has ended it; a
// main that returned instead would wait there for ever.
#include "termination/process_end.h"

#include <thread>
#include <windows.h>

namespace {

class StuckWhileEnding {
public:
    explicit StuckWhileEnding(HANDLE ending) : ending_(ending) {}
    StuckWhileEnding(const StuckWhileEnding&) = delete;
    StuckWhileEnding& operator=(const StuckWhileEnding&) = delete;
    ~StuckWhileEnding() {
        SetEvent(ending_);
        Sleep(INFINITE);
    }

private:
    HANDLE ending_;
};

} // namespace

int main() {
    HANDLE ending = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (ending == nullptr) {
        return 2;
    }
    std::thread([ending] { thread_local const StuckWhileEnding stuck{ending}; }).detach();
    WaitForSingleObject(ending, INFINITE);
    return zestawak::termination::endOfMain(0);
}
