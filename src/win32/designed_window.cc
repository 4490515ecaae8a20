/*
 * Builds a window and its child controls from a design and lays them out for a given dpi. The
 * constructor creates the window, during which windowProc ties the object to its handle; then
 * createControls makes the children without a size, and applyDpi gives them fonts and places.
 * controls_ and ownFonts_ run parallel to the design's controls, so one index means the same
 * control in all three. Later messages pass from windowProc to handleMessage, which reports
 * control notifications through onCommand and leaves what it does not handle to the dialog
 * manager.
 */
#include "win32/designed_window.h"

#include "platform/win32/wide_text.h"
#include "win32/design_fonts.h"
#include "win32/message_loop.h"

namespace gm::win32 {
namespace {

using design::ControlDesign;
using design::ControlKind;

constexpr wchar_t kClassName[] = L"GridmorphDesignedWindow";
constexpr wchar_t kSelfProperty[] = L"gridmorph.designed";

// The program's icon: its first icon resource, when it has one.
BOOL CALLBACK keepFirstIcon(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  auto* first = reinterpret_cast<std::wstring*>(found);
  // Numbered resources are kept as "#n", which the loaders take as well.
  *first = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
  // Stops the enumeration, so a later icon cannot replace the first.
  return FALSE;
}

HICON programIcon(int size) {
  std::wstring name;
  ::EnumResourceNamesW(nullptr, RT_GROUP_ICON, keepFirstIcon, reinterpret_cast<LONG_PTR>(&name));
  if (name.empty()) return nullptr;
  // LR_SHARED leaves the icon with the system, so nobody may destroy the handle.
  return static_cast<HICON>(
      ::LoadImageW(::GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}

void registerClassOnce(HINSTANCE instance, WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = DLGWINDOWEXTRA;  // the dialog manager keeps its state there
  wc.hInstance = instance;
  wc.hIcon = programIcon(::GetSystemMetrics(SM_CXICON));
  wc.hIconSm = programIcon(::GetSystemMetrics(SM_CXSMICON));
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A class background may be a system colour's index plus one, so that index 0 is not taken for
  // no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  // A failed registration leaves the flag false, so the next window tries again.
  registered = ::RegisterClassExW(&wc) != 0;
}

// The part of a control's creation that follows from its kind; createControls adds the child,
// visibility, enabled and group styles.
struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass classOf(const ControlDesign& c) {
  const DWORD align = c.alignment == design::Alignment::Right ? ES_RIGHT : ES_LEFT;
  switch (c.kind) {
    case ControlKind::Label: return {L"STATIC", SS_LEFT, 0};
    case ControlKind::TextBox: {
      DWORD style = WS_TABSTOP | align;
      if (c.multiLine) {
        // Without ES_AUTOHSCROLL a multi-line box wraps its text at the right edge.
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
        if (c.verticalScrollBar) style |= WS_VSCROLL;
      } else {
        style |= ES_AUTOHSCROLL;
      }
      // An editable multi-line box takes Enter as a new line.
      style |= c.readOnly ? ES_READONLY : (c.multiLine ? ES_WANTRETURN : 0);
      return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case ControlKind::Button:
      return {L"BUTTON", WS_TABSTOP | static_cast<DWORD>(c.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    case ControlKind::Frame: return {L"BUTTON", BS_GROUPBOX, 0};
    // The selected one of a group is its tab stop (keepOptionGroupTabStop).
    case ControlKind::OptionButton: return {L"BUTTON", BS_AUTORADIOBUTTON | (c.checked ? WS_TABSTOP : 0u), 0};
    // Three-state boxes are toggled here, so that a click only ticks and
    // clears and greyed comes from the program alone.
    case ControlKind::CheckBox:
      return {L"BUTTON", WS_TABSTOP | static_cast<DWORD>(c.threeState ? BS_3STATE : BS_AUTOCHECKBOX), 0};
  }
  return {L"STATIC", 0, 0};
}

bool isOption(const design::WindowDesign& d, size_t i) {
  // An index past the end gives false, so the scans for the end of an option run can ask about
  // last + 1 without a check of their own.
  return i < d.controls.size() && d.controls[i].kind == ControlKind::OptionButton;
}

using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using DpiForWindow = UINT(WINAPI*)(HWND);

template <typename Function>
Function user32Function(const char* name) {
  // Looked up at run time because older Windows versions lack these functions, and a direct import
  // would keep the program from starting there. The result is null when the function is missing.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

unsigned dpiOfWindow(HWND hwnd) {
  static const DpiForWindow dpiForWindow = user32Function<DpiForWindow>("GetDpiForWindow");
  if (dpiForWindow && hwnd) {
    // A dpi of 0 means the call failed, and the screen's value below is used instead.
    if (UINT dpi = dpiForWindow(hwnd)) return dpi;
  }
  HDC screen = ::GetDC(nullptr);
  int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

DesignedWindow::DesignedWindow(const design::WindowDesign& design, HWND owner, unsigned dpi)
    : design_(design), fixedDpi_(dpi != 0) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  registerClassOnce(instance, windowProc);
  // Fixed dialog border: a caption and the window menu with its close
  // command, no sizing border, no minimise or maximise button.
  DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
  DWORD exStyle = WS_EX_CONTROLPARENT | (design.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_DLGMODALFRAME);
  int x = CW_USEDEFAULT;  // where the system puts a new window
  if (owner) {
    style |= WS_POPUP;
    // CW_USEDEFAULT is meant for overlapped windows only, so an owned popup starts at 0, 0. The
    // size is 0 either way until applyDpi sets it.
    x = 0;
  }
  ::CreateWindowExW(exStyle, kClassName, widen(design.caption).c_str(), style, x, x == 0 ? 0 : CW_USEDEFAULT, 0, 0,
                    owner, nullptr, instance, this);
  // windowProc sets hwnd_ during WM_NCCREATE, inside the call above, so the call's result is not
  // needed. If it is still null, no controls or fonts are made.
  if (!hwnd_) return;
  createControls();
  applyDpi(fixedDpi_ ? dpi : dpiOfWindow(hwnd_));
}

// The links to the object are cut before DestroyWindow, because that call sends further messages.
// With the user data cleared, windowProc hands them to DefDlgProcW and not to an object whose
// derived part is already gone. The fonts go last, after the controls that use them.
DesignedWindow::~DesignedWindow() {
  if (hwnd_) {
    ::RemovePropW(hwnd_, kSelfProperty);
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
  freeFonts();
}

// Reads the named property and not GWLP_USERDATA, since a window of another class may keep a value
// of its own there. Such a window lacks the property and gives null.
DesignedWindow* DesignedWindow::of(HWND hwnd) {
  return hwnd ? static_cast<DesignedWindow*>(::GetPropW(hwnd, kSelfProperty)) : nullptr;
}

HWND DesignedWindow::control(std::string_view name) const {
  for (size_t i = 0; i < controls_.size(); ++i)
    if (design_.controls[i].name == name) return controls_[i];
  return nullptr;
}

void DesignedWindow::createControls() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  controls_.clear();
  for (size_t i = 0; i < design_.controls.size(); ++i) {
    const ControlDesign& c = design_.controls[i];
    ControlClass cls = classOf(c);
    DWORD style = WS_CHILD | cls.style;
    if (c.visible) style |= WS_VISIBLE;
    if (!c.enabled) style |= WS_DISABLED;
    // Every control starts a group of its own but for the option buttons
    // after the first of a run: the arrow keys move among those.
    if (!(c.kind == ControlKind::OptionButton && i > 0 && isOption(design_, i - 1))) style |= WS_GROUP;
    // For a child window the menu argument carries the control id. Place and size stay 0 until
    // applyDpi.
    HWND child = ::CreateWindowExW(cls.exStyle, cls.className, widen(c.caption).c_str(), style, 0, 0, 0, 0, hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(i))), instance, nullptr);
    if (c.kind == ControlKind::OptionButton || c.kind == ControlKind::CheckBox)
      ::SendMessageW(child, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // A child that could not be created is still stored, as null, so that later indexes keep
    // matching the design.
    controls_.push_back(child);
  }
}

void DesignedWindow::freeFonts() {
  if (windowFont_) ::DeleteObject(windowFont_);
  // Reset so that a later call, from applyDpi or the destructor, does not delete the same font
  // twice.
  windowFont_ = nullptr;
  for (HFONT font : ownFonts_)
    if (font) ::DeleteObject(font);
  ownFonts_.clear();
}

RECT DesignedWindow::designedRect(const ControlDesign& c) const {
  const design::PixelRect p = design::pixelsOf(c.rect, dpi_, dpi_);
  RECT r{p.left, p.top, p.right, p.bottom};
  // Frames may be nested: the recursion adds up the offsets of all frames around the control. With
  // a frame at 10, 20 and a control at 5, 8 inside it, the result starts at 15, 28. The chain of
  // parents must not loop, since only a control without a known parent ends it.
  if (const ControlDesign* frame = c.parent.empty() ? nullptr : design_.find(c.parent)) {
    RECT f = designedRect(*frame);
    ::OffsetRect(&r, f.left, f.top);
  }
  return r;
}

// Needs the fonts for this index and the window to exist already, which is why applyDpi creates
// them before it measures. The old font is selected back before the device context is released.
SIZE DesignedWindow::textExtent(size_t index) const {
  HWND child = controls_[index];
  HDC dc = ::GetDC(child);
  HFONT font = ownFonts_[index] ? ownFonts_[index] : windowFont_;
  HGDIOBJ old = ::SelectObject(dc, font);
  std::wstring text = widen(design_.controls[index].caption);
  RECT r{};
  // DT_CALCRECT measures as the static control draws: "&" marks a key.
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
  ::SelectObject(dc, old);
  ::ReleaseDC(child, dc);
  return {r.right - r.left, r.bottom - r.top};
}

SIZE DesignedWindow::outerSize() const {
  RECT r{0, 0, design::twipsToPixels(design_.clientWidth, dpi_), design::twipsToPixels(design_.clientHeight, dpi_)};
  DWORD style = static_cast<DWORD>(::GetWindowLongW(hwnd_, GWL_STYLE));
  DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(hwnd_, GWL_EXSTYLE));
  // The border and caption are drawn at the scale Windows gives the
  // window, which a fixed scale (tests) does not change.
  static const AdjustForDpi adjustForDpi = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  if (!(adjustForDpi && adjustForDpi(&r, style, FALSE, exStyle, dpiOfWindow(hwnd_))))
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  // AdjustWindowRectEx moves left and top below zero, so the size is the difference and not right
  // and bottom. With a border of 3, a client width of 200 becomes -3 to 203, which is 206.
  return {r.right - r.left, r.bottom - r.top};
}

void DesignedWindow::applyDpi(unsigned dpi) {
  dpi_ = dpi;
  freeFonts();
  windowFont_ = createDesignFont(design_.font, dpi);
  // Sized before the loop, because both the font message and textExtent index it, and null there
  // stands for the window's font.
  ownFonts_.assign(design_.controls.size(), nullptr);
  for (size_t i = 0; i < design_.controls.size(); ++i) {
    const ControlDesign& c = design_.controls[i];
    if (c.font) ownFonts_[i] = createDesignFont(*c.font, dpi);
    ::SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(ownFonts_[i] ? ownFonts_[i] : windowFont_),
                   FALSE);
    RECT r = designedRect(c);
    // Only the top left corner of the design is kept for such a label; its width and height come
    // from the text in the font just made, so they change with the dpi.
    if (c.kind == ControlKind::Label && c.sizedToText) {
      SIZE text = textExtent(i);
      r.right = r.left + text.cx;
      r.bottom = r.top + text.cy;
    }
    ::SetWindowPos(controls_[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SIZE outer = outerSize();
  ::SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void DesignedWindow::keepOptionGroupTabStop(size_t index) {
  // A group is an unbroken run of option buttons in design order, the same rule createControls
  // uses for WS_GROUP. With options at 3, 4 and 5, index 4 widens to first 3 and last 5. If none
  // is checked, the whole run loses its tab stop.
  size_t first = index, last = index;
  while (first > 0 && isOption(design_, first - 1)) --first;
  while (isOption(design_, last + 1)) ++last;
  for (size_t i = first; i <= last; ++i) {
    LONG style = ::GetWindowLongW(controls_[i], GWL_STYLE);
    bool checked = ::SendMessageW(controls_[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    ::SetWindowLongW(controls_[i], GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

// A name that is missing or belongs to another kind of control changes nothing. BM_SETCHECK sends
// no click, so onCommand is not called for a change made here.
void DesignedWindow::checkOption(std::string_view name) {
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (design_.controls[i].name != name || !isOption(design_, i)) continue;
    size_t first = i, last = i;
    while (first > 0 && isOption(design_, first - 1)) --first;
    while (isOption(design_, last + 1)) ++last;
    for (size_t j = first; j <= last; ++j)
      ::SendMessageW(controls_[j], BM_SETCHECK, j == i ? BST_CHECKED : BST_UNCHECKED, 0);
    keepOptionGroupTabStop(i);
    return;
  }
}

LRESULT CALLBACK DesignedWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // This is the object the constructor passed as the last argument of CreateWindowExW. It is
    // stored now so that the messages that follow during creation already reach it.
    auto* self = static_cast<DesignedWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    ::SetPropW(hwnd, kSelfProperty, self);
  }
  auto* self = reinterpret_cast<DesignedWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages come before WM_NCCREATE, and others after the destructor has cleared the link;
  // neither has an object to go to.
  if (!self) return ::DefDlgProcW(hwnd, message, wParam, lParam);
  return self->handleMessage(message, wParam, lParam);
}

LRESULT DesignedWindow::defaultHandle(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefDlgProcW(hwnd_, message, wParam, lParam);
}

LRESULT DesignedWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      auto from = reinterpret_cast<HWND>(lParam);
      for (size_t i = 0; from && i < controls_.size(); ++i) {
        if (controls_[i] != from) continue;
        const ControlDesign& c = design_.controls[i];
        const int notification = HIWORD(wParam);
        // The button has already moved the check within its group when the click arrives, so the
        // tab stop can follow it here.
        if (notification == BN_CLICKED && c.kind == ControlKind::OptionButton) keepOptionGroupTabStop(i);
        if (notification == BN_CLICKED && c.kind == ControlKind::CheckBox && c.threeState) {
          // A greyed box is not BST_CHECKED, so a click on it ticks it.
          bool ticked = ::SendMessageW(from, BM_GETCHECK, 0, 0) == BST_CHECKED;
          ::SendMessageW(from, BM_SETCHECK, ticked ? BST_UNCHECKED : BST_CHECKED, 0);
        }
        // Called after the tab stop and tick are settled, so a handler that asks for the state
        // gets the new one.
        onCommand(c.name, notification);
        return 0;
      }
      // IDOK and IDCANCEL from the dialog manager (Enter, Esc): the windows
      // handle their keys themselves.
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      // Read-only boxes keep the white of a text box.
      auto box = reinterpret_cast<HWND>(lParam);
      // The low style bits mean different things in each window class, so the class name is
      // checked as well.
      if (::GetWindowLongW(box, GWL_STYLE) & ES_READONLY) {
        // Holds seven characters and the null; a longer name is cut, and cannot then equal EDIT.
        wchar_t cls[8] = {};
        ::GetClassNameW(box, cls, 8);
        if (::lstrcmpiW(cls, L"EDIT") == 0) {
          ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
          // A system colour brush belongs to the system and must not be deleted.
          return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
        }
      }
      break;
    }
    case WM_SETCURSOR:
      if (busyPointer()) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // TRUE ends the handling, so a control under the pointer does not set its own cursor
        // afterwards.
        return TRUE;
      }
      break;
    case WM_DPICHANGED:
      if (!fixedDpi_) {
        // applyDpi works out the window's size itself, so only the position is taken from the
        // suggested rectangle.
        applyDpi(LOWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
  }
  return defaultHandle(message, wParam, lParam);
}

}  // namespace gm::win32
