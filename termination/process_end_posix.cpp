/*
 * Passes the exit code through unchanged, leaving stream flushing to main's return.
 */
#include "process_end.h"

namespace zestawak::termination {

int endOfMain(int exitCode) {
    return exitCode;
}

} // namespace zestawak::termination
