#include "busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace zestawak::app {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace zestawak::app
