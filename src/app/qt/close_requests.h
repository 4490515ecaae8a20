// The Linux forms of "Windows is shutting down", turned into a close
// request of the main window (which then saves the settings and ends):
// the termination requests of platform/termination.h (Ctrl-C, SIGTERM,
// SIGHUP), handed to the event loop, and the desktop session's request to
// save state before it ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/termination.h"

namespace gm::qt {

class CloseRequests : public QObject {
  Q_OBJECT

 public:
  // Only one at a time: the process has one set of signal handlers. The
  // previous handling comes back when it is destroyed.
  explicit CloseRequests(QWidget& window);
  ~CloseRequests() override;

 private:
  void requestClose();

  QPointer<QWidget> window_;
  std::unique_ptr<TerminationWatch> watch_;
};

}  // namespace gm::qt
