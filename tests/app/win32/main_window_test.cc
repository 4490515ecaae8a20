// The Win32 main window under Wine, wired to the real presenter with fakes
// for the services: the table of behaviours it shares with the Qt window
// (app/main_window_cases.h), and what is Win32's own: its controls where
// the design puts them at 96 and 144 dots per inch and at a change of
// monitor scale, its styles, a close that leaves the window for the
// program's end, and the field-length dialog owned by the window and
// modal over it.
#include "app/win32/win32_main_window.h"

#include <gtest/gtest.h>

#include "app/main_window_cases.h"
#include "app/win32/win32_dialog_host.h"
#include "editor/win32/win32_dlg_edit_dialog.h"
#include "support/win32/designed_window_checks.h"
#include "support/win32/win32_window_driver.h"

namespace gm::test {
namespace {

class Win32MainWindowTest : public ::testing::Test, public MainWindowHarness {
 protected:
  explicit Win32MainWindowTest(unsigned dpi = 96) : window(dpi), dialogHost(window.hwnd(), ui, dpi) {
    window.attach(presenter_);
    presenter_.Initialize();
    presenter_.Load();
  }

  WindowDriver& driver() override { return driver_; }
  MainWindowView& view() override { return window; }
  frmMain& presenter() override { return presenter_; }
  void showWindow() override {
    window.show(SW_SHOW);
    ::SetActiveWindow(window.hwnd());
  }
  void endSession() override { ::SendMessageW(window.hwnd(), WM_ENDSESSION, TRUE, 0); }

  win32::Win32MainWindow window;
  win32::Win32FieldLengthDialogHost dialogHost;
  frmMain presenter_{window, fakes.services(ui, nativeFileSystem(), objects, dialogHost)};
  Win32WindowDriver driver_{{[this]() -> win32::DesignedWindow* { return &window; },
                             [this]() -> win32::DesignedWindow* { return dialogHost.dialog(); }}};
};

class Win32MainWindowCase : public Win32MainWindowTest, public ::testing::WithParamInterface<MainWindowCase> {};

TEST_P(Win32MainWindowCase, Holds) { runCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Win32MainWindowCase, ::testing::ValuesIn(mainWindowCases()), caseName);

// Passes the test parameter on as the window's dots per inch, so that one test body runs once for
// each scale.
class Win32MainWindowAtDpi : public Win32MainWindowTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  Win32MainWindowAtDpi() : Win32MainWindowTest(GetParam()) {}
};

TEST_P(Win32MainWindowAtDpi, ControlsSitWhereTheDesignPutsThem) {
  expectControlsWhereDesigned(window, GetParam());
  expectCaptionsFit(window, GetParam());
  expectFixedDialogBorder(window.hwnd());
  EXPECT_TRUE(::GetWindowLongW(window.hwnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW) << "in the task bar";
  EXPECT_EQ(window.caption(), "テキスト ⇒ Excel 整形     Ver1.1");
  // The dialog font at 9 points for the window's scale.
  LOGFONTW font{};
  auto hfont = reinterpret_cast<HFONT>(::SendMessageW(window.txtFile(0), WM_GETFONT, 0, 0));
  ASSERT_TRUE(::GetObjectW(hfont, sizeof font, &font));
  // A point is 1/72 inch, so 9 points are 96 * 9 / 72 = 12 pixels at 96 dots per inch and 18 at
  // 144. The height is negative because Windows then takes it as the character height without the
  // internal leading. The cast comes before the minus sign since the parameter is unsigned and
  // negating it would wrap.
  EXPECT_EQ(font.lfHeight, -static_cast<LONG>(GetParam() * 9 / 72));
}

INSTANTIATE_TEST_SUITE_P(Scales, Win32MainWindowAtDpi, ::testing::Values(96u, 144u));

// Moved to a monitor of another scale, the window lays itself out again.
TEST(Win32MainWindowScale, FollowsTheMonitorsScale) {
  win32::Win32MainWindow window;  // the monitor's scale
  // WM_DPICHANGED brings the new scale in both halves of wParam and a proposed window rectangle in
  // lParam. The window has to take over the rectangle's corner, 10 and 20, as well as lay out its
  // controls for 144.
  RECT suggested{10, 20, 10 + 800, 20 + 450};
  ::SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window.dpi(), 144u);
  expectControlsWhereDesigned(window, 144);
  RECT placed;
  ::GetWindowRect(window.hwnd(), &placed);
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
}

TEST_F(Win32MainWindowTest, DesignedStyles) {
  EXPECT_TRUE(::GetWindowLongW(window.control("Frame3"), GWL_STYLE) & BS_GROUPBOX);
  EXPECT_EQ(::GetWindowLongW(window.txtFile(0), GWL_STYLE) & ES_MULTILINE, 0);
  EXPECT_TRUE(::GetWindowLongW(window.txtFile(0), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(::GetWindowLongW(window.txtFile(1), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_FALSE(::GetWindowLongW(window.control("txtRow"), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

// A close request runs QueryUnload and leaves the window: the program's
// end takes it, with the process.
TEST_F(Win32MainWindowTest, AltXLeavesTheWindowForTheProgramsEnd) {
  showWindow();
  driver().pressAccessKey('x');
  EXPECT_EQ(fakes.program.ends, 1);
  EXPECT_TRUE(::IsWindow(window.hwnd()));
}

TEST_F(Win32MainWindowTest, TheFieldLengthDialogIsOwnedByTheWindowAndModalOverIt) {
  showWindow();
  driver().click("optType_2");
  win32::Win32DlgEditDialog* dialog = dialogHost.dialog();
  ASSERT_TRUE(dialog) << "created hidden at start-up";
  EXPECT_EQ(::GetWindow(dialog->hwnd(), GW_OWNER), window.hwnd());
  EXPECT_FALSE(::GetWindowLongW(dialog->hwnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW) << "not in the task bar";
  bool ownerDisabled = false;
  EXPECT_TRUE(driver().whileModal(
      "dlgEdit", [this] { driver().click("cmdEdit"); },
      [&] {
        ownerDisabled = !::IsWindowEnabled(window.hwnd());
        driver().press(Key::Escape);
      }));
  EXPECT_TRUE(ownerDisabled) << "modal: the owner took no input";
  EXPECT_TRUE(::IsWindowEnabled(window.hwnd()));
}

}  // namespace
}  // namespace gm::test
