// Message boxes and the busy pointer on Windows: MessageBoxW with the
// request's icon, buttons, default button, title and text as given (the
// system names the buttons, はい and いいえ on a Japanese system), owned by
// the program's active window (the modal dialog while it is open), else by
// the main window while it is shown; without either (a one-shot run from
// the command line) the box is modal to the whole program and comes to the
// front. Pointer code 11 is the hourglass over every window of the program,
// any other code the normal pointer.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/ui_services.h"

namespace gm::win32 {

// MessageBoxW's shape, so that tests answer in its place.
using MessageBoxFunction =
    std::function<int(HWND owner, const std::wstring& text, const std::wstring& title, UINT type)>;

// The MB_ flags for a request's icon, buttons and default button.
UINT messageBoxType(const MessageBoxRequest& request);

class Win32UiServices : public UiServices {
 public:
  explicit Win32UiServices(MessageBoxFunction show = {});

  // The main window, which owns boxes while it is shown.
  void setOwner(HWND mainWindow) { mainWindow_ = mainWindow; }

  MsgAnswer messageBox(const MessageBoxRequest& request) override;
  void setMousePointer(int pointerCode) override;

 private:
  HWND ownerForBox() const;

  MessageBoxFunction show_;
  HWND mainWindow_ = nullptr;
};

}  // namespace gm::win32
