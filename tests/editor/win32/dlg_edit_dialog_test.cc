// The Win32 field-length dialog under Wine: its controls where the design
// puts them at 96 and 144 dots per inch, the example's fonts and styles,
// the tab order, and Esc taken before whichever control has the focus.
// Modal showings are ended by messages posted before the loop runs, with a
// watchdog that closes a dialog left open.
#include "editor/win32/win32_dlg_edit_dialog.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "editor/dlg_edit_design.h"
#include "support/fake_ui.h"
#include "support/win32/designed_window_checks.h"
#include "win32/design_fonts.h"

namespace gm::test {
namespace {

// The parameter is the dots per inch the dialog is created for.
class Win32DlgEditTest : public ::testing::TestWithParam<unsigned> {
 protected:
  Win32DlgEditTest() {
    gFieldLen = {9};
    gFieldCount = 1;
  }
  FakeUi ui;
  win32::Win32DlgEditDialog dialog{nullptr, ui, GetParam()};
};

// Returns the description of the control's font; the handle still belongs to the dialog's side and
// is not deleted here. A control without a font set gives a null handle, and the result stays all
// zero.
LOGFONTW fontOf(HWND control) {
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

LONG styleOf(HWND control) { return ::GetWindowLongW(control, GWL_STYLE); }

TEST_P(Win32DlgEditTest, ControlsSitWhereTheDesignPutsThem) {
  expectControlsWhereDesigned(dialog, GetParam());
  expectCaptionsFit(dialog, GetParam());
  expectFixedDialogBorder(dialog.hwnd());
  EXPECT_EQ(textOf(dialog.hwnd()), "固定フィールド長");
  EXPECT_FALSE(::IsWindowVisible(dialog.hwnd())) << "created hidden";
}

TEST_P(Win32DlgEditTest, BoxesHaveTheirStylesAndTheExampleItsFonts) {
  HWND txtLen = dialog.control("txtLen"), text1 = dialog.control("Text1"), text2 = dialog.control("Text2");
  // The mask also holds ES_READONLY, which is missing on the right: the box must be writable.
  // ES_WANTRETURN lets Enter start a new line.
  EXPECT_EQ(styleOf(txtLen) & (ES_MULTILINE | WS_VSCROLL | ES_RIGHT | ES_WANTRETURN | ES_READONLY),
            ES_MULTILINE | WS_VSCROLL | ES_RIGHT | ES_WANTRETURN);
  // Left alignment has no bit of its own, so it is checked as the absence of ES_RIGHT and
  // ES_CENTER.
  EXPECT_EQ(styleOf(text1) & (ES_MULTILINE | ES_READONLY | ES_RIGHT | ES_CENTER), ES_MULTILINE | ES_READONLY);
  EXPECT_EQ(styleOf(text2) & (ES_MULTILINE | ES_READONLY | ES_RIGHT), ES_MULTILINE | ES_READONLY | ES_RIGHT);
  // The button type is a number in the low bits, not a flag, so it is masked out and compared
  // whole.
  EXPECT_EQ(styleOf(dialog.control("OKButton")) & BS_TYPEMASK, BS_PUSHBUTTON) << "not a default button";
  EXPECT_EQ(textOf(text1), "-----+----+----+----+\r\n0123東京都    ABCDE00\r\n");
  EXPECT_EQ(textOf(text2), " 4\r\n10\r\n 5\r\n 2\r\n");

  const unsigned dpi = GetParam();
  LOGFONTW record = fontOf(text1), lengths = fontOf(text2);
  // 9 points are 12 pixels at 96 dots per inch and 18 at 144; 9.75 points are 13 and 19.5, so the
  // larger scale needs rounding.
  EXPECT_EQ(record.lfHeight, win32::fontHeightFor(9, dpi));
  EXPECT_EQ(lengths.lfHeight, win32::fontHeightFor(9.75, dpi));
  EXPECT_EQ(record.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lengths.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(std::wstring(record.lfFaceName), win32::chosenFace(*dlgEditDesign().find("Text1")->font));
  EXPECT_NE(std::wstring(record.lfFaceName), std::wstring(fontOf(txtLen).lfFaceName)) << "a font of its own";
}

INSTANTIATE_TEST_SUITE_P(Scales, Win32DlgEditTest, ::testing::Values(96u, 144u));

class Win32DlgEditModalTest : public ::testing::Test {
 protected:
  Win32DlgEditModalTest() {
    gFieldLen = {9};
    gFieldCount = 1;
    ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR id, DWORD) {
      ::KillTimer(nullptr, id);
      // The timer belongs to no window, so its callback runs from whichever message loop this
      // thread is in, the modal one included. WM_CLOSE makes showModal() return true, which fails
      // a test that expects a hide.
      if (watched && ::IsWindowVisible(watched)) ::PostMessageW(watched, WM_CLOSE, 0, 0);
    });
    watched = dialog.hwnd();
  }
  // The timer may still be pending; with no window to watch it does nothing.
  ~Win32DlgEditModalTest() override { watched = nullptr; }

  // Static because the timer callback is a plain function pointer and can't capture the fixture.
  static inline HWND watched = nullptr;
  FakeUi ui;
  win32::Win32DlgEditDialog dialog{nullptr, ui, 96};
};

TEST_F(Win32DlgEditModalTest, TabOrderAndEscFromEveryControl) {
  // The key goes to the control through the dialog's own loop: posted,
  // then the modal showing runs.
  for (const char* focus : {"txtLen", "OKButton", "Text1", "Text2"}) {
    SCOPED_TRACE(focus);
    ::PostMessageW(dialog.control(focus), WM_KEYDOWN, VK_ESCAPE, 0);
    // The posted key waits in the thread's queue until this loop fetches it. Sent directly, it
    // would reach the control without passing through the loop that takes Esc.
    EXPECT_FALSE(dialog.showModal()) << "hidden, not closed";
    EXPECT_FALSE(::IsWindowVisible(dialog.hwnd()));
  }
  EXPECT_EQ(gFieldCount, 1) << "Esc leaves the list";

  ::ShowWindow(dialog.hwnd(), SW_SHOW);
  std::vector<HWND> visited;
  ::SetFocus(dialog.control("txtLen"));
  // Five rounds for four controls: the last one records the return to txtLen.
  for (int i = 0; i < 5; ++i) {
    visited.push_back(::GetFocus());
    pressKey(VK_TAB);
  }
  EXPECT_EQ(visited, (std::vector<HWND>{dialog.control("txtLen"), dialog.control("OKButton"), dialog.control("Text1"),
                                        dialog.control("Text2"), dialog.control("txtLen")}))
      << "Command1 is never visited";
  ::ShowWindow(dialog.hwnd(), SW_HIDE);
}

TEST_F(Win32DlgEditModalTest, OkAndTheCloseBoxEndTheShowing) {
  ::SetWindowTextW(dialog.control("txtLen"), L" 4\r\n10\r\n 5\r\n 2\r\n");
  ::PostMessageW(dialog.control("OKButton"), BM_CLICK, 0, 0);
  // The click hides the dialog after storing four lengths, so the showing ends as not closed.
  EXPECT_FALSE(dialog.showModal());
  EXPECT_EQ(gFieldLen, (std::vector<int16_t>{4, 10, 5, 2}));

  ::SetWindowTextW(dialog.control("txtLen"), L"40000\r\n");
  ::PostMessageW(dialog.control("OKButton"), BM_CLICK, 0, 0);
  ::PostMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);  // after the error report: the close box
  // Posted messages come in order: the click fails on 40000 and leaves the dialog open, then
  // WM_CLOSE ends the same showing. Without it only the watchdog would.
  EXPECT_TRUE(dialog.showModal()) << "ended by the close request";
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "固定フィールド長設定エラー");
  // The four lengths are those stored by the first OK.
  EXPECT_EQ(gFieldCount, 4) << "the failed OK kept the list";
}

}  // namespace
}  // namespace gm::test
