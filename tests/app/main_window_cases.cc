/*
 * Builds the table of main-window cases and runs one case at a time against a toolkit's window. A
 * step is a labelled function that the table stores and that receives the harness only when it is
 * run, so the table itself is tied to no window or folder. Steps work through three doors: the
 * driver, as the user does; the MainWindowView, as the presenter does; and the fakes and the
 * temporary folder, which must be prepared before the click that uses them. runCase then compares
 * the window's final state and, where a case asks for it, what the presenter's services recorded.
 */
#include "app/main_window_cases.h"

#include "platform/run_record.h"

namespace gm::test {
namespace {

using settings::CheckSetting;
using settings::TextSetting;

// The main window's own steps.

// `names` in the test's folder.
Step drop(const std::string& control, const std::vector<std::string>& names) {
  // The capture by value copies `control` and `names`. The step is kept in the static table and
  // runs long after this call has returned, so references to the arguments would dangle.
  return stepOf<MainWindowHarness>("drop on " + control, [=](MainWindowHarness& h) {
    std::vector<std::string> paths;
    // Names are joined to the harness's folder here and do not go through resolve, so they are
    // written without kFolder: "list.csv" becomes a path inside the folder. Nothing is created on
    // disk by this step.
    for (const std::string& name : names) paths.push_back(h.dir / name);
    h.driver().drop(control, paths);
  });
}

Step endSession() {
  return stepOf<MainWindowHarness>("the session ends", [](MainWindowHarness& h) { h.endSession(); });
}

// Clicks cmdEdit and takes `steps` while the field-length dialog shows.
Step inFieldLengthDialog(const std::vector<Step>& steps) {
  // The nested steps are copied into this one and run against the same harness. The cases select
  // optType_2 first, because cmdEdit is disabled for the other formats, and each nested list ends
  // with Esc, OK or the close box so that the modal dialog is left again.
  return {"cmdEdit, and in the dialog", [=](CaseHarness& h) {
            SCOPED_TRACE("in the dialog");
            // Opening and acting are two callbacks because a click that opens a modal dialog may
            // not return until the dialog is closed. Steps placed after the click would then come
            // too late to reach it.
            bool ran = h.driver().whileModal(
                "dlgEdit", [&h] { h.driver().click("cmdEdit"); }, [&] { takeSteps(h, steps); });
            // Without this check a dialog that never opened could go unnoticed, since the
            // expectations inside the nested steps would not have been tried.
            EXPECT_TRUE(ran) << "the field-length dialog did not show";
          }};
}

// The presenter's side and the services' answers.

Step presenterDoes(const std::string& what, const std::function<void(MainWindowView&, MainWindowHarness&)>& does) {
  // `does` gets the harness besides the view so that a step can resolve folder texts, as
  // setFileText needs. `what` goes only into the step's label.
  return stepOf<MainWindowHarness>("the presenter: " + what, [=](MainWindowHarness& h) { does(h.view(), h); });
}

Step greyAutoFit() {
  // Grey has to be set from the presenter's side because a user's click goes only between ticked
  // and cleared.
  return presenterDoes("chkAutoFit greyed", [](MainWindowView& view, MainWindowHarness&) {
    EXPECT_TRUE(view.setCheckState(CheckSetting::AutoFit, 2));
    // Reading the state back proves that the box really starts from 2. Otherwise the case in which
    // one click leads to 1 could begin from some other state and show nothing about grey.
    EXPECT_EQ(view.checkState(CheckSetting::AutoFit), 2);
  });
}

Step setFileText(int index, const std::string& text) {
  // The text is resolved when the step runs, since each harness has a folder of its own, while the
  // label keeps the text as the table has it. Index 0 is the input box and 1 the output box.
  return presenterDoes("txtFile_" + std::to_string(index) + " = " + text,
                       [=](MainWindowView& view, MainWindowHarness& h) { view.setFileText(index, h.resolve(text)); });
}

Step nextAnswer(MsgAnswer answer) {
  // Answers are appended, so several can be lined up in order. The step must stand before the
  // click that raises the question, as in the case that declines to replace list.xls.
  return {"the next question answered", [=](CaseHarness& h) { h.ui.answers.push_back(answer); }};
}

Step fileDialogAnswers(const std::string& path) {
  // This assignment replaces an earlier answer instead of queueing behind it, and it has to come
  // before the click on the browse button.
  return stepOf<MainWindowHarness>("the file dialog gives " + path,
                                   [=](MainWindowHarness& h) { h.fakes.fileDialog.answer = h.resolve(path); });
}

Step writeFile(const std::string& name, const std::string& bytes) {
  // `name` is relative to the test's folder and takes no kFolder, whereas setFileText needs the
  // prefix to point at the same file.
  return stepOf<MainWindowHarness>("a file " + name, [=](MainWindowHarness& h) { h.dir.write(name, bytes); });
}

}  // namespace

// The table is a function's static, built at the first call, so it is ready even when the test
// suites are registered before main. The reference stays valid until the program's static objects
// are destroyed.
const std::vector<MainWindowCase>& mainWindowCases() {
  // These are the start-up values that the first case checks: three ticked boxes, and 0 in txtRow
  // and txtCol. The order matters, because runCase compares the saved list entry by entry.
  const std::vector<std::string> kAllSettingsAsLoaded = {"AutoFit=1", "AutoFilter=1", "FreezePanes=1", "Row=0",
                                                         "Col=0"};
  // Each name becomes part of a test's name through caseName, so it must be unique and hold only
  // letters, digits and underscores. Selection holds a start and an end in UTF-16 units: in "𠀋あb"
  // the first character takes two units, so three characters from the start give 0 to 2 + 1 + 1 =
  // 4, and one character from the second gives 2 to 3.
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
                        // 3 and -1 are the nearest values on either side of the valid range 0 to
                        // 2.
                        EXPECT_FALSE(view.setCheckState(CheckSetting::AutoFit, 3));
                        EXPECT_FALSE(view.setCheckState(CheckSetting::AutoFit, -1));
                        // The click before left the box at 1, so a value forced into range would
                        // show here: 3 would have become 2, and -1 would have become 0.
                        EXPECT_EQ(view.checkState(CheckSetting::AutoFit), 1);
                      })},
       {.marks = {{"chkAutoFit", 1}}}},

      // Every close request saves the settings and ends the program, once.
      {"AltXClosesAndSavesTheSettings",
       {presenterDoes("txtRow = 3",
                      [](MainWindowView& view, MainWindowHarness&) { view.setText(TextSetting::Row, "3"); }),
        accessKey('x')},
       {},
       {.programEnds = 1,
        .settingsWritten = std::vector<std::string>{"AutoFit=1", "AutoFilter=1", "FreezePanes=1", "Row=3", "Col=0"}}},
      {"TheCloseBoxSavesAndEnds",
       {closeBox("frmMain")},
       {},
       {.programEnds = 1, .settingsWritten = kAllSettingsAsLoaded}},
      {"ACloseBoxOnceTheProgramHasEndedDoesNothing",
       {closeBox("frmMain"), closeBox("frmMain")},
       {},
       {.programEnds = 1, .settingsWritten = kAllSettingsAsLoaded}},
      {"TheSessionsEndSavesAndEnds", {endSession()}, {}, {.programEnds = 1, .settingsWritten = kAllSettingsAsLoaded}},
      {"ACloseBoxAfterTheSessionsEndDoesNothing",
       {endSession(), closeBox("frmMain")},
       {},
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
        .boxes = std::vector<std::string>{"入力ファイル指定エラー"}},
       {.outcome = ConversionOutcome::InputMissing}},
      {"AnExistingWorkbookStaysWhenTheQuestionIsAnsweredNo",
       {writeFile("list.csv", "a,b\r\n"), writeFile("list.xls", "the old workbook"),
        setFileText(0, std::string(kFolder) + "list.csv"), setFileText(1, std::string(kFolder) + "list.xls"),
        nextAnswer(MsgAnswer::No), click("cmdExcel")},
       {.boxes = std::vector<std::string>{"変換して作るのと同じ名前のファイルがあります"}},
       {.outcome = ConversionOutcome::Declined, .folder = std::vector<std::string>{"list.csv", "list.xls"}}},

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

// The field lengths are globals that outlive a harness, so lengths accepted in one case, such as 4
// and 10, would otherwise still be there for the next. List and count are reset together to keep
// them in agreement. The members exist before this body runs, so `records` already has its path.
MainWindowHarness::MainWindowHarness() {
  gFieldLen.clear();
  gFieldCount = 0;
  // The run's record in a folder of the test's own: a conversion that
  // starts cleans up after stopped runs.
  RunRecord::ofThisRun().keepIn(records.path());
}

std::string MainWindowHarness::resolve(const std::string& text) const {
  const std::string folder = kFolder;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. "<folder>/list.csv" loses its nine leading characters and "list.csv" is joined to `dir`;
  // "無い.csv" comes back unchanged.
  return text.rfind(folder, 0) == 0 ? dir / text.substr(folder.size()) : text;
}

void MainWindowHarness::runCase(const MainWindowCase& c) {
  showWindow();
  // A fatal assertion leaves only the function it stands in, so a failure in showWindow has to be
  // asked for here. Otherwise the steps would act on a window that never came up.
  if (::testing::Test::HasFatalFailure()) return;
  takeSteps(*this, c.steps);
  expectFinalState(c.expected);
  const PresenterEffects& effects = c.effects;
  // The test is whether a value was given, not what it is: an expected 0 would still be compared.
  if (effects.programEnds) {
    EXPECT_EQ(fakes.program.ends, *effects.programEnds) << "the program's ends";
  }
  if (effects.settingsWritten) {
    // The whole list is compared, so a changed order or a second round of saved settings fails.
    // This is how the cases with two close requests show that saving happens once.
    EXPECT_EQ(fakes.profile.writes, *effects.settingsWritten) << "the settings saved";
  }
  if (effects.outcome) {
    EXPECT_EQ(presenter().lastOutcome(), *effects.outcome) << "the conversion";
  }
  if (effects.folder) {
    // Only names are compared, not contents. In the declined case a working copy left beside
    // list.csv and list.xls would fail; the run's record cannot appear, as it lives in `records`.
    EXPECT_EQ(TempDir::entriesOf(dir.path()), *effects.folder) << "the test's folder";
  }
}

}  // namespace gm::test
