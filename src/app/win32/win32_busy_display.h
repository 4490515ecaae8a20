// BusyProgress's display on Windows: the painting is the thread's waiting
// WM_PAINT messages and nothing else (win32/message_loop.h); the share goes
// to the main window's taskbar button.
#pragma once

#include <windows.h>

#include "app/busy_progress.h"
#include "app/win32/taskbar_progress.h"

namespace gm::win32 {

class Win32BusyDisplay : public BusyProgress::Display {
 public:
  void setWindow(HWND mainWindow) { taskbar_.setWindow(mainWindow); }

  void paintWaiting() override;
  void showShare(double share) override { taskbar_.show(share); }
  void clearShare() override { taskbar_.clear(); }

 private:
  TaskbarProgress taskbar_;
};

}  // namespace gm::win32
