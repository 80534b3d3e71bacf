/*
 * Pushes a wait cursor onto Qt's override stack and pops it on destruction, so nested instances
 * balance.
 */
#include "busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace zestawak::window {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace zestawak::window
