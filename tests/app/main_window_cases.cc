#include "app/main_window_cases.h"

#include "common/globals.h"
#include "platform/run_record.h"

namespace gm::test {
namespace {

using settings::CheckSetting;
using settings::TextSetting;

const char* nameOf(Key key) {
  switch (key) {
    case Key::Tab: return "Tab";
    case Key::ShiftTab: return "Shift+Tab";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Return: return "Enter";
    case Key::Escape: return "Esc";
  }
  return "?";
}

// The user's steps.

Step focus(const std::string& control) {
  return {"the keyboard to " + control, [=](MainWindowHarness& h) { h.driver().focus(control); }};
}

// Each press notes where the keyboard went (WindowState::focusTrail).
Step press(Key key, int times = 1) {
  return {std::string(nameOf(key)) + " x" + std::to_string(times), [=](MainWindowHarness& h) {
            for (int i = 0; i < times; ++i) {
              h.driver().press(key);
              h.focusTrail.push_back(h.driver().focused());
            }
          }};
}

Step type(const std::string& text) {
  return {"type \"" + text + "\"", [=](MainWindowHarness& h) { h.driver().type(text); }};
}

Step accessKey(char letter) {
  return {std::string("Alt+") + letter, [=](MainWindowHarness& h) { h.driver().pressAccessKey(letter); }};
}

Step click(const std::string& control) {
  return {"click " + control, [=](MainWindowHarness& h) { h.driver().click(control); }};
}

// `names` in the test's folder.
Step drop(const std::string& control, const std::vector<std::string>& names) {
  return {"drop on " + control, [=](MainWindowHarness& h) {
            std::vector<std::string> paths;
            for (const std::string& name : names) paths.push_back(h.dir / name);
            h.driver().drop(control, paths);
          }};
}

Step closeBox(const std::string& window) {
  return {"the close box of " + window, [=](MainWindowHarness& h) { h.driver().closeBox(window); }};
}

Step endSession() {
  return {"the session ends", [](MainWindowHarness& h) { h.endSession(); }};
}

// Clicks cmdEdit and takes `steps` while the field-length dialog shows.
Step inFieldLengthDialog(const std::vector<Step>& steps) {
  return {"cmdEdit, and in the dialog", [=](MainWindowHarness& h) {
            bool ran = h.driver().whileModal(
                "dlgEdit", [&h] { h.driver().click("cmdEdit"); },
                [&] {
                  for (const Step& step : steps) {
                    SCOPED_TRACE("in the dialog: " + step.what);
                    step.take(h);
                  }
                });
            EXPECT_TRUE(ran) << "the field-length dialog did not show";
          }};
}

Step check(const WindowState& state) {
  return {"a look at the window", [=](MainWindowHarness& h) { h.expectState(state); }};
}

// The presenter's side and the services' answers.

Step presenterDoes(const std::string& what, const std::function<void(MainWindowView&, MainWindowHarness&)>& does) {
  return {"the presenter: " + what, [=](MainWindowHarness& h) { does(h.view(), h); }};
}

Step greyAutoFit() {
  return presenterDoes("chkAutoFit greyed", [](MainWindowView& view, MainWindowHarness&) {
    EXPECT_TRUE(view.setCheckState(CheckSetting::AutoFit, 2));
    EXPECT_EQ(view.checkState(CheckSetting::AutoFit), 2);
  });
}

Step setFileText(int index, const std::string& text) {
  return presenterDoes("txtFile_" + std::to_string(index) + " = " + text,
                       [=](MainWindowView& view, MainWindowHarness& h) { view.setFileText(index, h.inFolder(text)); });
}

Step nextAnswer(MsgAnswer answer) {
  return {"the next question answered", [=](MainWindowHarness& h) { h.ui.answers.push_back(answer); }};
}

Step fileDialogAnswers(const std::string& path) {
  return {"the file dialog gives " + path, [=](MainWindowHarness& h) { h.fakes.fileDialog.answer = h.inFolder(path); }};
}

Step writeFile(const std::string& name, const std::string& bytes) {
  return {"a file " + name, [=](MainWindowHarness& h) { h.dir.write(name, bytes); }};
}

}  // namespace

const std::vector<MainWindowCase>& mainWindowCases() {
  const std::vector<std::string> kAllSettingsAsLoaded = {"AutoFit=1", "AutoFilter=1", "FreezePanes=1", "Row=0",
                                                         "Col=0"};
  static const std::vector<MainWindowCase> cases = {
      // At start-up.
      {"ShowsTheDesignedStatesWithTheKeyboardInTheInputBox",
       {},
       {.focus = "txtFile_0",
        .texts = {{"frmMain", "テキスト ⇒ Excel 整形     Ver1.1"},
                  {"txtFile_0", ""},
                  {"txtFile_1", ""},
                  {"txtRow", "0"},
                  {"txtCol", "0"}},
        .marks = {{"optType_0", 1},
                  {"optType_1", 0},
                  {"optType_2", 0},
                  {"chkAutoFit", 1},
                  {"chkAutoFilter", 1},
                  {"chkFreezePanes", 1}},
        .enabled = {"cmdExcel", "cmdExit", "cmdRef_0"},
        .disabled = {"cmdEdit"},
        .tabStops = {"optType_0"},
        .notTabStops = {"optType_1", "optType_2"},
        .shown = {"frmMain"},
        .hidden = {"dlgEdit"}}},

      // Tab: one stop for the format group, the selected button; cmdEdit
      // while it is enabled.
      {"TabVisitsTheSelectedFormatThenTheSettings",
       {focus("txtFile_0"), press(Key::Tab, 12)},
       {.focusTrail = {"cmdRef_0", "txtFile_1", "cmdRef_1", "optType_0", "chkAutoFit", "chkAutoFilter",
                       "chkFreezePanes", "cmdExcel", "cmdExit", "txtRow", "txtCol", "txtFile_0"}}},
      {"TabVisitsTheEditButtonWhileTheFixedFormatIsSelected",
       {click("optType_2"), focus("txtFile_0"), press(Key::Tab, 13)},
       {.focusTrail = {"cmdRef_0", "txtFile_1", "cmdRef_1", "optType_2", "cmdEdit", "chkAutoFit", "chkAutoFilter",
                       "chkFreezePanes", "cmdExcel", "cmdExit", "txtRow", "txtCol", "txtFile_0"}}},
      {"ShiftTabVisitsTheSameStopsBackwards",
       {click("optType_2"), focus("txtFile_0"), press(Key::ShiftTab, 13)},
       {.focusTrail = {"txtCol", "txtRow", "cmdExit", "cmdExcel", "chkFreezePanes", "chkAutoFilter", "chkAutoFit",
                       "cmdEdit", "optType_2", "cmdRef_1", "txtFile_1", "cmdRef_0", "txtFile_0"}}},

      // The format: the arrow keys and clicks select, and the fixed format
      // alone enables cmdEdit.
      {"DownSelectsTheNextFormat",
       {focus("optType_0"), press(Key::Down)},
       {.focus = "optType_1", .marks = {{"optType_0", 0}, {"optType_1", 1}}, .disabled = {"cmdEdit"}}},
      {"DownToTheFixedFormatEnablesTheEditButton",
       {focus("optType_0"), press(Key::Down, 2)},
       {.focus = "optType_2", .marks = {{"optType_1", 0}, {"optType_2", 1}}, .enabled = {"cmdEdit"}}},
      {"UpFromTheFixedFormatDisablesItAgain",
       {focus("optType_0"), press(Key::Down, 2), press(Key::Up)},
       {.focus = "optType_1",
        .marks = {{"optType_1", 1}, {"optType_2", 0}},
        .disabled = {"cmdEdit"},
        .tabStops = {"optType_1"},
        .notTabStops = {"optType_0", "optType_2"}}},
      {"AClickOnTheFixedFormatEnablesTheEditButton",
       {click("optType_2")},
       {.marks = {{"optType_0", 0}, {"optType_2", 1}},
        .enabled = {"cmdEdit"},
        .tabStops = {"optType_2"},
        .notTabStops = {"optType_0"}}},
      {"AClickBackOnCommaSeparatedDisablesIt",
       {click("optType_2"), click("optType_0")},
       {.marks = {{"optType_0", 1}, {"optType_2", 0}}, .disabled = {"cmdEdit"}}},
      {"ThePresentersSelectionActsAsAClick",
       {presenterDoes("selects optType_2", [](MainWindowView& view, MainWindowHarness&) { view.selectOptType(2); }),
        check({.marks = {{"optType_2", 1}}, .enabled = {"cmdEdit"}}),
        presenterDoes("selects optType_1", [](MainWindowView& view, MainWindowHarness&) { view.selectOptType(1); })},
       {.marks = {{"optType_0", 0}, {"optType_1", 1}, {"optType_2", 0}},
        .disabled = {"cmdEdit"},
        .tabStops = {"optType_1"},
        .notTabStops = {"optType_0", "optType_2"}}},

      // The three-state boxes show grey when the settings say so, but a
      // click only ticks and clears.
      {"AGreyedBoxShowsGrey", {greyAutoFit()}, {.marks = {{"chkAutoFit", 2}, {"chkAutoFilter", 1}}}},
      {"AClickOnAGreyedBoxTicksIt", {greyAutoFit(), click("chkAutoFit")}, {.marks = {{"chkAutoFit", 1}}}},
      {"TheSecondClickClearsIt",
       {greyAutoFit(), click("chkAutoFit"), click("chkAutoFit")},
       {.marks = {{"chkAutoFit", 0}}}},
      {"TheThirdTicksAgainNeverGrey",
       {greyAutoFit(), click("chkAutoFit"), click("chkAutoFit"), click("chkAutoFit")},
       {.marks = {{"chkAutoFit", 1}}}},
      {"StatesOutsideTheThreeAreRefusedAndChangeNothing",
       {greyAutoFit(), click("chkAutoFit"),
        presenterDoes("sets 3, then -1",
                      [](MainWindowView& view, MainWindowHarness&) {
                        EXPECT_FALSE(view.setCheckState(CheckSetting::AutoFit, 3));
                        EXPECT_FALSE(view.setCheckState(CheckSetting::AutoFit, -1));
                        EXPECT_EQ(view.checkState(CheckSetting::AutoFit), 1);
                      })},
       {.marks = {{"chkAutoFit", 1}}}},

      // Every close request saves the settings and ends the program, once.
      {"AltXClosesAndSavesTheSettings",
       {presenterDoes("txtRow = 3",
                      [](MainWindowView& view, MainWindowHarness&) { view.setText(TextSetting::Row, "3"); }),
        accessKey('x')},
       {.programEnds = 1,
        .settingsWritten = std::vector<std::string>{"AutoFit=1", "AutoFilter=1", "FreezePanes=1", "Row=3", "Col=0"}}},
      {"TheCloseBoxSavesAndEndsOnce",
       {closeBox("frmMain"), closeBox("frmMain")},
       {.programEnds = 1, .settingsWritten = kAllSettingsAsLoaded}},
      {"TheSessionsEndIsACloseRequest",
       {endSession(), closeBox("frmMain")},
       {.programEnds = 1, .settingsWritten = kAllSettingsAsLoaded}},

      // Drops: the first file names the input and the output beside it;
      // the output box takes the name as it is.
      {"DroppedFilesFillTheInputBoxAndNameTheOutput",
       {setFileText(1, std::string(kFolder) + "old.xls"), drop("txtFile_0", {"データ/名簿 一覧.csv", "other.csv"})},
       {.texts = {{"txtFile_0", std::string(kFolder) + "データ/名簿 一覧.csv"},
                  {"txtFile_1", std::string(kFolder) + "データ/名簿 一覧.xls"}}}},
      {"AFileDroppedOnTheOutputBoxIsTakenAsItIs",
       {drop("txtFile_0", {"list.csv"}), drop("txtFile_1", {"other.csv"})},
       {.texts = {{"txtFile_0", std::string(kFolder) + "list.csv"},
                  {"txtFile_1", std::string(kFolder) + "other.csv"}}}},
      {"TheInputChosenWithItsBrowseButtonNamesTheOutput",
       {fileDialogAnswers(std::string(kFolder) + "list.csv"), click("cmdRef_0")},
       {.texts = {{"txtFile_0", std::string(kFolder) + "list.csv"}, {"txtFile_1", std::string(kFolder) + "list.xls"}}}},

      // The presenter counts characters, the toolkits UTF-16 units.
      {"ASelectionFromTheStartCountsCharacters",
       {setFileText(0, "𠀋あb"),
        presenterDoes("selects 3 characters from the first",
                      [](MainWindowView& view, MainWindowHarness&) { view.selectFileText(0, 0, 3); })},
       {.texts = {{"txtFile_0", "𠀋あb"}}, .selection = std::pair{"txtFile_0", Selection{0, 4}}}},
      {"ASelectionAfterALongCharacterCountsCharacters",
       {setFileText(0, "𠀋あb"),
        presenterDoes("selects 1 character from the second",
                      [](MainWindowView& view, MainWindowHarness&) { view.selectFileText(0, 1, 1); })},
       {.selection = std::pair{"txtFile_0", Selection{2, 3}}}},

      // cmdExcel: what stops a conversion before it starts.
      {"AMissingInputIsReportedWithItsNameSelectedForRetyping",
       {setFileText(0, "無い.csv"), click("cmdExcel")},
       {.focus = "txtFile_0",
        .selection = std::pair{"txtFile_0", Selection{0, 6}},
        .boxes = std::vector<std::string>{"入力ファイル指定エラー"},
        .outcome = ConversionOutcome::InputMissing}},
      {"AnExistingWorkbookStaysWhenTheQuestionIsAnsweredNo",
       {writeFile("list.csv", "a,b\r\n"), writeFile("list.xls", "the old workbook"),
        setFileText(0, std::string(kFolder) + "list.csv"), setFileText(1, std::string(kFolder) + "list.xls"),
        nextAnswer(MsgAnswer::No), click("cmdExcel")},
       {.boxes = std::vector<std::string>{"変換して作るのと同じ名前のファイルがあります"},
        .outcome = ConversionOutcome::Declined,
        .folder = std::vector<std::string>{"list.csv", "list.xls"}}},

      // The field-length dialog: made hidden at start-up, shown modally by
      // cmdEdit, hidden by Esc and OK, destroyed by its close box and made
      // afresh at the next opening.
      {"TheFieldLengthDialogOpensWithTheKeyboardInItsList",
       {click("optType_2"),
        inFieldLengthDialog({check({.focus = "txtLen", .shown = {"dlgEdit"}}), press(Key::Escape)})},
       {.hidden = {"dlgEdit"}, .fieldLengths = std::vector<int16_t>{}}},
      {"EscHidesTheDialogAndKeepsItsText",
       {click("optType_2"), inFieldLengthDialog({type("4\n6"), press(Key::Escape)})},
       {.texts = {{"txtLen", "4\r\n6"}}, .hidden = {"dlgEdit"}, .fieldLengths = std::vector<int16_t>{}}},
      {"EscFromTheExampleHidesItToo",
       {click("optType_2"), inFieldLengthDialog({type("4"), focus("Text2"), press(Key::Escape)})},
       {.texts = {{"txtLen", "4"}}, .hidden = {"dlgEdit"}, .fieldLengths = std::vector<int16_t>{}}},
      {"OkTakesTheListTheDialogKeptFromEsc",
       {click("optType_2"), inFieldLengthDialog({type("4\n6"), press(Key::Escape)}),
        inFieldLengthDialog({check({.texts = {{"txtLen", "4\r\n6"}}}), click("OKButton")})},
       {.hidden = {"dlgEdit"}, .fieldLengths = std::vector<int16_t>{4, 6}}},
      {"TheCloseBoxDestroysTheDialogAndLeavesTheList",
       {click("optType_2"), inFieldLengthDialog({type("4"), closeBox("dlgEdit")})},
       {.gone = {"dlgEdit"}, .fieldLengths = std::vector<int16_t>{}}},
      {"TheNextOpeningMakesItAfreshAndTheListStays",
       {click("optType_2"), inFieldLengthDialog({type("4\n10"), click("OKButton")}),
        inFieldLengthDialog({closeBox("dlgEdit")}),
        inFieldLengthDialog({check({.focus = "txtLen", .texts = {{"txtLen", ""}}}), press(Key::Escape)})},
       {.texts = {{"txtLen", ""}}, .hidden = {"dlgEdit"}, .fieldLengths = std::vector<int16_t>{4, 10}}},
  };
  return cases;
}

MainWindowHarness::MainWindowHarness() {
  gFieldLen.clear();
  gFieldCount = 0;
  // The run's record in a folder of the test's own: a conversion that
  // starts cleans up after stopped runs.
  RunRecord::ofThisRun().keepIn(records.path());
}

std::string MainWindowHarness::inFolder(const std::string& text) const {
  const std::string folder = kFolder;
  return text.rfind(folder, 0) == 0 ? dir / text.substr(folder.size()) : text;
}

void MainWindowHarness::runCase(const MainWindowCase& c) {
  showWindow();
  if (::testing::Test::HasFatalFailure()) return;
  for (const Step& step : c.steps) {
    SCOPED_TRACE(step.what);
    step.take(*this);
  }
  WindowState expected = c.expected;
  if (!expected.boxes) expected.boxes.emplace();
  expectState(expected);
}

void MainWindowHarness::expectState(const WindowState& state) {
  WindowDriver& window = driver();
  if (state.focus) {
    EXPECT_EQ(window.focused(), *state.focus) << "the keyboard";
  }
  if (!state.focusTrail.empty()) {
    EXPECT_EQ(focusTrail, state.focusTrail) << "where the keys took the keyboard";
  }
  for (const auto& [name, text] : state.texts) EXPECT_EQ(window.text(name), inFolder(text)) << name;
  for (const auto& [name, mark] : state.marks) EXPECT_EQ(window.mark(name), mark) << name;
  for (const std::string& name : state.enabled) EXPECT_TRUE(window.enabled(name)) << name << " enabled";
  for (const std::string& name : state.disabled) EXPECT_FALSE(window.enabled(name)) << name << " disabled";
  for (const std::string& name : state.tabStops) EXPECT_TRUE(window.tabStop(name)) << name << " a tab stop";
  for (const std::string& name : state.notTabStops) EXPECT_FALSE(window.tabStop(name)) << name << " no tab stop";
  if (state.selection) {
    EXPECT_EQ(window.selection(state.selection->first), state.selection->second)
        << "the selection in " << state.selection->first;
  }
  for (const std::string& name : state.shown)
    EXPECT_TRUE(window.exists(name) && window.shown(name)) << name << " shown";
  for (const std::string& name : state.hidden)
    EXPECT_TRUE(window.exists(name) && !window.shown(name)) << name << " there, hidden";
  for (const std::string& name : state.gone) EXPECT_FALSE(window.exists(name)) << name << " gone";
  if (state.fieldLengths) {
    EXPECT_EQ(gFieldLen, *state.fieldLengths) << "the field lengths";
    EXPECT_EQ(gFieldCount, static_cast<int16_t>(state.fieldLengths->size())) << "the field count";
  }
  if (state.programEnds) {
    EXPECT_EQ(fakes.program.ends, *state.programEnds) << "the program's ends";
  }
  if (state.settingsWritten) {
    EXPECT_EQ(fakes.profile.writes, *state.settingsWritten) << "the settings saved";
  }
  if (state.boxes) {
    EXPECT_EQ(ui.titles(), *state.boxes) << "message boxes";
  }
  if (state.outcome) {
    EXPECT_EQ(presenter().lastOutcome(), *state.outcome) << "the conversion";
  }
  if (state.folder) {
    EXPECT_EQ(TempDir::entriesOf(dir.path()), *state.folder) << "the test's folder";
  }
}

}  // namespace gm::test
