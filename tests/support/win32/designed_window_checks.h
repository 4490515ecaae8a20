// Checks of a Win32 window made from its design, shared by both windows'
// tests: every control where the design puts it (within one pixel of its
// twips at the window's dots per inch, a frame's controls moved by the
// frame), with its caption; the window's client size and border; and the
// keyboard, driven through the program's own message handling.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "common/window_design.h"
#include "platform/win32/wide_text.h"
#include "win32/designed_window.h"
#include "win32/message_loop.h"

namespace gm::test {

inline std::string textOf(HWND hwnd) {
  wchar_t text[512] = {};
  ::GetWindowTextW(hwnd, text, 512);
  return win32::narrow(text);
}

// The control's rectangle in its window's client area.
inline RECT placeOf(HWND control) {
  RECT r;
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The left and top edge of a control in twips from the window's client
// area, frames included.
inline POINT twipsOrigin(const design::WindowDesign& design, const design::ControlDesign& c) {
  POINT p{c.rect.left, c.rect.top};
  for (const design::ControlDesign* frame = design.find(c.parent); frame; frame = design.find(frame->parent)) {
    p.x += frame->rect.left;
    p.y += frame->rect.top;
  }
  return p;
}

inline void expectControlsWhereDesigned(const win32::DesignedWindow& window, unsigned dpi) {
  const design::WindowDesign& design = window.design();
  const double scale = dpi / 1440.0;
  RECT client;
  ::GetClientRect(window.hwnd(), &client);
  EXPECT_NEAR(client.right, design.clientWidth * scale, 1);
  EXPECT_NEAR(client.bottom, design.clientHeight * scale, 1);
  for (const design::ControlDesign& c : design.controls) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi");
    HWND control = window.control(c.name);
    ASSERT_TRUE(control);
    const RECT r = placeOf(control);
    const POINT origin = twipsOrigin(design, c);
    EXPECT_NEAR(r.left, origin.x * scale, 1);
    EXPECT_NEAR(r.top, origin.y * scale, 1);
    if (c.sizedToText) {
      // Its caption's size in the font it has, inside the window.
      EXPECT_GT(r.right - r.left, 0);
      EXPECT_LE(r.right, client.right);
    } else {
      EXPECT_NEAR(r.right, (origin.x + c.rect.width) * scale, 1);
      EXPECT_NEAR(r.bottom, (origin.y + c.rect.height) * scale, 1);
    }
    EXPECT_EQ(textOf(control), c.caption);
    EXPECT_EQ(::IsWindowEnabled(control) != FALSE, c.enabled);
    EXPECT_EQ((::GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0, c.visible);
  }
}

// The width of a control's caption in the font it has ("&" marks a key and
// takes no room).
inline int captionWidth(HWND control) {
  HDC dc = ::GetDC(control);
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  wchar_t text[512] = {};
  ::GetWindowTextW(control, text, 512);
  RECT r{};
  ::DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return r.right - r.left;
}

// With the design's font every caption fits its control, beside a check
// box's or option button's mark and inside a button's edges.
inline void expectCaptionsFit(const win32::DesignedWindow& window, unsigned dpi) {
  const int mark = ::MulDiv(13 + 4, static_cast<int>(dpi), 96);
  for (const design::ControlDesign& c : window.design().controls) {
    int room = 0;
    switch (c.kind) {
      case design::ControlKind::Button: room = 8; break;
      case design::ControlKind::CheckBox:
      case design::ControlKind::OptionButton: room = mark; break;
      case design::ControlKind::Frame: room = 16; break;
      case design::ControlKind::Label:
      case design::ControlKind::TextBox: continue;
    }
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi");
    const RECT r = placeOf(window.control(c.name));
    EXPECT_LE(captionWidth(window.control(c.name)) + room, r.right - r.left);
  }
}

// A fixed dialog border: no sizing border, no minimise or maximise button,
// the close box (the window menu) there.
inline void expectFixedDialogBorder(HWND window) {
  const LONG style = ::GetWindowLongW(window, GWL_STYLE);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
}

// A key pressed on the focused control, handled as the program's message
// loop handles it; then whatever it posted. `flags` go into the messages'
// key data (the extended-key bit, say).
inline void pressKey(WPARAM key, bool alt = false, LPARAM flags = 0) {
  HWND focus = ::GetFocus();
  MSG down{focus, alt ? UINT(WM_SYSKEYDOWN) : UINT(WM_KEYDOWN), key, (alt ? LPARAM(1) << 29 : 0) | flags, 0, {}};
  win32::dispatchMessage(down);
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) win32::dispatchMessage(msg);
  MSG up{::GetFocus(), alt ? UINT(WM_SYSKEYUP) : UINT(WM_KEYUP), key, (LPARAM(3) << 30) | flags, 0, {}};
  win32::dispatchMessage(up);
}

// An access key as the message loop sees it: Alt and the letter.
inline void pressAccessKey(wchar_t letter) {
  MSG msg{::GetFocus(), WM_SYSCHAR, WPARAM(letter), LPARAM(1) << 29, 0, {}};
  win32::dispatchMessage(msg);
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) win32::dispatchMessage(msg);
}

}  // namespace gm::test
