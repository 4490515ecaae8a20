/*
 * Connects the native main window with its presenter in both directions. Clicks, drops and close
 * requests arrive as window messages and become presenter calls, which are skipped while no
 * presenter is attached; the presenter reads and changes the controls through the methods here.
 * Controls are found by their design names, and the name tables turn an index into a control and a
 * clicked control back into an index. Texts are UTF-16 in the controls and UTF-8 towards the
 * presenter.
 */
#include "app/win32/win32_main_window.h"

#include <commctrl.h>

#include <array>

#include "app/main_window_design.h"
#include "app/win32/file_drops.h"
#include "platform/win32/wide_text.h"

namespace gm::win32 {
namespace {

// A name's position in these tables is the index the presenter uses, so reordering one changes
// which control an index means.
constexpr std::array<std::string_view, 2> kFileBoxes = {"txtFile_0", "txtFile_1"};
constexpr std::array<std::string_view, 2> kBrowseButtons = {"cmdRef_0", "cmdRef_1"};
constexpr std::array<std::string_view, 3> kFormats = {"optType_0", "optType_1", "optType_2"};
constexpr std::array<std::string_view, 3> kCheckBoxes = {"chkAutoFit", "chkAutoFilter", "chkFreezePanes"};

// Code points to UTF-16 units, for selections given in characters.
int utf16Offset(const std::wstring& text, int codePoints) {
  size_t units = 0;
  // Each pass steps over one character, two units for a surrogate pair: after a plain letter and a
  // pair, 2 characters give 1 + 2 = 3 units. A count past the end stops at the text's length.
  for (int i = 0; i < codePoints && units < text.size(); ++i)
    units += IS_HIGH_SURROGATE(text[units]) && units + 1 < text.size() ? 2 : 1;
  return static_cast<int>(units);
}

std::wstring wideText(HWND hwnd) {
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  // GetWindowTextW returns the units copied without the NUL, so this drops the NUL's place and any
  // surplus, as the length asked for beforehand may be larger than the text.
  text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

std::string windowText(HWND hwnd) { return narrow(wideText(hwnd)); }

Win32MainWindow::Win32MainWindow(unsigned dpi) : DesignedWindow(mainWindowDesign(), nullptr, dpi) {
  // The box's index serves as the subclass id and comes back to fileBoxProc as its index; the
  // window's own address travels along as the reference data.
  for (UINT_PTR i = 0; i < kFileBoxes.size(); ++i) {
    HWND box = control(kFileBoxes[i]);
    ::SetWindowSubclass(box, fileBoxProc, i, reinterpret_cast<DWORD_PTR>(this));
    ::DragAcceptFiles(box, TRUE);
  }
}

// The boxes still exist here, since the base class is destroyed afterwards; unhooking them now
// keeps later messages from reaching fileBoxProc with a dead window pointer.
Win32MainWindow::~Win32MainWindow() {
  for (UINT_PTR i = 0; i < kFileBoxes.size(); ++i) ::RemoveWindowSubclass(control(kFileBoxes[i]), fileBoxProc, i);
}

// A drop on a file box comes to the box itself; it goes to the presenter
// and the box inserts nothing.
LRESULT CALLBACK Win32MainWindow::fileBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index,
                                              DWORD_PTR self) {
  if (message == WM_DROPFILES) {
    auto drop = reinterpret_cast<HDROP>(wParam);
    // The names are copied out before DragFinish frees the handle, and the drop is finished even
    // when no presenter takes it.
    DroppedFiles dropped = droppedFilesOf(drop);
    ::DragFinish(drop);
    auto* window = reinterpret_cast<Win32MainWindow*>(self);
    if (window->presenter_) window->presenter_->txtFile_OLEDragDrop(static_cast<int>(index), dropped);
    return 0;
  }
  return ::DefSubclassProc(box, message, wParam, lParam);
}

// An index outside the table, a negative one included, makes at() throw std::out_of_range.
HWND Win32MainWindow::txtFile(int index) const { return control(kFileBoxes.at(static_cast<size_t>(index))); }
HWND Win32MainWindow::optType(int index) const { return control(kFormats.at(static_cast<size_t>(index))); }
HWND Win32MainWindow::checkBox(settings::CheckSetting box) const {
  // The setting's enum value is used as the index, so the order of kCheckBoxes must follow the
  // enum.
  return control(kCheckBoxes.at(static_cast<size_t>(box)));
}
HWND Win32MainWindow::textBox(settings::TextSetting box) const {
  return control(box == settings::TextSetting::Row ? "txtRow" : "txtCol");
}

void Win32MainWindow::show(int showCommand) {
  ::ShowWindow(hwnd(), showCommand);
  ::SetFocus(txtFile(0));
}

std::string Win32MainWindow::caption() { return windowText(hwnd()); }

void Win32MainWindow::setCaption(const std::string& caption) { ::SetWindowTextW(hwnd(), widen(caption).c_str()); }

std::string Win32MainWindow::fileText(int index) { return windowText(txtFile(index)); }

void Win32MainWindow::setFileText(int index, const std::string& text) {
  ::SetWindowTextW(txtFile(index), widen(text).c_str());
}

void Win32MainWindow::selectFileText(int index, int start, int length) {
  HWND box = txtFile(index);
  const std::wstring text = wideText(box);
  const int from = utf16Offset(text, start);
  // The length is counted from the selection's start, as pairs before it must not count again:
  // with a pair first, start 1 and length 2 give from 2 and, for two plain letters, to 4.
  const int to = from + utf16Offset(text.substr(static_cast<size_t>(from)), length);
  ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
}

void Win32MainWindow::focusFileBox(int index) { ::SetFocus(txtFile(index)); }

bool Win32MainWindow::optTypeSelected(int index) {
  return ::SendMessageW(optType(index), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// As a click on the button would: the others clear and, when the choice
// changed, the presenter hears of it.
void Win32MainWindow::selectOptType(int index) {
  if (optTypeSelected(index)) return;
  checkOption(kFormats.at(static_cast<size_t>(index)));
  if (presenter_) presenter_->optType_Click(index);
}

void Win32MainWindow::setEditButtonEnabled(bool enabled) { ::EnableWindow(control("cmdEdit"), enabled); }

uintptr_t Win32MainWindow::handle() { return reinterpret_cast<uintptr_t>(hwnd()); }

// Sent rather than posted, so the close request has been handled when this returns.
void Win32MainWindow::close() { ::SendMessageW(hwnd(), WM_CLOSE, 0, 0); }

int16_t Win32MainWindow::checkState(settings::CheckSetting box) {
  switch (::SendMessageW(checkBox(box), BM_GETCHECK, 0, 0)) {
    case BST_CHECKED: return 1;
    case BST_INDETERMINATE: return 2;
    default: return 0;
  }
}

bool Win32MainWindow::setCheckState(settings::CheckSetting box, int16_t state) {
  static constexpr WPARAM kStates[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
  // Tested before the table is indexed: a state such as 3 leaves the box as it was and gives
  // false.
  if (state < 0 || state > 2) return false;
  ::SendMessageW(checkBox(box), BM_SETCHECK, kStates[state], 0);
  return true;
}

std::string Win32MainWindow::text(settings::TextSetting box) { return windowText(textBox(box)); }

void Win32MainWindow::setText(settings::TextSetting box, const std::string& text) {
  ::SetWindowTextW(textBox(box), widen(text).c_str());
}

void Win32MainWindow::onCommand(std::string_view control, int notification) {
  // Buttons report more than clicks, and other controls send notifications too; those end here. A
  // clicked control whose name matches nothing below is ignored.
  if (notification != BN_CLICKED || !presenter_) return;
  for (int i = 0; i < 2; ++i)
    if (control == kBrowseButtons[static_cast<size_t>(i)]) return presenter_->cmdRef_Click(i);
  for (int i = 0; i < 3; ++i)
    if (control == kFormats[static_cast<size_t>(i)]) return presenter_->optType_Click(i);
  if (control == "cmdEdit") return presenter_->cmdEdit_Click();
  if (control == "cmdExcel") return presenter_->cmdExcel_Click();
  if (control == "cmdExit") return presenter_->cmdExit_Click();
}

LRESULT Win32MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // QueryUnload saves the settings and ends the program; the window
      // goes with the process.
      if (presenter_ && !presenter_->ended()) presenter_->QueryUnload();
      // Returning here keeps the message from the base class. A second close request after the
      // presenter has ended does nothing.
      return 0;
    // Agrees to the session's end without saving yet, because another program may still refuse it.
    case WM_QUERYENDSESSION: return TRUE;
    // wParam is zero when the session's end was called off; the program then carries on unchanged.
    case WM_ENDSESSION:
      // The session ends: a close request like any other, so the settings
      // are saved before Windows ends the process.
      if (wParam) ::SendMessageW(hwnd(), WM_CLOSE, 0, 0);
      return 0;
  }
  return DesignedWindow::handleMessage(message, wParam, lParam);
}

}  // namespace gm::win32
