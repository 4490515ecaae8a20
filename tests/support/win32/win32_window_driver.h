// The window driver for windows made from their designs with
// win32/designed_window.h, under Wine: keys as the program's message loop
// hands them on (win32/message_loop.h: the window's own key handling, then
// the dialog manager's), clicks as BM_CLICK, drops as the WM_DROPFILES
// Explorer sends, modal showings ended from a timer in their message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/window_driver.h"
#include "win32/designed_window.h"

namespace gm::test {

class Win32WindowDriver : public WindowDriver {
 public:
  // Each function gives one of the driver's windows, or null while it does
  // not exist (a dialog between its close box and its next opening).
  explicit Win32WindowDriver(std::vector<std::function<win32::DesignedWindow*()>> windows)
      : windows_(std::move(windows)) {}

  void focus(const std::string& control) override;
  void press(Key key) override;
  void type(const std::string& text) override;
  void pressAccessKey(char letter) override;
  void click(const std::string& control) override;
  void drop(const std::string& control, const std::vector<std::string>& paths) override;
  void closeBox(const std::string& window) override;
  bool whileModal(const std::string& window, const std::function<void()>& open,
                  const std::function<void()>& inside) override;

  std::string focused() override;
  std::string text(const std::string& name) override;
  bool exists(const std::string& name) override;
  bool shown(const std::string& name) override;
  bool enabled(const std::string& name) override;
  int mark(const std::string& control) override;
  bool tabStop(const std::string& control) override;
  Selection selection(const std::string& control) override;

 private:
  // The window or control of that name, or null.
  HWND find(const std::string& name) const;
  // The same, failing the test when there is none.
  HWND get(const std::string& name) const;

  std::vector<std::function<win32::DesignedWindow*()>> windows_;
};

}  // namespace gm::test
