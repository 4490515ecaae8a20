// The painting a conversion keeps going on Windows: the waiting WM_PAINT
// messages are handled, while a click and a key posted to the window stay
// queued for the message loop that runs once the conversion is over; the
// services do so only while the pointer is the hourglass and only on the
// windows' thread. The taskbar's share, which Wine may not have, is
// quietly nothing there.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <thread>

#include "app/win32/win32_ui_services.h"
#include "win32/message_loop.h"

namespace gm::test {
namespace {

class CountingWindow {
 public:
  CountingWindow() {
    static const ATOM registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = proc;
      wc.hInstance = ::GetModuleHandleW(nullptr);
      wc.lpszClassName = L"gridmorph-paint-pump-test";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      return ::RegisterClassW(&wc);
    }();
    (void)registered;
    hwnd = ::CreateWindowExW(0, L"gridmorph-paint-pump-test", L"paint pump", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                             nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::ShowWindow(hwnd, SW_SHOWNA);
    runQueue();  // the first painting, and whatever showing it queued
    paints = clicks = keys = 0;
  }
  ~CountingWindow() { ::DestroyWindow(hwnd); }

  // Everything queued, as the message loop takes it.
  void runQueue() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  // What needs painting, a click and a key, all waiting.
  void queueWork() {
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::PostMessageW(hwnd, WM_KEYDOWN, VK_SPACE, 1);
  }

  HWND hwnd = nullptr;
  int paints = 0, clicks = 0, keys = 0;

 private:
  static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CountingWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
      switch (message) {
        case WM_PAINT: {
          PAINTSTRUCT ps;
          ::BeginPaint(hwnd, &ps);
          ::EndPaint(hwnd, &ps);
          ++self->paints;
          return 0;
        }
        case WM_LBUTTONDOWN: ++self->clicks; return 0;
        case WM_KEYDOWN: ++self->keys; return 0;
      }
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
};

TEST(PaintPump, PaintsWhatWaitsAndLeavesClicksAndKeysQueued) {
  CountingWindow window;
  window.queueWork();
  win32::dispatchWaitingPaints();
  EXPECT_EQ(window.paints, 1);
  EXPECT_EQ(window.clicks, 0);
  EXPECT_EQ(window.keys, 0);
  window.runQueue();
  EXPECT_EQ(window.clicks, 1);
  EXPECT_EQ(window.keys, 1);
  EXPECT_EQ(window.paints, 1);  // painted once: nothing was left to paint
}

TEST(PaintPump, TheServicesPaintOnlyWhileBusyAndOnlyOnTheWindowsThread) {
  CountingWindow window;
  std::chrono::steady_clock::time_point now{};
  // Every look at the clock a second later: every report is due, and the
  // share is shown on the taskbar button where the system has one.
  win32::Win32UiServices ui({}, nullptr, [&now] { return now += std::chrono::seconds(1); });
  ui.setOwner(window.hwnd);
  window.queueWork();

  ui.showProgress(0.5);  // no conversion under way
  EXPECT_EQ(window.paints, 0);
  ui.setMousePointer(kPointerHourglass);
  std::thread([&ui] { ui.showProgress(0.5); }).join();
  EXPECT_EQ(window.paints, 0);
  ui.showProgress(0.5);
  EXPECT_EQ(window.paints, 1);
  EXPECT_EQ(window.clicks, 0);
  ui.showProgress(0.75);
  ui.setMousePointer(kPointerNormal);  // the share goes

  window.runQueue();
  EXPECT_EQ(window.clicks, 1);
  EXPECT_EQ(window.keys, 1);
}

}  // namespace
}  // namespace gm::test
