// Models the format cannot hold are refused with error 1004 and a Japanese
// message that says why, those of the .xls format's own limits as well as
// those no .xls sheet holds (the model's checks, tests/model); the limits
// themselves are accepted and written.
#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "model/limits_book.h"
#include "xls/compound_file.h"
#include "xls_test_util.h"

namespace gm::xls {

using model::CellRange;
using model::Sheet;
using model::Workbook;

namespace {

TEST(Validate, RefusesWhatTheFormatCannotHold) {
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
      {"cell of an .xlsx sheet beyond the .xls one",
       [](Workbook& w) {
         w.sheets[1] = Sheet(model::kXlsxSheet);
         w.sheets[1].name = "Sheet2";
         w.sheets[1].setCell(65536, 0, 0);
       },
       "シート「Sheet2」に、ワークシートの範囲外のセルがあります。"},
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
  // The size fills exactly 4161275 sectors of 512 bytes, so a single further byte starts a new
  // sector. The bound is shifted in 64 bits because 2^31 does not fit a signed 32-bit int.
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

TEST(Validate, AcceptsTheLimits) { EXPECT_NO_THROW(test::fileOf(test::bookAtTheLimits())); }

}  // namespace
}  // namespace gm::xls
