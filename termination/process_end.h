#pragma once

namespace zestawak::termination {

// The last step of main, once everything of the program's own has ended and been destroyed:
// its windows, workers and their threads, connections, the application object. On Windows the
// process ends right here with exitCode, its C streams flushed. ExitProcess would first stop
// every other thread wherever it stands, threads the program does not own among them (the
// client library's, the COM and RPC threads of the system's dialogs), and only then run each
// library's exit-time clean-up; the C++ runtime's takes the threads library's key lock there,
// and waits for ever when a thread's end stopped halfway while holding it (stopped by
// ExitProcess, or by a fault in a thread_local destructor that the loader swallowed). Nothing
// of the program is left for that clean-up. Elsewhere it returns exitCode for main to return:
// there the exit handlers run while every thread still runs.
int endOfMain(int exitCode);

} // namespace zestawak::termination
