// Models the format cannot hold are refused with error 1004 and a Japanese
// message that says why; the limits themselves are accepted.
#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "xls/compound_file.h"
#include "xls_test_util.h"

namespace gm::xls {

using model::CellRange;
using model::Sheet;
using model::Workbook;
namespace {

TEST(Validate, RefusesWhatTheFormatCannotHold) {
  const std::string longName(32, 'x');
  std::string longJapaneseName;
  for (int i = 0; i < 32; ++i) longJapaneseName += "表";
  struct Case {
    const char* label;
    std::function<void(Workbook&)> spoil;
    std::string description;
  } cases[] = {
      {"no sheet", [](Workbook& w) { w.sheets.clear(); }, "ブックには少なくとも 1 つのシートが必要です。"},
      {"4097 sheets", [](Workbook& w) { w.sheets.resize(4097); },
       "シートが多すぎます。1 つのブックに保存できるシートは 4096 枚までです。"},
      {"1001 filtered sheets",
       [](Workbook& w) {
         w.sheets.resize(1001);
         for (Sheet& s : w.sheets) s.autoFilter = CellRange{};
       },
       "オートフィルターを設定したシートが多すぎます。1 つのブックでオートフィルターを設定できるシートは 1000 枚までです。"},
      {"active sheet missing", [](Workbook& w) { w.activeSheet = 2; },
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
         w.sheets[0].name = "ａ";
         w.sheets[1].name = "Ａ";
       },
       "シート名「Ａ」は既に別のシートで使われています (大文字と小文字は区別されません)。"},
      {"cell pushed off the bottom",
       [](Workbook& w) {
         w.sheets[0].setCell(65535, 0, 0);
         w.sheets[0].insertRowAtTop();
       },
       "シート「Sheet1」に、ワークシートの範囲外のセルがあります。"},
      {"cell pushed off the right",
       [](Workbook& w) {
         w.sheets[0].setCell(0, 255, 0);
         w.sheets[0].insertColumnAtLeft();
       },
       "シート「Sheet1」に、ワークシートの範囲外のセルがあります。"},
      {"cell of a text that does not exist", [](Workbook& w) { w.sheets[1].setCell(0, 0, 99); },
       "存在しない文字列を参照しているセルがあります。"},
      {"filter off the sheet",
       [](Workbook& w) {
         w.sheets[0].autoFilter = CellRange{0, 65536, 0, 1};
       },
       "シート「Sheet1」のオートフィルターの範囲が正しくありません。"},
      {"filter upside down",
       [](Workbook& w) {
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
  };
  for (const Case& c : cases) {
    Workbook wb;
    test::addSheet(wb, "Sheet1", {{0, 0, "x"}});
    test::addSheet(wb, "Sheet2", {});
    c.spoil(wb);
    try {
      test::fileOf(wb);
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kApplicationDefined) << c.label;
      EXPECT_EQ(e.description(), c.description) << c.label;
    }
  }
}

// The largest stream whose file stays below 2 GB, and one byte more: the
// file then has its header, directory, FAT and DIFAT sectors besides the
// stream's, 2^31 bytes in all.
TEST(Validate, RefusesAStreamWhoseFileReaches2Gb) {
  EXPECT_LT(compoundLayout(2130572800).fileSize(), uint64_t{1} << 31);
  EXPECT_NO_THROW(validateStreamSize(2130572800));
  try {
    validateStreamSize(2130572801);
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kApplicationDefined);
    EXPECT_EQ(e.description(), "ファイルのサイズが上限の 2 GB に達します。");
  }
}

TEST(Validate, AcceptsTheLimits) {
  Workbook wb;
  // 32767 units in 98,301 bytes of UTF-8: a text is measured in units.
  std::string kanji;
  for (int i = 0; i < 32767; ++i) kanji += "日";
  test::addSheet(wb, std::string(31, 'x'), {{0, 0, kanji}, {65535, 255, std::string(32765, 'a') + "\xF0\x9F\x98\x80"}});
  std::string name;
  for (int i = 0; i < 31; ++i) name += "表";
  Sheet& s = test::addSheet(wb, name, {{0, 0, std::string(32767, 'b')}});
  s.autoFilter = CellRange{0, 65535, 0, 255};
  s.columnWidths[0] = 65280;
  s.selectedRow = 65535;
  s.selectedCol = 255;
  EXPECT_NO_THROW(test::fileOf(wb));
}

}  // namespace
}  // namespace gm::xls
