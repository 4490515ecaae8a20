// The Linux forms of "Windows is shutting down", turned into a close
// request of the main window (which then saves the settings and ends):
// SIGTERM and SIGHUP, through a self-pipe read on the event loop, and the
// desktop session's request to save state before it ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace gm::qt {

class CloseRequests : public QObject {
  Q_OBJECT

 public:
  // Only one at a time: the signal handlers share one pipe. The previous
  // handlers come back when it is destroyed.
  explicit CloseRequests(QWidget& window);
  ~CloseRequests() override;

 private:
  void requestClose();

  QPointer<QWidget> window_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace gm::qt
