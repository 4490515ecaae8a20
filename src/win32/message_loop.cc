#include "win32/message_loop.h"

#include "win32/designed_window.h"

namespace gm::win32 {
namespace {

bool ended = false;
bool busy = false;

}  // namespace

void dispatchMessage(MSG& msg) {
  // A key message is addressed to the focused control, so its top-level window is looked up to
  // find the DesignedWindow.
  HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (DesignedWindow* window = DesignedWindow::of(root)) {
    if (window->preTranslate(msg)) return;
    if (::IsDialogMessageW(root, &msg)) return;
  }
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}

bool runMessagesUntil(const std::function<bool()>& done) {
  MSG msg;
  while (!ended && !done()) {
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (got < 0) return false;
    dispatchMessage(msg);
  }
  return !ended;
}

void dispatchWaitingPaints() {
  // A window whose handler leaves its update region as it was would be
  // given WM_PAINT again at once: a bound keeps that from holding up the
  // work.
  constexpr int kMostPaints = 64;
  MSG msg;
  for (int i = 0; i < kMostPaints && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
    ::DispatchMessageW(&msg);
}

void endMessageLoops() {
  if (ended) return;
  ended = true;
  ::PostQuitMessage(0);  // wakes a loop that waits in GetMessageW
}

bool messageLoopsEnded() { return ended; }

void setBusyPointer(bool wantBusy) {
  busy = wantBusy;
  ::SetCursor(::LoadCursorW(nullptr, wantBusy ? IDC_WAIT : IDC_ARROW));
}

bool busyPointer() { return busy; }

}  // namespace gm::win32
