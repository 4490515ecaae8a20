// Models the format cannot hold are refused with error 1004 and a message
// that says why; the limits themselves are accepted.
#include <gtest/gtest.h>

#include <functional>

#include "common/error.h"
#include "xls_test_util.h"

namespace gm::xls {
namespace {

TEST(Validate, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* label;
    std::function<void(Workbook&)> spoil;
    const char* message;  // part of the description
  } cases[] = {
      {"no sheet", [](Workbook& w) { w.sheets.clear(); }, "at least one sheet"},
      {"4097 sheets", [](Workbook& w) { w.sheets.resize(4097); }, "too many sheets"},
      {"1001 filtered sheets", [](Workbook& w) { w.sheets.resize(1001); for (Sheet& s : w.sheets) s.autoFilter = CellRange{}; }, "autofilter"},
      {"active sheet missing", [](Workbook& w) { w.activeSheet = 2; }, "active sheet"},
      {"empty name", [](Workbook& w) { w.sheets[0].name = ""; }, "empty"},
      {"32 characters", [](Workbook& w) { w.sheets[0].name = std::string(32, 'x'); }, "longer than 31"},
      {"32 Japanese characters", [](Workbook& w) { w.sheets[0].name = std::string(); for (int i = 0; i < 32; ++i) w.sheets[0].name += "表"; }, "longer than 31"},
      {"slash", [](Workbook& w) { w.sheets[0].name = "a/b"; }, "cannot hold"},
      {"bracket", [](Workbook& w) { w.sheets[0].name = "[a"; }, "cannot hold"},
      {"control character", [](Workbook& w) { w.sheets[0].name = "a\x03"; }, "cannot hold"},
      {"leading apostrophe", [](Workbook& w) { w.sheets[0].name = "'a"; }, "apostrophe"},
      {"same name ignoring case", [](Workbook& w) { w.sheets[1].name = "SHEET1"; }, "two sheets"},
      {"same full-width name ignoring case", [](Workbook& w) { w.sheets[0].name = "ａ"; w.sheets[1].name = "Ａ"; }, "two sheets"},
      {"cell pushed off the bottom", [](Workbook& w) { w.sheets[0].setCell(65535, 0, 0); w.sheets[0].insertRowAtTop(); }, "off the sheet"},
      {"cell pushed off the right", [](Workbook& w) { w.sheets[0].setCell(0, 255, 0); w.sheets[0].insertColumnAtLeft(); }, "off the sheet"},
      {"filter off the sheet", [](Workbook& w) { w.sheets[0].autoFilter = CellRange{0, 65536, 0, 1}; }, "autofilter"},
      {"filter upside down", [](Workbook& w) { w.sheets[0].autoFilter = CellRange{5, 4, 0, 1}; }, "autofilter"},
      {"selection off the sheet", [](Workbook& w) { w.sheets[0].selectedCol = 256; }, "selected cell"},
      {"column too wide", [](Workbook& w) { w.sheets[0].columnWidths[3] = 65281; }, "wider than 255"},
      {"text of 32768 units", [](Workbook& w) { w.sheets[0].setCell(1, 1, w.strings.intern(std::string(32768, 'a'))); }, "32767"},
      {"32766 units plus a surrogate pair", [](Workbook& w) { w.sheets[0].setCell(1, 1, w.strings.intern(std::string(32766, 'a') + "\xF0\x9F\x98\x80")); }, "32767"},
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
      EXPECT_NE(e.description().find(c.message), std::string::npos) << c.label << ": " << e.description();
    }
  }
}

TEST(Validate, AcceptsTheLimits) {
  Workbook wb;
  test::addSheet(wb, std::string(31, 'x'), {{65535, 255, std::string(32765, 'a') + "\xF0\x9F\x98\x80"}});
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
