// The Win32 field-length dialog under Wine: the table of behaviours it
// shares with the Qt dialog (editor/dlg_edit_cases.h), and what is Win32's
// own: its controls where the design puts them at 96 and 144 dots per
// inch, the boxes' styles and the example's fonts.
#include "editor/win32/win32_dlg_edit_dialog.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "editor/dlg_edit_cases.h"
#include "editor/dlg_edit_design.h"
#include "support/fake_ui.h"
#include "support/win32/designed_window_checks.h"
#include "support/win32/win32_window_driver.h"
#include "win32/design_fonts.h"

namespace gm::test {
namespace {

// Creates the dialog at the dots per inch the parameter gives; ui is declared first because dialog
// is constructed with it.
class Win32DlgEditTest : public ::testing::TestWithParam<unsigned> {
 protected:
  Win32DlgEditTest() {
    gFieldLen = {9};
    gFieldCount = 1;
  }
  FakeUi ui;
  win32::Win32DlgEditDialog dialog{nullptr, ui, GetParam()};
};

// WM_GETFONT gives a null handle for a control left on the system font; the zeroed LOGFONTW then
// comes back unchanged.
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
  // The mask names one style more than the expected value: ES_READONLY must be absent, so the list
  // can be edited.
  EXPECT_EQ(styleOf(txtLen) & (ES_MULTILINE | WS_VSCROLL | ES_RIGHT | ES_WANTRETURN | ES_READONLY),
            ES_MULTILINE | WS_VSCROLL | ES_RIGHT | ES_WANTRETURN);
  // ES_LEFT is 0 and cannot be tested as a bit, so left alignment shows as neither ES_RIGHT nor
  // ES_CENTER.
  EXPECT_EQ(styleOf(text1) & (ES_MULTILINE | ES_READONLY | ES_RIGHT | ES_CENTER), ES_MULTILINE | ES_READONLY);
  EXPECT_EQ(styleOf(text2) & (ES_MULTILINE | ES_READONLY | ES_RIGHT), ES_MULTILINE | ES_READONLY | ES_RIGHT);
  // The button type is a number in the low bits, not a set of flags, so BS_TYPEMASK isolates it
  // and it is compared whole.
  EXPECT_EQ(styleOf(dialog.control("OKButton")) & BS_TYPEMASK, BS_PUSHBUTTON) << "not a default button";

  const unsigned dpi = GetParam();
  LOGFONTW record = fontOf(text1), lengths = fontOf(text2);
  EXPECT_EQ(record.lfHeight, win32::fontHeightFor(9, dpi));
  // At 72 points to the inch, 9.75 points are 13 pixels at 96 dpi but 19.5 at 144, so the expected
  // height comes from fontHeightFor and not from a literal.
  EXPECT_EQ(lengths.lfHeight, win32::fontHeightFor(9.75, dpi));
  EXPECT_EQ(record.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lengths.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(std::wstring(record.lfFaceName), win32::chosenFace(*dlgEditDesign().find("Text1")->font));
  EXPECT_NE(std::wstring(record.lfFaceName), std::wstring(fontOf(txtLen).lfFaceName)) << "a font of its own";
}

INSTANTIATE_TEST_SUITE_P(Scales, Win32DlgEditTest, ::testing::Values(96u, 144u));

// The parameter here is a case, not a scale, so the dialog is fixed at 96 dpi. DlgEditHarness, as
// a base, sets the field list before the dialog member is built.
class Win32DlgEditCase : public ::testing::TestWithParam<DlgEditCase>, public DlgEditHarness {
 protected:
  WindowDriver& driver() override { return driver_; }
  bool showModal() override { return dialog.showModal(); }
  void hideDialog() override { dialog.hideDialog(); }
  std::string lengthText() override { return dialog.lengthText(); }

  win32::Win32DlgEditDialog dialog{nullptr, ui, 96};
  Win32WindowDriver driver_{{[this]() -> win32::DesignedWindow* { return &dialog; }}};
};

TEST_P(Win32DlgEditCase, Holds) { runCase(GetParam()); }

// Makes one test per table row, so a row added to dlgEditCases() runs here without further code.
INSTANTIATE_TEST_SUITE_P(Table, Win32DlgEditCase, ::testing::ValuesIn(dlgEditCases()), caseName);

}  // namespace
}  // namespace gm::test
