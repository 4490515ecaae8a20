#include "editor/win32/win32_dlg_edit_dialog.h"

#include <algorithm>

#include "editor/dlg_edit_design.h"
#include "platform/win32/wide_text.h"
#include "win32/message_loop.h"

namespace gm::win32 {

Win32DlgEditDialog::Win32DlgEditDialog(HWND owner, UiServices& ui, unsigned dpi)
    : DesignedWindow(dlgEditDesign(), owner, dpi), presenter_(*this, ui), owner_(owner) {}

std::string Win32DlgEditDialog::lengthText() {
  HWND box = control("txtLen");
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return narrow(text);
}

void Win32DlgEditDialog::hideDialog() {
  // The owner takes input again before the dialog goes, so that it, not
  // some other program's window, becomes the active window.
  if (owner_) ::EnableWindow(owner_, TRUE);
  ::ShowWindow(hwnd(), SW_HIDE);
  shown_ = false;
}

// Centred over the owner, but kept inside the work area of the owner's
// monitor: a tall dialog over a window near the top of the screen would
// otherwise lose its caption above it.
void Win32DlgEditDialog::centreOverOwner() {
  RECT self, over;
  ::GetWindowRect(hwnd(), &self);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(owner_ ? owner_ : hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT work = monitor.rcWork;
  if (!owner_ || !::GetWindowRect(owner_, &over)) over = work;
  const int width = self.right - self.left, height = self.bottom - self.top;
  int left = over.left + ((over.right - over.left) - width) / 2;
  int top = over.top + ((over.bottom - over.top) - height) / 2;
  left = std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - width));
  top = std::max(static_cast<int>(work.top), std::min(top, static_cast<int>(work.bottom) - height));
  ::SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32DlgEditDialog::showModal() {
  closed_ = false;
  if (!placed_) {
    centreOverOwner();
    placed_ = true;
    ::SetFocus(control("txtLen"));  // where the focus is when it first opens
  }
  if (owner_) ::EnableWindow(owner_, FALSE);
  shown_ = true;
  ::ShowWindow(hwnd(), SW_SHOW);
  ::SetActiveWindow(hwnd());
  runMessagesUntil([this] { return !shown_; });
  if (shown_) hideDialog();  // the program ended while it was open
  if (owner_) ::SetActiveWindow(owner_);
  return closed_;
}

bool Win32DlgEditDialog::preTranslate(const MSG& msg) {
  // The dialog sees key presses before the focused control: Esc is taken
  // here whichever control has the focus (a multi-line box would close its
  // parent on it), every other key goes on.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return presenter_.Form_KeyPress(kKeyEscape);
  if (msg.message == WM_CHAR && msg.wParam == kKeyEscape) return true;
  return false;
}

void Win32DlgEditDialog::onCommand(std::string_view control, int notification) {
  if (control == "OKButton" && notification == BN_CLICKED) presenter_.OKButton_Click();
}

LRESULT Win32DlgEditDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // The close box, the window menu's close and Alt+F4: dlgEdit hides the
    // dialog and lets the close go ahead; the lifecycle then destroys it.
    presenter_.Form_QueryUnload();
    closed_ = true;
    if (shown_) hideDialog();
    return 0;
  }
  return DesignedWindow::handleMessage(message, wParam, lParam);
}

}  // namespace gm::win32
