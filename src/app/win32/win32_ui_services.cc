#include "app/win32/win32_ui_services.h"

#include "platform/win32/wide_text.h"
#include "win32/message_loop.h"

namespace gm::win32 {
namespace {

UINT iconFlag(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return 0;
    case MsgIcon::Exclamation: return MB_ICONEXCLAMATION;
    case MsgIcon::Question: return MB_ICONQUESTION;
    case MsgIcon::Information: return MB_ICONINFORMATION;
    case MsgIcon::Critical: return MB_ICONERROR;
  }
  return 0;
}

int systemMessageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT type) {
  return ::MessageBoxW(owner, text.c_str(), title.c_str(), type);
}

}  // namespace

UINT messageBoxType(const MessageBoxRequest& request) {
  UINT type = iconFlag(request.icon);
  if (request.buttons == MsgButtons::YesNo)
    type |= MB_YESNO | (request.defaultButton == MsgAnswer::No ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
  else
    type |= MB_OK | MB_DEFBUTTON1;
  return type;
}

Win32UiServices::Win32UiServices(MessageBoxFunction show, BusyProgress::Display* display, BusyProgress::Clock now)
    : show_(show ? std::move(show) : systemMessageBox),
      windowsThread_(::GetCurrentThreadId()),
      progress_(display ? *display : win32Display_, now ? std::move(now) : std::chrono::steady_clock::now) {}

void Win32UiServices::setOwner(HWND mainWindow) {
  mainWindow_ = mainWindow;
  win32Display_.setWindow(mainWindow);
}

HWND Win32UiServices::ownerForBox() const {
  HWND active = ::GetActiveWindow();  // this thread's: the modal dialog while it is open
  if (active && ::IsWindowVisible(active) && ::IsWindowEnabled(active)) return active;
  if (mainWindow_ && ::IsWindowVisible(mainWindow_)) return mainWindow_;
  return nullptr;
}

MsgAnswer Win32UiServices::messageBox(const MessageBoxRequest& request) {
  HWND owner = ownerForBox();
  UINT type = messageBoxType(request);
  // Without a shown window the box stands alone: modal to the program's
  // (hidden) windows, and in front, since nothing else of the program is.
  if (!owner) type |= MB_TASKMODAL | MB_SETFOREGROUND;
  switch (show_(owner, widen(request.text), widen(request.title), type)) {
    case IDYES: return MsgAnswer::Yes;
    case IDNO: return MsgAnswer::No;
    default:
      // A question that ended without an answer counts as No, never Yes.
      return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
  }
}

void Win32UiServices::setMousePointer(int pointerCode) {
  progress_.pointerChanged(pointerCode);
  setBusyPointer(pointerCode == kPointerHourglass);
}

// Only the thread that runs the windows may paint them; the import's and
// the save's other threads report nothing (common/progress.h), and this
// keeps it so.
void Win32UiServices::showProgress(double share) {
  if (::GetCurrentThreadId() == windowsThread_) progress_.progressed(share);
}

}  // namespace gm::win32
