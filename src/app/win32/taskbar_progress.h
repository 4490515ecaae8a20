// The share done on the program's taskbar button (ITaskbarList3): the
// normal state with the share while a conversion runs, no progress once it
// is over, however it ended. Where the shell has no such interface (Wine,
// say) or the window has no button (a one-shot run never shows it), quietly
// nothing. The interface is held, and the thread's COM apartment entered,
// only from the first share shown to the clearing.
#pragma once

#include <windows.h>

#include <shobjidl.h>

namespace gm::win32 {

class TaskbarProgress {
 public:
  TaskbarProgress() = default;
  ~TaskbarProgress() { clear(); }
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  void setWindow(HWND window) { window_ = window; }

  void show(double share);
  void clear();

 private:
  bool open();

  HWND window_ = nullptr;
  ITaskbarList3* taskbar_ = nullptr;
  bool comEntered_ = false;
  bool unavailable_ = false;  // asked for once per conversion
};

}  // namespace gm::win32
