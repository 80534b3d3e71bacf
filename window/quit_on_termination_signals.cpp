#include "quit_on_termination_signals.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zestawak::window {

QuitOnTerminationSignals::QuitOnTerminationSignals()
    : watchdog_({.programName = "zestawak", .exitCode = 0, .askForEnd = [] {
                     // From the watchdog's thread: queued, the event loop's own thread ends it.
                     // Ends a message box's loop too, even before the main one runs.
                     QMetaObject::invokeMethod(
                         QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                         Qt::QueuedConnection);
                 }}) {}

} // namespace zestawak::window
