#include "app/qt/close_requests.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QSessionManager>

namespace gm::qt {

CloseRequests::CloseRequests(QWidget& window) : window_(&window) {
  // The watch calls on a thread of its own: the close itself is queued to
  // this object's thread, the event loop's.
  watch_ = std::make_unique<TerminationWatch>(
      [this](int) { QMetaObject::invokeMethod(this, &CloseRequests::requestClose, Qt::QueuedConnection); });
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { requestClose(); });
    // Whatever ends the main loop without closing the window still saves.
    connect(app, &QCoreApplication::aboutToQuit, this, &CloseRequests::requestClose);
  }
}

// The watch goes first, so that no request is queued to a destroyed object.
CloseRequests::~CloseRequests() { watch_.reset(); }

void CloseRequests::requestClose() {
  if (window_) window_->close();
}

}  // namespace gm::qt
