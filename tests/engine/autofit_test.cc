// AutoFit through the automation interface: widths come from the maxima kept
// while cells come and go.
#include <gtest/gtest.h>

#include "engine/text_width.h"
#include "engine_harness.h"

namespace gm::test {
namespace {

std::optional<uint16_t> widthOf(const EngineHarness& h, int col) { return h.saved->sheets.front().columnWidths[col]; }

void autoFit(EngineHarness& h) { getObject(*getObject(*h.excel, "Cells"), "EntireColumn")->call("AutoFit"); }

TEST(AutoFit, FitsEachColumnToItsWidestText) {
  EngineHarness h;
  std::string longText(300, 'x');
  h.importer = [&](const std::string&, const engine::TextImportOptions&, engine::CellSink& sink) {
    sink.onCell(0, 0, "00123");
    sink.onCell(1, 0, "1");
    sink.onCell(0, 1, "日本語テキスト");           // 7 full-width: 14 units
    sink.onCell(0, 2, "short\nmuch longer\nmid");  // widest line: 11
    sink.onCell(0, 3, longText);                   // capped at 255 characters
    // column E holds nothing
    sink.onCell(0, 5, "ｱｲｳ");  // half-width katakana: 3
    return engine::TextImportReport{};
  };
  h.openTextFile("data.csv");
  autoFit(h);
  h.saveAs("out.xls");
  EXPECT_EQ(widthOf(h, 0), engine::autoFitColumnWidth(5));
  EXPECT_EQ(widthOf(h, 1), engine::autoFitColumnWidth(14));
  EXPECT_EQ(widthOf(h, 2), engine::autoFitColumnWidth(11));
  EXPECT_EQ(widthOf(h, 3), 255 * 256);
  EXPECT_FALSE(widthOf(h, 4));  // the standard width
  EXPECT_EQ(widthOf(h, 5), engine::autoFitColumnWidth(3));
  EXPECT_FALSE(widthOf(h, 6));
}

TEST(AutoFit, WidthsFollowInsertedColumnsAndClearedCells) {
  EngineHarness h;
  h.openText("data.csv", "abcdefghij,x\nabc,xy\n");
  h.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}});
  h.range("3:3")->call("ClearContents");  // nothing there, nothing changes
  autoFit(h);
  h.saveAs("out.xls");
  EXPECT_FALSE(widthOf(h, 0));
  EXPECT_EQ(widthOf(h, 1), engine::autoFitColumnWidth(10));
  EXPECT_EQ(widthOf(h, 2), engine::autoFitColumnWidth(2));

  // The widest text cleared: the next widest decides.
  h.range("B1")->call("ClearContents");
  autoFit(h);
  h.saveAs("out.xls");
  EXPECT_EQ(widthOf(h, 1), engine::autoFitColumnWidth(3));

  // Fitted widths move with the columns when more are inserted.
  h.range("A:B")->call("Insert", {{"Shift", int16_t{-4161}}});
  h.saveAs("out.xls");
  EXPECT_FALSE(widthOf(h, 1));
  EXPECT_EQ(widthOf(h, 3), engine::autoFitColumnWidth(3));
  EXPECT_EQ(widthOf(h, 4), engine::autoFitColumnWidth(2));
}

TEST(AutoFit, OnlyWholeColumnsOrRows) {
  EngineHarness h;
  h.openText("data.csv", "abc\n");
  EXPECT_EQ(errorOf([&] { h.range("A1:B2")->call("AutoFit"); }).number(), 1004);
  h.range("1:1")->call("AutoFit");  // row heights: nothing to change
  h.saveAs("out.xls");
  EXPECT_FALSE(widthOf(h, 0));
}

}  // namespace
}  // namespace gm::test
