/*
 * Handles the events already pending and returns without waiting for more.
 */
#include "app/qt/qt_busy_display.h"

#include <QCoreApplication>

namespace gm::qt {

void QtBusyDisplay::paintWaiting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace gm::qt
