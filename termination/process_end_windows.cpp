#include "process_end.h"

#include <cstdio>
#include <windows.h>

namespace zestawak::termination {

int endOfMain(int exitCode) {
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
    // Reached only if Windows refused to end the process: the ordinary end is still there.
    return exitCode;
}

} // namespace zestawak::termination
