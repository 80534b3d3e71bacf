/*
 * Chooses between a normal return and std::_Exit by the count of attaches given up.
 */
#include "program_end.h"

#include "bounded_attach.h"

#include <cstdio>
#include <cstdlib>

namespace zestawak::database {

bool attachStillRunning() {
    return attachesGivenUp().load() > 0;
}

int endProgram(int exitCode) {
    if (attachStillRunning()) {
        // std::_Exit may leave buffered output unwritten.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

} // namespace zestawak::database
