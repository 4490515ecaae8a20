// The Win32 main window under Wine, wired to the real presenter with fakes
// for the services: its controls where the design puts them at 96 and 144
// dots per inch, the tab order and the format group's arrow keys, the
// access key, the three-state boxes, drops, close requests and the
// field-length dialog opened from cmdEdit.
#include "app/win32/win32_main_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/fake_main_window.h"
#include "app/main_window_design.h"
#include "app/win32/drop_data.h"
#include "app/win32/win32_dialog_host.h"
#include "common/globals.h"
#include "editor/win32/win32_dlg_edit_dialog.h"
#include "support/fake_ui.h"
#include "support/recording_automation.h"
#include "support/temp_dir.h"
#include "support/win32/designed_window_checks.h"

namespace gm::test {
namespace {

using settings::CheckSetting;

class Win32MainWindowTest : public ::testing::Test {
 protected:
  explicit Win32MainWindowTest(unsigned dpi = 96) : window(dpi), dialogHost(window.hwnd(), ui, dpi) {
    gFieldLen.clear();
    gFieldCount = 0;
    process.folder = dir.path();
    window.attach(presenter);
    presenter.Initialize();
    presenter.Load();
  }

  void showActive() {
    window.show(SW_SHOW);
    ::SetActiveWindow(window.hwnd());
    ::SetFocus(window.txtFile(0));
  }

  // The names of the controls the Tab key visits, from txtFile(0).
  std::vector<std::string> tabStops(int count) {
    ::SetFocus(window.txtFile(0));
    std::vector<std::string> visited;
    for (int i = 0; i < count; ++i) {
      visited.push_back(nameOf(::GetFocus()));
      pressKey(VK_TAB);
    }
    return visited;
  }

  std::string nameOf(HWND control) {
    for (const design::ControlDesign& c : mainWindowDesign().controls)
      if (window.control(c.name) == control) return std::string(c.name);
    return "?";
  }

  TempDir dir;
  FakeUi ui;
  FakeProcess process;
  RecordingFactory objects;
  FakeProfile profile;
  FakeFileDialog fileDialog;
  FakeProgram program;
  win32::Win32MainWindow window;
  win32::Win32FieldLengthDialogHost dialogHost;
  frmMain presenter{window, {ui, nativeFileSystem(), process, objects, profile, fileDialog, dialogHost, program}};
};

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
  EXPECT_EQ(font.lfHeight, -static_cast<LONG>(GetParam() * 9 / 72));
}

INSTANTIATE_TEST_SUITE_P(Scales, Win32MainWindowAtDpi, ::testing::Values(96u, 144u));

// Moved to a monitor of another scale, the window lays itself out again.
TEST(Win32MainWindowScale, FollowsTheMonitorsScale) {
  win32::Win32MainWindow window;  // the monitor's scale
  RECT suggested{10, 20, 10 + 800, 20 + 450};
  ::SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window.dpi(), 144u);
  expectControlsWhereDesigned(window, 144);
  RECT placed;
  ::GetWindowRect(window.hwnd(), &placed);
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
}

TEST_F(Win32MainWindowTest, DesignedStatesAndStyles) {
  EXPECT_TRUE(window.optTypeSelected(0));
  EXPECT_FALSE(window.optTypeSelected(1) || window.optTypeSelected(2));
  EXPECT_FALSE(::IsWindowEnabled(window.control("cmdEdit")));
  for (CheckSetting box : {CheckSetting::AutoFit, CheckSetting::AutoFilter, CheckSetting::FreezePanes})
    EXPECT_EQ(window.checkState(box), 1);
  EXPECT_EQ(window.text(settings::TextSetting::Row), "0");
  EXPECT_TRUE(::GetWindowLongW(window.control("Frame3"), GWL_STYLE) & BS_GROUPBOX);
  EXPECT_EQ(::GetWindowLongW(window.txtFile(0), GWL_STYLE) & ES_MULTILINE, 0);
  EXPECT_TRUE(::GetWindowLongW(window.txtFile(0), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(::GetWindowLongW(window.txtFile(1), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_FALSE(::GetWindowLongW(window.control("txtRow"), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(Win32MainWindowTest, TabVisitsTheSelectedFormatThenTheSettings) {
  showActive();
  std::vector<std::string> expected = {"txtFile_0",  "cmdRef_0",      "txtFile_1",      "cmdRef_1", "optType_0",
                                       "chkAutoFit", "chkAutoFilter", "chkFreezePanes", "cmdExcel", "cmdExit",
                                       "txtRow",     "txtCol",        "txtFile_0"};
  EXPECT_EQ(tabStops(13), expected);

  ::SendMessageW(window.optType(2), BM_CLICK, 0, 0);
  expected[4] = "optType_2";
  expected.insert(expected.begin() + 5, "cmdEdit");
  EXPECT_EQ(tabStops(14), expected) << "one stop for the group; cmdEdit while enabled";
}

TEST_F(Win32MainWindowTest, ArrowKeysAndClicksOnTheFormatSetTheEditButton) {
  showActive();
  HWND cmdEdit = window.control("cmdEdit");
  ::SetFocus(window.optType(0));
  pressKey(VK_DOWN);
  EXPECT_TRUE(window.optTypeSelected(1));
  EXPECT_FALSE(::IsWindowEnabled(cmdEdit));
  pressKey(VK_DOWN);
  EXPECT_TRUE(window.optTypeSelected(2));
  EXPECT_TRUE(::IsWindowEnabled(cmdEdit));
  pressKey(VK_UP);
  EXPECT_TRUE(window.optTypeSelected(1));
  EXPECT_FALSE(::IsWindowEnabled(cmdEdit));
  ::SendMessageW(window.optType(2), BM_CLICK, 0, 0);
  EXPECT_TRUE(::IsWindowEnabled(cmdEdit));
  ::SendMessageW(window.optType(0), BM_CLICK, 0, 0);
  EXPECT_FALSE(::IsWindowEnabled(cmdEdit));

  // The presenter's selection behaves as a click.
  window.selectOptType(2);
  EXPECT_TRUE(::IsWindowEnabled(cmdEdit));
  window.selectOptType(1);
  EXPECT_FALSE(window.optTypeSelected(0) || window.optTypeSelected(2));
  EXPECT_FALSE(::IsWindowEnabled(cmdEdit));
  EXPECT_TRUE(::GetWindowLongW(window.optType(1), GWL_STYLE) & WS_TABSTOP) << "the group's tab stop follows";
  EXPECT_FALSE(::GetWindowLongW(window.optType(0), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Win32MainWindowTest, AltXClosesTheWindowThroughQueryUnload) {
  showActive();
  EXPECT_EQ(textOf(window.control("cmdExit")), "終了(&X)");
  pressAccessKey(L'x');
  EXPECT_EQ(program.ends, 1);
  EXPECT_FALSE(profile.writes.empty()) << "the settings were saved";
  EXPECT_TRUE(::IsWindow(window.hwnd())) << "the program ends it, not the close";
}

// The close box and Alt+F4 (the window menu's close) and the end of the
// session: QueryUnload saves the settings and ends the program, once.
struct CloseRequest {
  const char* name;
  UINT message;
  WPARAM wParam;
};
class Win32MainWindowCloseTest : public Win32MainWindowTest, public ::testing::WithParamInterface<CloseRequest> {};

TEST_P(Win32MainWindowCloseTest, RunsQueryUnloadOnce) {
  ::SendMessageW(window.hwnd(), GetParam().message, GetParam().wParam, 0);
  EXPECT_EQ(program.ends, 1);
  EXPECT_FALSE(profile.writes.empty()) << "the settings were saved";
  ::SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ends, 1) << "the program has ended already";
}

INSTANTIATE_TEST_SUITE_P(Requests, Win32MainWindowCloseTest,
                         ::testing::Values(CloseRequest{"CloseBox", WM_SYSCOMMAND, SC_CLOSE},
                                           CloseRequest{"SessionEnd", WM_ENDSESSION, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32MainWindowTest, CheckBoxesShowGreyButClicksOnlyTick) {
  HWND box = window.checkBox(CheckSetting::AutoFit);
  ASSERT_TRUE(window.setCheckState(CheckSetting::AutoFit, 2));
  EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  EXPECT_EQ(window.checkState(CheckSetting::AutoFit), 2);
  ::SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_EQ(window.checkState(CheckSetting::AutoFit), 1) << "from greyed a click ticks";
  ::SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_EQ(window.checkState(CheckSetting::AutoFit), 0);
  ::SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_EQ(window.checkState(CheckSetting::AutoFit), 1);
  EXPECT_FALSE(window.setCheckState(CheckSetting::AutoFit, 3));
  EXPECT_FALSE(window.setCheckState(CheckSetting::AutoFit, -1));
  EXPECT_EQ(window.checkState(CheckSetting::AutoFit), 1);
}

TEST_F(Win32MainWindowTest, DroppedFilesFillTheBoxTheyLandOn) {
  window.setFileText(1, "C:\\old.xls");
  ::SendMessageW(window.txtFile(0), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(makeDrop({L"C:\\データ\\名簿 一覧.csv", L"C:\\other.csv"})), 0);
  EXPECT_EQ(window.fileText(0), "C:\\データ\\名簿 一覧.csv") << "the first of several";
  EXPECT_EQ(window.fileText(1), "C:\\データ\\名簿 一覧.xls");

  ::SendMessageW(window.txtFile(1), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({L"D:\\out.xls"})), 0);
  EXPECT_EQ(window.fileText(1), "D:\\out.xls");
  EXPECT_EQ(window.fileText(0), "C:\\データ\\名簿 一覧.csv");
}

TEST_F(Win32MainWindowTest, SelectionAndTextsCountCharacters) {
  window.setFileText(0, "𠀋あb");
  window.selectFileText(0, 0, 3);
  DWORD from = 0, to = 0;
  ::SendMessageW(window.txtFile(0), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 4u) << "a character outside the BMP is two UTF-16 units";
  EXPECT_EQ(window.fileText(0), "𠀋あb");
}

// Posts `act` for the modal loop of the dialog, and a watchdog that closes
// any dialog left open.
void whenModal(HWND dialog, std::function<void()> act) {
  static std::function<void()> pending;
  static HWND watched;
  pending = std::move(act);
  watched = dialog;
  ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (pending) std::exchange(pending, nullptr)();
  });
  ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (::IsWindow(watched) && ::IsWindowVisible(watched)) ::PostMessageW(watched, WM_CLOSE, 0, 0);
  });
}

TEST_F(Win32MainWindowTest, FieldLengthDialogIsModalOverTheWindowAndKeepsItsText) {
  showActive();
  ::SendMessageW(window.optType(2), BM_CLICK, 0, 0);
  win32::Win32DlgEditDialog* dialog = dialogHost.dialog();
  ASSERT_TRUE(dialog) << "created hidden at start-up";
  EXPECT_EQ(::GetWindow(dialog->hwnd(), GW_OWNER), window.hwnd());
  EXPECT_FALSE(::GetWindowLongW(dialog->hwnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW) << "not in the task bar";

  bool ownerDisabled = false;
  whenModal(dialog->hwnd(), [&] {
    ownerDisabled = !::IsWindowEnabled(window.hwnd());
    ::SetWindowTextW(dialog->control("txtLen"), L"4\r\n10");
    ::SetFocus(dialog->control("Text2"));
    pressKey(VK_ESCAPE);
  });
  ::SendMessageW(window.control("cmdEdit"), BM_CLICK, 0, 0);
  EXPECT_TRUE(ownerDisabled) << "modal: the owner took no input";
  EXPECT_TRUE(::IsWindowEnabled(window.hwnd()));
  ASSERT_EQ(dialogHost.dialog(), dialog) << "Esc hides, it does not destroy";
  EXPECT_FALSE(::IsWindowVisible(dialog->hwnd()));
  EXPECT_EQ(dialog->lengthText(), "4\r\n10");
  EXPECT_EQ(gFieldCount, 0) << "Esc leaves the list";

  whenModal(dialog->hwnd(), [&] { ::SendMessageW(dialog->control("OKButton"), BM_CLICK, 0, 0); });
  ::SendMessageW(window.control("cmdEdit"), BM_CLICK, 0, 0);
  EXPECT_EQ(gFieldCount, 2);
  EXPECT_EQ(gFieldLen, (std::vector<int16_t>{4, 10}));

  whenModal(dialog->hwnd(), [&] { ::PostMessageW(dialog->hwnd(), WM_CLOSE, 0, 0); });
  ::SendMessageW(window.control("cmdEdit"), BM_CLICK, 0, 0);
  EXPECT_EQ(dialogHost.dialog(), nullptr) << "the close box destroys it";

  std::string reopened = "?";
  whenModal(nullptr, [&] {
    reopened = dialogHost.dialog()->lengthText();
    pressKey(VK_ESCAPE);
  });
  ::SendMessageW(window.control("cmdEdit"), BM_CLICK, 0, 0);
  EXPECT_EQ(reopened, "") << "created afresh from its design";
  EXPECT_EQ(gFieldCount, 2) << "the list from the OK is still in force";
}

}  // namespace
}  // namespace gm::test
