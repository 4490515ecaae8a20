#include "editor/dlg_edit_cases.h"

namespace gm::test {

const std::vector<DlgEditCase>& dlgEditCases() {
  const std::vector<int16_t> kListAsItWas = {9};
  const std::vector<std::string> kErrorBox = {"固定フィールド長設定エラー"};
  static const std::vector<DlgEditCase> cases = {
      {"ShowsItsDesignWithTheKeyboardInTheList",
       {check({.focus = "txtLen",
               .texts = {{"dlgEdit", "固定フィールド長"},
                         {"txtLen", ""},
                         {"OKButton", "OK"},
                         {"Label1", "フィールド長（半角文字数）を"},
                         {"Label2", "1行に1つずつ入力します"},
                         {"Label3", "※全角1文字なら「2」を入力"},
                         {"Label4", "例）"},
                         {"Text1", "-----+----+----+----+\r\n0123東京都    ABCDE00\r\n"},
                         {"Text2", " 4\r\n10\r\n 5\r\n 2\r\n"}},
               .shown = {"dlgEdit", "txtLen", "OKButton", "Text1", "Text2"},
               .hidden = {"Command1"}})},
       {.hidden = {"dlgEdit"}, .fieldLengths = kListAsItWas}},

      // Command1 is never visited: it never shows.
      {"TabVisitsTheControlsInOrderAndWraps",
       {focus("txtLen"), press(Key::Tab, 4)},
       {.focusTrail = {"OKButton", "Text1", "Text2", "txtLen"}}},
      {"ShiftTabVisitsThemBackwards",
       {focus("txtLen"), press(Key::ShiftTab, 4)},
       {.focusTrail = {"Text2", "Text1", "OKButton", "txtLen"}}},

      // Enter, the keypad's too, makes a new line in the list and presses
      // no button; OK reads the lines as CR LF.
      {"EnterMakesNewLinesAndOkSeesCrLf",
       {type(" 4\n10"), press(Key::KeypadEnter), check({.texts = {{"txtLen", " 4\r\n10\r\n"}}, .shown = {"dlgEdit"}}),
        click("OKButton")},
       {.hidden = {"dlgEdit"}, .fieldLengths = std::vector<int16_t>{4, 10}},
       false,
       " 4\r\n10\r\n"},
      {"AFailedOkReportsAndStaysOpenWithItsText",
       {type("40000\n"), click("OKButton"),
        check({.texts = {{"txtLen", "40000\r\n"}}, .shown = {"dlgEdit"}, .boxes = kErrorBox}), closeBox("dlgEdit")},
       {.hidden = {"dlgEdit"}, .fieldLengths = kListAsItWas, .boxes = kErrorBox},
       true,
       "40000\r\n"},

      // Esc is the dialog's, whichever control has the keyboard: it hides
      // the dialog and leaves the list.
      {"EscHidesFromTheList",
       {type("4"), focus("txtLen"), press(Key::Escape)},
       {.texts = {{"txtLen", "4"}}, .hidden = {"dlgEdit"}, .fieldLengths = kListAsItWas}},
      {"EscHidesFromOk",
       {focus("OKButton"), press(Key::Escape)},
       {.hidden = {"dlgEdit"}, .fieldLengths = kListAsItWas}},
      {"EscHidesFromTheExample",
       {focus("Text1"), press(Key::Escape)},
       {.hidden = {"dlgEdit"}, .fieldLengths = kListAsItWas}},
      {"EscHidesFromTheExamplesLengths",
       {focus("Text2"), press(Key::Escape)},
       {.hidden = {"dlgEdit"}, .fieldLengths = kListAsItWas}},

      // The close box ends the showing as a close request (the main window
      // then destroys the dialog), and leaves the list.
      {"TheCloseBoxEndsTheShowingAsACloseRequest",
       {type("4"), closeBox("dlgEdit")},
       {.hidden = {"dlgEdit"}, .fieldLengths = kListAsItWas},
       true},
  };
  return cases;
}

DlgEditHarness::DlgEditHarness() {
  gFieldLen = {9};
  gFieldCount = 1;
}

void DlgEditHarness::runCase(const DlgEditCase& c) {
  bool closed = false;
  const bool ran = driver().whileModal(
      "dlgEdit", [&] { closed = showModal(); },
      [&] {
        takeSteps(*this, c.steps);
        if (driver().shown("dlgEdit")) hideDialog();  // a showing the steps leave open
      });
  ASSERT_TRUE(ran) << "the dialog did not show";
  EXPECT_EQ(closed, c.closedByRequest) << "what the showing gave: a close request?";
  expectFinalState(c.expected);
  if (c.lengthText) {
    EXPECT_EQ(lengthText(), *c.lengthText) << "the list as dlgEdit reads it";
  }
}

}  // namespace gm::test
