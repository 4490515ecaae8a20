// A window made from its design (common/window_design.h), driven as a user
// drives it and read as the user sees it, the same way in either toolkit:
// controls by their design names ("txtFile_0", "OKButton"), windows by
// their designs' names ("frmMain", "dlgEdit"). The Qt driver
// (support/qt/qt_window_driver.h) and the Win32 one
// (support/win32/win32_window_driver.h) implement it, so that one table of
// cases runs on both windows of a kind.
//
// Keys and clicks go through the toolkit's own event handling, to the
// window in front (the modal dialog while one is shown). A name that names
// nothing fails the test.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace gm::test {

enum class Key { Tab, ShiftTab, Up, Down, Return, KeypadEnter, Escape };

inline const char* keyName(Key key) {
  switch (key) {
    case Key::Tab: return "Tab";
    case Key::ShiftTab: return "Shift+Tab";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Return: return "Enter";
    case Key::KeypadEnter: return "keypad Enter";
    case Key::Escape: return "Esc";
  }
  return "?";
}

// A selection in UTF-16 units, as both toolkits count it: [from, to).
struct Selection {
  int from = 0, to = 0;
  bool operator==(const Selection&) const = default;
};
inline void PrintTo(const Selection& s, std::ostream* out) { *out << '[' << s.from << ", " << s.to << ')'; }

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;

  // The keyboard to a control, as the program gives it (no click).
  virtual void focus(const std::string& control) = 0;
  // A key pressed and released on the control with the keyboard.
  virtual void press(Key key) = 0;
  // Characters typed into the control with the keyboard; "\n" is Enter.
  virtual void type(const std::string& text) = 0;
  // Alt and a letter: the control whose caption marks it ("&X").
  virtual void pressAccessKey(char letter) = 0;
  // A click of the left mouse button on the control.
  virtual void click(const std::string& control) = 0;
  // Files dropped on a control (full paths), as the file manager drops them.
  virtual void drop(const std::string& control, const std::vector<std::string>& paths) = 0;
  // The window's close box.
  virtual void closeBox(const std::string& window) = 0;
  // Runs `open` (which shows `window` modally) and, once `window` is shown,
  // `inside`, in the showing's event loop; a watchdog ends a showing that
  // `inside` leaves open. False when `inside` never ran (nothing showed).
  virtual bool whileModal(const std::string& window, const std::function<void()>& open,
                          const std::function<void()>& inside) = 0;

  // The control with the keyboard, or the window when no control of it
  // has it; empty when it is none of the driver's.
  virtual std::string focused() = 0;
  // A control's text (lines end in CR LF), a button's caption, a window's
  // title.
  virtual std::string text(const std::string& name) = 0;
  // Whether a window or control of that name exists now (a window closed
  // with its close box may be gone).
  virtual bool exists(const std::string& name) = 0;
  virtual bool shown(const std::string& name) = 0;
  virtual bool enabled(const std::string& name) = 0;
  // A check box or option button: 0 clear, 1 ticked or selected, 2 grey.
  virtual int mark(const std::string& control) = 0;
  // Whether Tab stops at the control.
  virtual bool tabStop(const std::string& control) = 0;
  virtual Selection selection(const std::string& control) = 0;
};

}  // namespace gm::test
