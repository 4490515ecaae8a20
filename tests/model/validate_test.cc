// What no sheet of a format holds is refused with error 1004 and a
// Japanese message that says why; the limits themselves are accepted, and
// the checks tell whether the cells use the texts in order of first use.
#include "model/validate.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "model/limits_book.h"
#include "model/sheet_builder.h"

namespace gm::model {
namespace {

// The description of the error validateSheets throws, or "accepted".
std::string verdictOf(const Workbook& wb, SheetSize size) {
  // Only gm::Error becomes a verdict; another kind of exception leaves the function and fails the
  // test. The value validateSheets returns is dropped, since the callers here ask only whether it
  // throws.
  try {
    validateSheets(wb, size);
    return "accepted";
  } catch (const Error& e) {
    // A wrong error number comes back as "error N", which matches none of the expected texts, so
    // the right message under another number still fails.
    return e.number() == err::kApplicationDefined ? e.description() : "error " + std::to_string(e.number());
  }
}

TEST(ValidateSheets, RefusesWhatTheSheetsCannotHold) {
  // One character past the limit of 31. The Japanese name below is also 32 characters, but 96
  // bytes of UTF-8; bookAtTheLimits has one of 31 characters in 93 bytes that must pass, so the
  // limit cannot be counted in bytes.
  const std::string longName(32, 'x');
  std::string longJapaneseName;
  for (int i = 0; i < 32; ++i) longJapaneseName += "表";
  struct Case {
    const char* label;
    // Runs on the finished two-sheet book, so a case can reach either sheet, the string table or
    // the book's own settings.
    std::function<void(Workbook&)> spoil;
    std::string description;
  } cases[] = {
      {"no sheet", [](Workbook& w) { w.sheets.clear(); }, "ブックには少なくとも 1 つのシートが必要です。"},
      {"active sheet missing", [](Workbook& w) { w.activeSheet = 2; },
       "アクティブシートに指定されたシートがありません。"},
      {"active sheet negative", [](Workbook& w) { w.activeSheet = -1; },
       "アクティブシートに指定されたシートがありません。"},
      {"empty name", [](Workbook& w) { w.sheets[0].name = ""; }, "シート名を空白にすることはできません。"},
      {"32 characters", [&](Workbook& w) { w.sheets[0].name = longName; },
       "シート名「" + longName + "」が 31 文字を超えています。"},
      {"32 Japanese characters", [&](Workbook& w) { w.sheets[0].name = longJapaneseName; },
       "シート名「" + longJapaneseName + "」が 31 文字を超えています。"},
      {"slash", [](Workbook& w) { w.sheets[0].name = "a/b"; },
       "シート名「a/b」に、シート名に使用できない文字 (: \\ / ? * [ ] または制御文字) が含まれています。"},
      {"bracket", [](Workbook& w) { w.sheets[0].name = "[a"; },
       "シート名「[a」に、シート名に使用できない文字 (: \\ / ? * [ ] または制御文字) が含まれています。"},
      {"control character", [](Workbook& w) { w.sheets[0].name = "a\x03"; },
       "シート名「a\x03」に、シート名に使用できない文字 (: \\ / ? * [ ] または制御文字) が含まれています。"},
      {"leading apostrophe", [](Workbook& w) { w.sheets[0].name = "'a"; },
       "シート名「'a」の先頭または末尾にアポストロフィ (') は使用できません。"},
      {"same name ignoring case", [](Workbook& w) { w.sheets[1].name = "SHEET1"; },
       "シート名「SHEET1」は既に別のシートで使われています (大文字と小文字は区別されません)。"},
      {"same full-width name ignoring case",
       [](Workbook& w) {
         // Full-width letters, three bytes each in UTF-8: folding the case of ASCII alone would
         // take these names for different ones. The message names the later sheet of the two.
         w.sheets[0].name = "ａ";
         w.sheets[1].name = "Ａ";
       },
       "シート名「Ａ」は既に別のシートで使われています (大文字と小文字は区別されません)。"},
      {"cell pushed off the bottom",
       [](Workbook& w) {
         // Row 65535 is the last one, so the cell is valid until the insertion moves it to row
         // 65536. Text 0 is the "x" interned for Sheet1, which leaves the position as the only
         // fault.
         w.sheets[0].setCell(65535, 0, 0);
         w.sheets[0].insertRowAtTop();
       },
       "シート「Sheet1」に、ワークシートの範囲外のセルがあります。"},
      {"cell pushed off the right",
       [](Workbook& w) {
         // The same for columns: 255 is the last, and the insertion moves the cell to 256.
         w.sheets[0].setCell(0, 255, 0);
         w.sheets[0].insertColumnAtLeft();
       },
       "シート「Sheet1」に、ワークシートの範囲外のセルがあります。"},
      {"cell of a text that does not exist", [](Workbook& w) { w.sheets[1].setCell(0, 0, 99); },
       "存在しない文字列を参照しているセルがあります。"},
      {"filter off the sheet",
       [](Workbook& w) {
         // The order is first row, last row, first column, last column; 65536 is one past the last
         // row.
         w.sheets[0].autoFilter = CellRange{0, 65536, 0, 1};
       },
       "シート「Sheet1」のオートフィルターの範囲が正しくありません。"},
      {"filter upside down",
       [](Workbook& w) {
         // Both rows are on the sheet, but the first (5) comes after the last (4).
         w.sheets[1].autoFilter = CellRange{5, 4, 0, 1};
       },
       "シート「Sheet2」のオートフィルターの範囲が正しくありません。"},
      {"selection off the sheet", [](Workbook& w) { w.sheets[0].selectedCol = 256; },
       "シート「Sheet1」の選択されたセルがワークシートの範囲外です。"},
      {"column too wide", [](Workbook& w) { w.sheets[0].columnWidths[3] = 65281; },
       "シート「Sheet1」に、幅が 255 文字を超える列があります。"},
      {"default width too wide", [](Workbook& w) { w.sheets[1].defaultColumnWidthChars = 256; },
       "シート「Sheet2」の標準の列幅が 255 文字を超えています。"},
      {"text of 32768 units", [](Workbook& w) { w.sheets[0].setCell(1, 1, w.strings.intern(std::string(32768, 'a'))); },
       "セルの文字列が 32767 文字を超えています。"},
      {"32766 units plus a surrogate pair",
       [](Workbook& w) { w.sheets[0].setCell(1, 1, w.strings.intern(std::string(32766, 'a') + "\xF0\x9F\x98\x80")); },
       "セルの文字列が 32767 文字を超えています。"},
      {"text too long, used out of order",
       [](Workbook& w) {
         // "x" is text 0, the long text 1 and "y" 2, while the cells come to them as 0, 2, 1. The
         // length limit has to hold even when the order of first use is broken.
         const uint32_t longText = w.strings.intern(std::string(32768, 'a'));
         w.sheets[1].setCell(0, 0, w.strings.intern("y"));
         w.sheets[1].setCell(0, 1, longText);
       },
       "セルの文字列が 32767 文字を超えています。"},
  };
  for (const Case& c : cases) {
    // A new book for each case, so that no damage carries over to the next. Sheet2 starts empty
    // but must exist, as several cases change it.
    Workbook wb;
    test::addSheet(wb, "Sheet1", {{0, 0, "x"}});
    test::addSheet(wb, "Sheet2", {});
    c.spoil(wb);
    EXPECT_EQ(verdictOf(wb, kXlsSheet), c.description) << c.label;
  }
}

// The same model against the two sizes: what lies beyond the .xls sheet
// is on the .xlsx one, up to its own edge.
TEST(ValidateSheets, TheSheetSizeDrawsTheEdge) {
  struct Case {
    const char* label;
    // Changes the single sheet, whose one cell holds text 0; the cases that place a cell use that
    // text again.
    std::function<void(Sheet&)> place;
    std::string onXls, onXlsx;
  } cases[] = {
      {"cell in row 65537", [](Sheet& s) { s.setCell(65536, 0, 0); },
       "シート「s」に、ワークシートの範囲外のセルがあります。", "accepted"},
      {"cell in column 257", [](Sheet& s) { s.setCell(0, 256, 0); },
       "シート「s」に、ワークシートの範囲外のセルがあります。", "accepted"},
      {"last cell of the .xlsx sheet", [](Sheet& s) { s.setCell(1048575, 16383, 0); },
       "シート「s」に、ワークシートの範囲外のセルがあります。", "accepted"},
      {"cell pushed off the .xlsx sheet",
       [](Sheet& s) {
         // From the last .xlsx row, 1048575, the insertion moves the cell to 1048576, which is
         // outside both sizes.
         s.setCell(1048575, 0, 0);
         s.insertRowAtTop();
       },
       "シート「s」に、ワークシートの範囲外のセルがあります。",
       "シート「s」に、ワークシートの範囲外のセルがあります。"},
      {"filter over the whole .xlsx sheet",
       [](Sheet& s) {
         s.autoFilter = CellRange{0, 1048575, 0, 16383};
       },
       "シート「s」のオートフィルターの範囲が正しくありません。", "accepted"},
      {"selection in row 1048577", [](Sheet& s) { s.selectedRow = 1048576; },
       "シート「s」の選択されたセルがワークシートの範囲外です。",
       "シート「s」の選択されたセルがワークシートの範囲外です。"},
  };
  for (const Case& c : cases) {
    Workbook wb;
    // The sheet is built at the .xlsx size even for the .xls verdict: the limit under test is the
    // size given to validateSheets, not the one the sheet was made with.
    test::addSheet(wb, "s", {{0, 0, "x"}}, kXlsxSheet);
    c.place(wb.sheets[0]);
    EXPECT_EQ(verdictOf(wb, kXlsSheet), c.onXls) << c.label;
    EXPECT_EQ(verdictOf(wb, kXlsxSheet), c.onXlsx) << c.label;
  }
}

TEST(ValidateSheets, AcceptsTheLimits) { EXPECT_EQ(verdictOf(test::bookAtTheLimits(), kXlsSheet), "accepted"); }

// The order of first use is what an import makes and what the .xls string
// table would otherwise look for in a pass of its own: it must be told
// only when every text cell keeps it.
TEST(ValidateSheets, TellsWhetherTheCellsUseTheTextsInOrderOfFirstUse) {
  // 20000 characters of three bytes make 60000 bytes, above 32767, but only 20000 UTF-16 units, so
  // the text is accepted.
  std::string longKanji;  // more bytes than a cell has characters, within them
  for (int i = 0; i < 20000; ++i) longKanji += "日";
  struct Case {
    const char* label;
    std::vector<std::vector<test::CellText>> sheets;
    bool inOrder;
    // How many different texts were met in order. In the two-sheet case the cells read 0, 1, 0, 1,
    // 2: each new text is the next number, giving 3 first uses in 5 cells. In the last case row 0
    // holds text 1, so the order breaks at the first cell and the count stays 0.
    uint32_t firstUseCount;
    uint64_t textCells;
  } cases[] = {
      {"no cell", {{}}, true, 0, 0},
      {"repeats over two sheets", {{{0, 0, "x"}, {0, 2, "y"}, {5, 1, "x"}}, {{0, 0, "y"}, {1, 0, "z"}}}, true, 3, 5},
      {"a long text in its turn", {{{0, 0, "a"}, {0, 1, longKanji}, {1, 0, "b"}, {1, 1, "a"}}}, true, 3, 4},
      {"the later text first", {{{1, 0, "first"}, {0, 0, "second"}}}, false, 0, 2},
  };
  for (const Case& c : cases) {
    Workbook wb;
    // Numbered names, because two sheets of the same name would be refused before any order is
    // reported.
    for (size_t i = 0; i < c.sheets.size(); ++i) test::addSheet(wb, "s" + std::to_string(i), c.sheets[i]);
    const TextUse use = validateSheets(wb, kXlsSheet);
    EXPECT_EQ(use.inFirstUseOrder, c.inOrder) << c.label;
    EXPECT_EQ(use.firstUseCount, c.firstUseCount) << c.label;
    // The number of text cells is compared only when the order holds; the last case's 2 is not
    // checked.
    if (c.inOrder) {
      EXPECT_EQ(use.textCells, c.textCells) << c.label;
    }
  }
  // A text interned but used by no cell is out of that order too.
  Workbook skipped;
  // "a" becomes text 0, "unused" 1 and "b" 2. The cells then use 0 and 2, and the gap at 1 breaks
  // the order although the numbers rise.
  test::addSheet(skipped, "s", {{0, 0, "a"}});
  skipped.strings.intern("unused");
  skipped.sheets[0].setCell(0, 1, skipped.strings.intern("b"));
  EXPECT_FALSE(validateSheets(skipped, kXlsSheet).inFirstUseOrder);
}

}  // namespace
}  // namespace gm::model
