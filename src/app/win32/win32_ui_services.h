// Message boxes and the busy pointer on Windows: MessageBoxW with the
// request's icon, buttons, default button, title and text as given (the
// system names the buttons, はい and いいえ on a Japanese system), owned by
// the program's active window (the modal dialog while it is open), else by
// the main window while it is shown; without either (a one-shot run from
// the command line) the box is modal to the whole program and comes to the
// front. Pointer code 11 is the hourglass over every window of the program,
// any other code the normal pointer. While it is the hourglass, progress
// reports from the windows' thread keep the windows painted and show the
// share on the taskbar button (BusyProgress, Win32BusyDisplay).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "app/busy_progress.h"
#include "app/win32/win32_busy_display.h"
#include "common/ui_services.h"

namespace gm::win32 {

// MessageBoxW's shape, so that tests answer in its place.
using MessageBoxFunction =
    std::function<int(HWND owner, const std::wstring& text, const std::wstring& title, UINT type)>;

// The MB_ flags for a request's icon, buttons and default button.
UINT messageBoxType(const MessageBoxRequest& request);

class Win32UiServices : public UiServices {
 public:
  // `display` and `now` (tests): in place of the painting, the taskbar and the clock.
  explicit Win32UiServices(MessageBoxFunction show = {}, BusyProgress::Display* display = nullptr,
                           BusyProgress::Clock now = {});

  // The main window, which owns boxes while it is shown and whose taskbar
  // button shows the progress.
  void setOwner(HWND mainWindow);

  MsgAnswer messageBox(const MessageBoxRequest& request) override;
  void setMousePointer(int pointerCode) override;
  void showProgress(double share) override;

 private:
  HWND ownerForBox() const;

  MessageBoxFunction show_;
  HWND mainWindow_ = nullptr;
  DWORD windowsThread_;  // the thread that makes the services runs the windows
  Win32BusyDisplay win32Display_;
  BusyProgress progress_;
};

}  // namespace gm::win32
