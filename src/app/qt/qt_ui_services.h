// Message boxes and the busy pointer with Qt: a QMessageBox with the
// request's icon, buttons (named はい, いいえ and OK in any language),
// default button, title and text, modal over the active window and centred
// on it, or on the screen when no window is shown; pointer code 11 is the
// application-wide wait cursor, any other code the normal pointer. While it
// is the wait cursor, progress reports from the user-interface thread keep
// the windows painted and show the share on the launcher (BusyProgress,
// QtBusyDisplay).
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/busy_progress.h"
#include "app/qt/qt_busy_display.h"
#include "common/ui_services.h"

class QMessageBox;

namespace gm::qt {

// The box for `request`, not yet shown (CR LF line ends become Qt's LF).
std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, QWidget* parent);

// The answer that the button the user pressed stands for.
MsgAnswer answerOf(const QMessageBox& box);

class QtUiServices : public UiServices {
 public:
  // `display` (tests): in place of Qt's event processing and the launcher entry.
  explicit QtUiServices(BusyProgress::Display* display = nullptr, BusyProgress::Clock now = {});

  // Boxes are owned by the active modal window, else by `fallbackOwner`
  // while it is shown.
  void setOwner(QWidget* fallbackOwner) { owner_ = fallbackOwner; }

  MsgAnswer messageBox(const MessageBoxRequest& request) override;
  void setMousePointer(int pointerCode) override;
  void showProgress(double share) override;

  bool busy() const { return busy_; }

 private:
  QPointer<QWidget> owner_;
  bool busy_ = false;
  QtBusyDisplay qtDisplay_;
  BusyProgress progress_;
};

}  // namespace gm::qt
