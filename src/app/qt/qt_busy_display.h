// BusyProgress's display with Qt: the painting is Qt's event processing
// without user input (QEventLoop::ExcludeUserInputEvents: the window
// system's mouse, key, touch and close events stay queued for the main loop
// once the conversion is over, while exposes, resizes, the widgets' posted
// repaints and the window manager's pings are handled); the share goes to
// the launcher entry.
#pragma once

#include "app/busy_progress.h"
#include "app/qt/launcher_entry.h"

namespace gm::qt {

class QtBusyDisplay : public BusyProgress::Display {
 public:
  void paintWaiting() override;
  void showShare(double share) override { launcher_.show(share); }
  void clearShare() override { launcher_.clear(); }

 private:
  LauncherEntry launcher_;
};

}  // namespace gm::qt
