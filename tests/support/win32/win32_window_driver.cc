/*
 * Turns design names into window handles, then acts on them or reads their state through Win32
 * calls. Keys are built as messages for the focused window and go through the program's own
 * dispatchMessage, while clicks, drops and the close box are sent straight to the window and
 * handled before the call returns. Focus, key state and timers belong to the calling thread, so
 * the driver has to run on the thread that owns the windows.
 */
#include "support/win32/win32_window_driver.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <utility>

#include "platform/win32/wide_text.h"
#include "support/win32/designed_window_checks.h"
#include "support/win32/drop_data.h"
#include "win32/message_loop.h"

namespace gm::test {
namespace {

// The keypad's Enter is Enter with the flag of the keys added to the first
// keyboards.
constexpr LPARAM kExtendedKey = LPARAM(1) << 24;

WPARAM virtualKey(Key key) {
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab: return VK_TAB;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Return:
    case Key::KeypadEnter: return VK_RETURN;
    case Key::Escape: return VK_ESCAPE;
  }
  return 0;
}

// Shift held down for the keys pressed meanwhile: the dialog manager asks
// the key state, not the message, which way Tab goes.
class ShiftDown {
 public:
  // The high bit, 0x80, marks a key as down. The state is read twice so that saved_ stays as it
  // was for the destructor to put back.
  ShiftDown() {
    ::GetKeyboardState(saved_);
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_SHIFT] |= 0x80;
    state[VK_LSHIFT] |= 0x80;
    ::SetKeyboardState(state);
  }
  ~ShiftDown() { ::SetKeyboardState(saved_); }
  ShiftDown(const ShiftDown&) = delete;
  ShiftDown& operator=(const ShiftDown&) = delete;

 private:
  BYTE saved_[256];
};

// Takes and handles what the handling of a key posted.
void handlePosted() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) win32::dispatchMessage(msg);
}

// The modal showing whileModal waits for; a timer's callback has no
// context of its own.
struct ModalWait {
  // Called at each poll tick, so it has to give null quietly while the window is missing.
  std::function<HWND()> window;  // null until it exists
  const std::function<void()>* inside;
  HWND shown = nullptr;
  bool ran = false;
};
// The innermost whileModal now running, or null; nested calls put the outer one back when they
// end.
ModalWait* waiting = nullptr;

}  // namespace

HWND Win32WindowDriver::find(const std::string& name) const {
  for (const auto& window : windows_) {
    win32::DesignedWindow* designed = window();
    if (!designed) continue;
    if (designed->design().name == name) return designed->hwnd();
    if (HWND control = designed->control(name)) return control;
  }
  return nullptr;
}

HWND Win32WindowDriver::get(const std::string& name) const {
  HWND hwnd = find(name);
  if (!hwnd) ADD_FAILURE() << "no window or control named " << name;
  return hwnd;
}

void Win32WindowDriver::focus(const std::string& control) {
  if (HWND hwnd = get(control)) ::SetFocus(hwnd);
}

void Win32WindowDriver::press(Key key) {
  // Both Enter keys are VK_RETURN; the extended bit in the key data alone tells them apart.
  if (key == Key::KeypadEnter) return pressKey(VK_RETURN, false, kExtendedKey);
  if (key != Key::ShiftTab) return pressKey(virtualKey(key));
  ShiftDown shift;
  pressKey(VK_TAB);
}

void Win32WindowDriver::type(const std::string& text) {
  for (wchar_t c : win32::widen(text)) {
    if (c == L'\n') {
      pressKey(VK_RETURN);
      continue;
    }
    // Sent as a character with no key-down before it; the focus is read anew each time, since the
    // last character may have moved it.
    MSG typed{::GetFocus(), WM_CHAR, WPARAM(c), 1, 0, {}};
    win32::dispatchMessage(typed);
    handlePosted();
  }
}

void Win32WindowDriver::pressAccessKey(char letter) {
  // Without `test::` the name would mean this member function and call itself. Lower case is what
  // Alt with an unshifted letter produces.
  test::pressAccessKey(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(letter))));
}

void Win32WindowDriver::click(const std::string& control) {
  // Returns only once the click is handled, so a click that opens a modal blocks until that ends
  // and can serve as whileModal's `open`.
  if (HWND hwnd = get(control)) ::SendMessageW(hwnd, BM_CLICK, 0, 0);
}

void Win32WindowDriver::drop(const std::string& control, const std::vector<std::string>& paths) {
  HWND hwnd = get(control);
  // Left before makeDrop, whose block only a receiver would free.
  if (!hwnd) return;
  std::vector<std::wstring> wide;
  for (const std::string& path : paths) wide.push_back(win32::widen(path));
  ::SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(wide)), 0);
}

void Win32WindowDriver::closeBox(const std::string& window) {
  if (HWND hwnd = get(window)) ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool Win32WindowDriver::whileModal(const std::string& window, const std::function<void()>& open,
                                   const std::function<void()>& inside) {
  // Looked for at each tick: `open` may make it (a dialog made afresh).
  ModalWait wait{.window = [this, window] { return find(window); }, .inside = &inside};
  ModalWait* outer = std::exchange(waiting, &wait);
  // A timer without a window: its callback runs when a message loop on this thread, here the
  // modal's, dispatches WM_TIMER.
  const UINT_PTR poll = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    // KillTimer leaves a WM_TIMER already queued in place, so `ran` keeps a late tick from running
    // `inside` twice.
    if (!waiting || waiting->ran) return;
    HWND shown = waiting->window();
    if (!shown || !::IsWindowVisible(shown)) return;
    ::KillTimer(nullptr, id);
    // Both are set before `inside` runs, as it may handle messages and so let the watchdog or a
    // late tick in.
    waiting->shown = shown;
    waiting->ran = true;
    (*waiting->inside)();
  });
  const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (waiting && waiting->shown && ::IsWindowVisible(waiting->shown)) {
      ADD_FAILURE() << "the modal showing was left open; the watchdog closes it";
      ::PostMessageW(waiting->shown, WM_CLOSE, 0, 0);
    }
  });
  // Blocks while the modal shows. The timers are killed afterwards even if they never fired, since
  // `wait` ends with this call.
  open();
  ::KillTimer(nullptr, poll);
  ::KillTimer(nullptr, watchdog);
  waiting = outer;
  return wait.ran;
}

std::string Win32WindowDriver::focused() {
  HWND focus = ::GetFocus();
  if (!focus) return {};
  for (const auto& window : windows_) {
    win32::DesignedWindow* designed = window();
    if (!designed) continue;
    if (designed->hwnd() == focus) return std::string(designed->design().name);
    for (const design::ControlDesign& c : designed->design().controls)
      if (designed->control(c.name) == focus) return std::string(c.name);
  }
  return {};
}

std::string Win32WindowDriver::text(const std::string& name) {
  HWND hwnd = get(name);
  if (!hwnd) return {};
  // One more than the length, for the closing NUL: "Open" needs 5, GetWindowTextW returns 4, and
  // the resize drops the NUL.
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return win32::narrow(text);
}

bool Win32WindowDriver::exists(const std::string& name) { return find(name) != nullptr; }

bool Win32WindowDriver::shown(const std::string& name) {
  HWND hwnd = get(name);
  return hwnd && ::IsWindowVisible(hwnd);
}

bool Win32WindowDriver::enabled(const std::string& name) {
  HWND hwnd = get(name);
  return hwnd && ::IsWindowEnabled(hwnd);
}

int Win32WindowDriver::mark(const std::string& control) {
  HWND hwnd = get(control);
  if (!hwnd) return -1;
  switch (::SendMessageW(hwnd, BM_GETCHECK, 0, 0)) {
    case BST_CHECKED: return 1;
    case BST_INDETERMINATE: return 2;
    default: return 0;
  }
}

bool Win32WindowDriver::tabStop(const std::string& control) {
  HWND hwnd = get(control);
  return hwnd && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP);
}

Selection Win32WindowDriver::selection(const std::string& control) {
  HWND hwnd = get(control);
  if (!hwnd) return {};
  DWORD from = 0, to = 0;
  ::SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  // The end is the position after the last selected character: "ell" in "hello" gives {1, 4}. With
  // nothing selected both are the caret's position.
  return {static_cast<int>(from), static_cast<int>(to)};
}

}  // namespace gm::test
