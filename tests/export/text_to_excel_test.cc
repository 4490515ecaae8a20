/*
 * Runs TextToExcel against a recording factory and a fake UI and compares the automation calls it
 * makes, written out as strings, with the sequence expected. A test arranges the script first (the
 * row the sheet reports, the call that fails), then runs the export and checks the result, the
 * trace and the message boxes. The results seen here are 1 for a finished export, 0 for one that
 * stopped early and -1 for a failed save. The expected traces are pieced together from the string
 * constants, so a changed call is corrected in one place. The fixed-width field list is global
 * state that the fixture resets before each test.
 */
#include "export/text_to_excel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "support/fake_ui.h"
#include "support/recording_automation.h"

namespace gm {
namespace {

using ::testing::ElementsAreArray;

// Has to stay above the constants built from it: within one source file these strings are
// initialized in the order they are written.
const std::string kWs = "Workbooks(Int16(1)).Worksheets(Int16(1))";
// An array argument is recorded only by its size, so these traces show that FieldInfo has 256
// entries but not what the entries hold.
const std::string kOpenCsv =
    "call Workbooks.OpenText(FileName=Text(\"/w/list.txt\"), DataType=Int16(1), TextQualifier=Int16(1), "
    "Comma=Bool(true), Tab=Bool(false), FieldInfo=Array[256])";
const std::string kInsertCol = "call " + kWs + ".Range(Text(\"A:A\")).Insert(Shift=Int16(-4161))";
const std::string kInsertRow = "call " + kWs + ".Range(Text(\"1:1\")).Insert(Shift=Int16(-4121))";
// The recording factory answers this read with the script's "Row" value, which lastUsedRow() sets.
const std::string kLastRow = "get Cells.SpecialCells(Int16(11)).Row";
// Comes before an insert that moves the sheet's last row, because Excel refuses to push cells in
// use off the sheet's end.
const std::string kClearLast = "call " + kWs + ".Range(Text(\"65536:65536\")).ClearContents()";
// The closing selection of A1 replaces the selection of the whole sheet made by the first call.
const std::vector<std::string> kAutoFit = {"call Cells.Select()", "call Cells.EntireColumn.AutoFit()",
                                           "call Range(Text(\"A1\")).Select()"};
// The range is fixed at columns A to Z and runs to the sheet's last row, however much data was
// imported.
const std::string kAutoFilter = "call " + kWs + ".Range(Text(\"A1:Z65536\")).AutoFilter()";
const std::string kVisible = "set Visible = Bool(true)";
// The split has to be in place before FreezePanes is set, since freezing holds whatever lies above
// and left of it: here no column and one row.
const std::vector<std::string> kFreeze = {"call " + kWs + ".Activate()", "set ActiveWindow.SplitColumn = Int16(0)",
                                          "set ActiveWindow.SplitRow = Int16(1)",
                                          "set ActiveWindow.FreezePanes = Bool(true)"};
const std::string kName = "set " + kWs + ".Name = Text(\"Sheet1\")";
const std::string kSave = "call Workbooks(Int16(1)).SaveAs(FileName=Text(\"/w/list.xls\"), FileFormat=Int16(-4143))";
// Excel's own replace question is off for the save only.
const std::string kAlertsOff = "set DisplayAlerts = Bool(false)";
const std::string kAlertsOn = "set DisplayAlerts = Bool(true)";
const std::vector<std::string> kSaving = {kAlertsOff, kSave, kAlertsOn};

// The defaults switch every shaping step on, ask for no blank rows or columns and read
// comma-separated text. Designated initializers must name members in declaration order, so moving
// a member here breaks the calls to run() that list them.
struct Options {
  int16_t autoFit = 1, autoFilter = 1, freezePanes = 1, startRow = 0, startCol = 0;
  DelimFlags flags{true, false};
  int16_t dataType = 1;
};

class TextToExcelTest : public ::testing::Test {
 protected:
  // These globals outlive a test, so without the reset a field list set by one test would reach
  // the next.
  void SetUp() override {
    gFieldLen.clear();
    gFieldCount = 0;
  }
  // The output name is fixed to one ending in .xls, so tests that need another name or fresh fakes
  // call TextToExcel directly.
  int16_t run(const Options& o = {}) {
    return TextToExcel({ui, factory}, "/w/list.txt", "/w/list.xls", o.autoFit, o.autoFilter, o.freezePanes, o.startRow,
                       o.startCol, o.flags, o.dataType);
  }
  // Refers to the live recording, which grows with each run. A test that runs the export more than
  // once clears it in between.
  const std::vector<std::string>& trace() { return factory.script->trace; }
  void lastUsedRow(int32_t row) { factory.script->values["Row"] = Variant(row); }

  test::FakeUi ui;
  test::RecordingFactory factory;
};

// Joins the parts into one flat list, so a step that is left out can be passed as an empty list.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The column goes in before the last row is read, and the rows after it. With 10 rows used and 2
// asked for, 12 is far from 65536, so both rows are inserted without clearing anything.
TEST_F(TextToExcelTest, FullSequenceWithEveryOptionOn) {
  lastUsedRow(10);
  EXPECT_EQ(run({.startRow = 2, .startCol = 1}), 1);
  EXPECT_THAT(factory.created, ElementsAreArray({"Excel.Application"}));
  EXPECT_THAT(trace(), ElementsAreArray(concat({{kOpenCsv, kInsertCol, kLastRow, kInsertRow, kInsertRow},
                                                kAutoFit,
                                                {kAutoFilter, kVisible},
                                                kFreeze,
                                                {kName},
                                                kSaving})));
  EXPECT_TRUE(ui.boxes.empty());
}

// An output named .xlsx: the same sequence against the .xlsx sheet's last
// row, saved with FileFormat 51, and the application told so when it is
// created (for a substitute that sizes its sheet before OpenText).
TEST_F(TextToExcelTest, AnXlsxOutputChangesOnlyTheSheetsLastRowTheFormatAndTheHint) {
  const std::string kClearLastXlsx = "call " + kWs + ".Range(Text(\"1048576:1048576\")).ClearContents()";
  const std::string kAutoFilterXlsx = "call " + kWs + ".Range(Text(\"A1:Z1048576\")).AutoFilter()";
  auto saveAs = [](const std::string& name, int format) {
    return "call Workbooks(Int16(1)).SaveAs(FileName=Text(\"" + name + "\"), FileFormat=Int16(" +
           std::to_string(format) + "))";
  };
  // The extension is compared without regard to case and only at the very end of the name. Every
  // other ending, or none, gives the .xls format and no hint at creation.
  struct Case {
    const char* output;
    bool xlsx;
  } cases[] = {
      {"/w/list.xlsx", true},  {"/w/LIST.XLSX", true},      {"/w/list.xls", false},
      {"/w/list.xlsm", false}, {"/w/list.xlsx.bak", false}, {"/w/list", false},
  };
  for (const Case& c : cases) {
    test::RecordingFactory f;
    test::FakeUi u;
    f.script->values["Row"] = Variant(int32_t{1048574});  // one more row fits the .xlsx sheet, none the .xls one
    EXPECT_EQ(TextToExcel({u, f}, "/w/list.txt", c.output, 1, 1, 1, 1, 0, {true, false}, 1), 1) << c.output;
    EXPECT_THAT(f.created, ElementsAreArray({c.xlsx ? "Excel.Application(FileFormat=Int16(51))" : "Excel.Application"}))
        << c.output;
    EXPECT_THAT(f.script->trace, ElementsAreArray(concat({{kOpenCsv, kLastRow},
                                                          c.xlsx ? std::vector{kInsertRow} : std::vector<std::string>{},
                                                          kAutoFit,
                                                          {c.xlsx ? kAutoFilterXlsx : kAutoFilter, kVisible},
                                                          kFreeze,
                                                          {kName, kAlertsOff, saveAs(c.output, c.xlsx ? 51 : -4143)},
                                                          {kAlertsOn}})))
        << c.output;
    // On the .xls sheet the last row holds data: nothing is inserted, and the user is told.
    EXPECT_EQ(u.boxes.size(), c.xlsx ? 0u : 1u) << c.output;
  }

  // The row check fires at the .xlsx sheet's own last row.
  test::RecordingFactory f;
  test::FakeUi u;
  // 1048570 + 6 = 1048576 reaches the last row, so that row is cleared and one blank row is
  // inserted instead of six.
  f.script->values["Row"] = Variant(int32_t{1048570});
  EXPECT_EQ(TextToExcel({u, f}, "/w/list.txt", "/w/list.xlsx", 0, 0, 0, 6, 0, {true, false}, 1), 1);
  EXPECT_THAT(f.script->trace, ElementsAreArray({kOpenCsv, kLastRow, kClearLastXlsx, kInsertRow, kVisible, kName,
                                                 kAlertsOff, saveAs("/w/list.xlsx", 51), kAlertsOn}));
  ASSERT_EQ(u.boxes.size(), 1u);
  EXPECT_EQ(u.boxes[0].text,
            "開始行の指定は 6 行ですが、挿入した空白行は 1 行です。\r\n"
            "データと空白行を合わせるとシートの 1048576 行を超えるため、空白行は 1 行だけ挿入しました。");
}

TEST_F(TextToExcelTest, OptionsOffOrGreyedLeaveTheirStepsOut) {
  // A check value of 2 (greyed) counts as off like 0.
  for (int16_t off : {int16_t{0}, int16_t{2}}) {
    factory.script->trace.clear();
    EXPECT_EQ(run({.autoFit = off, .autoFilter = off, .freezePanes = off}), 1);
    EXPECT_THAT(trace(), ElementsAreArray(concat({{kOpenCsv, kVisible, kName}, kSaving}))) << off;
  }
}

// A start of zero or less skips even the last-row read, as nothing will be inserted. The values
// include the lowest int16_t.
TEST_F(TextToExcelTest, NoInsertsOrRowCheckForZeroOrNegativeStarts) {
  for (int16_t start : {int16_t{0}, int16_t{-5}, int16_t{-32768}}) {
    factory.script->trace.clear();
    run({.autoFit = 0, .autoFilter = 0, .freezePanes = 0, .startRow = start, .startCol = start});
    EXPECT_THAT(trace(), ElementsAreArray(concat({{kOpenCsv, kVisible, kName}, kSaving}))) << start;
  }
}

TEST_F(TextToExcelTest, TabAndFixedWidthOpenTextArguments) {
  // The first flag becomes Comma and the second Tab.
  run({.autoFit = 0, .autoFilter = 0, .freezePanes = 0, .flags = {false, true}});
  EXPECT_EQ(trace()[0],
            "call Workbooks.OpenText(FileName=Text(\"/w/list.txt\"), DataType=Int16(1), TextQualifier=Int16(1), "
            "Comma=Bool(false), Tab=Bool(true), FieldInfo=Array[256])");
  factory.script->trace.clear();
  // Fixed width is asked for by dataType 2 with both flags off. Four lengths still give a
  // FieldInfo of 256 entries.
  gFieldLen = {4, 10, 5, 2};
  gFieldCount = 4;
  run({.autoFit = 0, .autoFilter = 0, .freezePanes = 0, .flags = {false, false}, .dataType = 2});
  EXPECT_EQ(trace()[0],
            "call Workbooks.OpenText(FileName=Text(\"/w/list.txt\"), DataType=Int16(2), TextQualifier=Int16(1), "
            "Comma=Bool(false), Tab=Bool(false), FieldInfo=Array[256])");
}

TEST_F(TextToExcelTest, LastRowBoundary) {
  // One row went in because more would not fit; none because the last row
  // is taken.
  auto rowsShort = [](int asked, int inserted) {
    // The second wording has "1 行だけ" built in, so `inserted` may only be 0 or 1.
    return "開始行の指定は " + std::to_string(asked) + " 行ですが、挿入した空白行は " + std::to_string(inserted) +
           " 行です。\r\n" +
           (inserted == 0 ? "シートの最終行までデータがあるため、行を挿入できません。"
                          : "データと空白行を合わせるとシートの 65536 行を超えるため、空白行は 1 行だけ挿入しました。");
  };
  // The sum of lastRow and startRow decides. 65534 + 1 = 65535 stays short of the last row, so the
  // row is simply inserted. 65535 + 1 = 65536 reaches it, so the last row is cleared first. 40000
  // + 30000 = 70000 does too, and then a single row goes in however many were asked for. The
  // warning appears only when fewer rows went in than were asked for.
  struct Case {
    int32_t lastRow;
    int16_t startRow;
    std::vector<std::string> rows;  // trace between the last-row read and the save part
    std::string warning;            // empty: none
  } cases[] = {
      {65534, 1, {kInsertRow}, ""},
      {65535, 1, {kClearLast, kInsertRow}, ""},
      {65534, 3, {kClearLast, kInsertRow}, rowsShort(3, 1)},
      {40000, 30000, {kClearLast, kInsertRow}, rowsShort(30000, 1)},
      // The last row holds data: nothing is cleared or inserted.
      {65536, 1, {}, rowsShort(1, 0)},
  };
  for (const Case& c : cases) {
    factory.script->trace.clear();
    ui.boxes.clear();
    lastUsedRow(c.lastRow);
    EXPECT_EQ(run({.autoFit = 0, .autoFilter = 0, .freezePanes = 0, .startRow = c.startRow}), 1);
    EXPECT_THAT(trace(), ElementsAreArray(concat({{kOpenCsv, kLastRow}, c.rows, {kVisible, kName}, kSaving})))
        << c.lastRow << "+" << c.startRow;
    // Must be an ASSERT, since the checks below index the first box.
    ASSERT_EQ(ui.boxes.size(), c.warning.empty() ? 0u : 1u) << c.lastRow << "+" << c.startRow;
    if (!c.warning.empty()) {
      EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(ui.boxes[0].text, c.warning);
    }
  }
}

// Turning freezing off drops the sheet's Activate call along with the window settings.
TEST_F(TextToExcelTest, FreezeOffStillShowsAndNamesTheSheet) {
  run({.autoFit = 0, .autoFilter = 1, .freezePanes = 0});
  EXPECT_THAT(trace(), ElementsAreArray(concat({{kOpenCsv, kAutoFilter, kVisible, kName}, kSaving})));
}

TEST_F(TextToExcelTest, ApplicationThatCannotBeCreated) {
  // The error is given no description, so the box shows the text that belongs to number 429.
  factory.createError = Error(429);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(trace().empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Excelファイル表示");
  EXPECT_EQ(ui.boxes[0].text, "エラー (429)\r\nActiveX コンポーネントはオブジェクトを作成できません。");
}

TEST_F(TextToExcelTest, AFailingStepEndsTheSequence) {
  // stepsRun counts the failing call itself, and the start of a call is enough to match it. With
  // one column and no rows asked for, AutoFit is fourth: OpenText, Insert, Select, AutoFit. No
  // Visible call follows a failure, so one before that step leaves the application hidden.
  struct Case {
    std::string failing;
    size_t stepsRun;
  } cases[] = {
      {kOpenCsv.substr(0, 30), 1},  // before visibility: never shown
      {kInsertCol, 2},
      {"call Cells.EntireColumn.AutoFit", 4},
      {"set ActiveWindow.SplitRow", 10},
      {kName, 12},
  };
  for (const Case& c : cases) {
    test::RecordingFactory f;
    test::FakeUi u;
    f.script->failOn = {{c.failing, Error(1004, "拒否")}};
    EXPECT_EQ(TextToExcel({u, f}, "/w/list.txt", "/w/list.xls", 1, 1, 1, 0, 1, {true, false}, 1), 0) << c.failing;
    EXPECT_EQ(f.script->trace.size(), c.stepsRun) << c.failing;
    ASSERT_EQ(u.boxes.size(), 1u);
    EXPECT_EQ(u.boxes[0].title, "Excelファイル表示");
    EXPECT_EQ(u.boxes[0].text, "エラー (1004)\r\n拒否");
  }
}

TEST_F(TextToExcelTest, FailedSaveHidesWarnsAndShowsAgain) {
  // Unlike the other failing steps, a failed save returns -1 and has its own title and text. The
  // question is turned back on before the application is hidden. The trace does not record message
  // boxes, so it cannot show that the warning comes between hiding and showing.
  factory.script->failOn = {{kSave, Error(70, "書き込みできません。")}};
  EXPECT_EQ(run({.autoFit = 0, .autoFilter = 0, .freezePanes = 0}), -1);
  EXPECT_THAT(trace(), ElementsAreArray(std::vector<std::string>{
                           kOpenCsv, kVisible, kName, kAlertsOff, kSave + "  -> error 70", kAlertsOn,
                           "set Visible = Bool(false)", "set Visible = Bool(true)"}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Excel ファイル保存エラー");
  EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(ui.boxes[0].text,
            "Excel が起動中などの理由で、変換したファイルを保存できませんでした。\r\n"
            "テキストファイルとして開くので、「名前を付けて保存」をしてください。\r\n"
            "エラー (70) 書き込みできません。");
}

// The alerts setting outlives the export in Excel: whichever of the save's
// calls fails, the question is turned on again before anything else, and
// only a failure of the turning off or of the save itself is a failed save.
TEST_F(TextToExcelTest, TheQuestionIsTurnedOnAgainWhateverTheSaveDid) {
  const std::string kHideShow[] = {"set Visible = Bool(false)", "set Visible = Bool(true)"};
  // Turning the question on again is tried even when turning it off failed. Its own failure is
  // swallowed: the file is already saved, so the result stays 1 and no box appears.
  struct Case {
    const char* label;
    std::string failing;
    int16_t result;
    std::vector<std::string> saving;  // the trace from the alerts on
  } cases[] = {
      {"turning the question off fails: no save is tried",
       kAlertsOff,
       -1,
       {kAlertsOff + "  -> error 1004", kAlertsOn, kHideShow[0], kHideShow[1]}},
      {"turning it on again fails after the save: saved all the same",
       kAlertsOn,
       1,
       {kAlertsOff, kSave, kAlertsOn + "  -> error 1004"}},
  };
  for (const Case& c : cases) {
    test::RecordingFactory f;
    test::FakeUi u;
    f.script->failOn = {{c.failing, Error(1004, "拒否")}};
    EXPECT_EQ(TextToExcel({u, f}, "/w/list.txt", "/w/list.xls", 0, 0, 0, 0, 0, {true, false}, 1), c.result) << c.label;
    EXPECT_THAT(f.script->trace, ElementsAreArray(concat({{kOpenCsv, kVisible, kName}, c.saving}))) << c.label;
    ASSERT_EQ(u.boxes.size(), c.result == 1 ? 0u : 1u) << c.label;
    if (c.result != 1) {
      EXPECT_EQ(u.boxes[0].title, "Excel ファイル保存エラー") << c.label;
    }
  }
}

TEST_F(TextToExcelTest, RefusedFieldListNeverStartsTheApplication) {
  // One field over the limit of 256. The list is refused before the application is created, so
  // there is nothing to close or show.
  gFieldLen.assign(257, 1);
  gFieldCount = 257;
  EXPECT_EQ(run({.flags = {false, false}, .dataType = 2}), 0);
  EXPECT_TRUE(factory.created.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "固定長のフィールドは 256 個までです（指定は 257 個）。\r\nフィールド長の指定を見直してください。");
  // A delimited run ignores the same list.
  EXPECT_EQ(run(), 1);
}

}  // namespace
}  // namespace gm
