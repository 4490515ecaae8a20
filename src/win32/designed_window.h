// A Win32 top-level window made from a design (common/window_design.h):
// each control created in the design's order, which makes the order of
// the Tab key (WS_TABSTOP, WS_GROUP for the option groups), with its
// caption, access key, styles and designed state, and placed from twips at
// the window's dots per inch (again when the window moves to a monitor of
// another scale). The window itself has a fixed dialog border, no minimise
// and no maximise button, and the dialog manager's keyboard handling
// (DefDlgProcW): the message loop hands it to IsDialogMessageW
// (win32/message_loop.h).
//
// Controls inside a frame are the window's own children, placed at the
// frame's pixel place plus theirs, so that their notifications come to the
// window and the dialog manager visits them in order.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/window_design.h"

namespace gm::win32 {

class DesignedWindow {
 public:
  // `owner` (or null) owns the window: an owned window is not shown in the
  // task bar and stays above its owner. `dpi` 0 takes the scale of the
  // monitor the window is on; another value fixes it (tests).
  DesignedWindow(const design::WindowDesign& design, HWND owner, unsigned dpi = 0);
  virtual ~DesignedWindow();
  DesignedWindow(const DesignedWindow&) = delete;
  DesignedWindow& operator=(const DesignedWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  const design::WindowDesign& design() const { return design_; }
  unsigned dpi() const { return dpi_; }

  // The control of that name, or null.
  HWND control(std::string_view name) const;
  // Its child-window id (each control's index in the design plus 100).
  static int idOf(size_t index) { return static_cast<int>(index) + 100; }

  // Where the design puts a control, in pixels of the window's client area
  // at the window's scale (a frame's controls moved by the frame's place).
  RECT designedRect(const design::ControlDesign& control) const;

  // The window's outer size for the designed client area.
  SIZE outerSize() const;

  // Places everything for `dpi` dots per inch: fonts, controls, window size.
  void applyDpi(unsigned dpi);

  // Checks one option button of a group and clears the others; the checked
  // one is the group's only tab stop.
  void checkOption(std::string_view name);

  // The designed window behind a window handle, or null.
  static DesignedWindow* of(HWND hwnd);

  // Sees every message for this window or its controls before
  // IsDialogMessageW; true when it was used up here.
  virtual bool preTranslate(const MSG&) { return false; }

 protected:
  // A control's notification (WM_COMMAND): the control's design name.
  virtual void onCommand(std::string_view /*control*/, int /*notification*/) {}
  // Every other message; the default is the dialog manager's.
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT defaultHandle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT baseHandle(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  void freeFonts();
  void keepOptionGroupTabStop(size_t index);
  SIZE textExtent(size_t index) const;

  const design::WindowDesign& design_;
  HWND hwnd_ = nullptr;
  unsigned dpi_ = 96;
  bool fixedDpi_ = false;
  std::vector<HWND> controls_;  // by design index
  HFONT windowFont_ = nullptr;
  std::vector<HFONT> ownFonts_;  // by design index; null: the window's
};

// The dots per inch of the monitor the window is on (96 before Windows 10
// or where the window has no monitor).
unsigned dpiOfWindow(HWND hwnd);

}  // namespace gm::win32
