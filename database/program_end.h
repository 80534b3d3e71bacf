#pragma once

namespace zestawak::database {

// Firebird's client library shuts its engine down when the program exits, and waits there for
// every call still inside the engine. An embedded attach given up on after its bound (behind
// another process holding the engine's lock folder) is such a call, and would hold the exit for
// ever. Whether one is still running; then the program has to end without the exit handlers.
bool attachStillRunning();

// The end of main: returns exitCode to be returned from main when nothing holds the library's
// shutdown; otherwise flushes the standard streams and ends the process at once with exitCode.
int endProgram(int exitCode);

} // namespace zestawak::database
