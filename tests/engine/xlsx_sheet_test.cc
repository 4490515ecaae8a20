// An application created for .xlsx: the hint that chooses it, and the
// object model over its sheet of 1,048,576 rows × 16,384 columns, whose
// edges the export's calls reach.
#include <gtest/gtest.h>

#include "automation/factory_registry.h"
#include "engine_harness.h"

namespace gm::test {
namespace {

using engine::BookFormat;

TEST(XlsxSheet, TheFileFormatHintChoosesTheSheet) {
  const BookFormat xlsx = BookFormat::kXlsx;
  struct Case {
    const char* label;
    NamedArgs hints;
    BookFormat format;
  } cases[] = {
      {"no hint", {}, BookFormat::kXls},
      {"51", {{"FileFormat", int16_t{51}}}, xlsx},
      {"51 as a 32-bit integer, name in another case", {{"fileformat", int32_t{51}}}, xlsx},
      {"-4143", {{"FileFormat", int16_t{-4143}}}, BookFormat::kXls},
      {"a format the engine does not write", {{"FileFormat", int16_t{56}}}, BookFormat::kXls},
      {"51 as text", {{"FileFormat", Variant("51")}}, BookFormat::kXls},
      {"another hint", {{"Visible", int16_t{51}}}, BookFormat::kXls},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::bookFormatForHints(c.hints), c.format) << c.label;
}

// Where the build has no .xlsx writer, the application for .xlsx is refused
// at its creation, before any text is imported into a sheet it could not save.
TEST(XlsxSheet, ABuildWithoutTheWriterRefusesToCreateAnApplicationForXlsx) {
  FakeUi ui;
  RecordingOpener opener;
  FactoryRegistry registry;
  engine::registerEmbeddedExcel(registry, {ui, nativeFileSystem(), opener});
  EXPECT_NE(registry.createObject("Excel.Application"), nullptr);
  Error e = errorOf([&] { registry.createObject("Excel.Application", {{"FileFormat", int16_t{51}}}); });
  if (engine::canWrite(BookFormat::kXlsx)) {
    EXPECT_EQ(e.number(), 0);
  } else {
    EXPECT_EQ(e.number(), 429);
    EXPECT_EQ(e.description(),
              "このプログラムは Excel ブック (.xlsx) を書き出す機能を含めずにビルドされているため、.xlsx "
              "のブックは作れません。出力ファイル名の拡張子を .xls にしてください。");
  }
}

class XlsxSheetModel : public ::testing::Test {
 protected:
  XlsxSheetModel() { h.excel = h.create(BookFormat::kXlsx); }
  void SetUp() override {
    if (!engine::canWrite(BookFormat::kXlsx)) GTEST_SKIP() << "built without the .xlsx writer";
  }
  std::string address(ObjectRef range) { return range->get("Address").text(); }
  EngineHarness h;
};

TEST_F(XlsxSheetModel, TheImportAndEveryAddressReachTheLargeSheetsEdges) {
  h.openText("data.csv", "a\n");
  ASSERT_EQ(h.importOptions.size(), 1u);
  EXPECT_EQ(h.importOptions[0].sheetRows, 1048576);
  EXPECT_EQ(h.importOptions[0].sheetColumns, 16384);
  EXPECT_EQ(address(getObject(*h.excel, "Cells")), "A1:XFD1048576");
  EXPECT_EQ(address(getObject(*h.sheet(), "Cells", {int32_t{1048576}, Variant("XFD")})), "XFD1048576");
  EXPECT_EQ(address(getObject(*h.excel, "Cells", {int32_t{16385}})), "A2");  // counted row by row
  EXPECT_EQ(address(getObject(*h.range("C3:D4"), "EntireColumn")), "C1:D1048576");
  EXPECT_EQ(address(getObject(*h.range("C3:D4"), "EntireRow")), "A3:XFD4");
  EXPECT_EQ(address(h.range("1048576:1048576")), "A1048576:XFD1048576");
  EXPECT_EQ(errorOf([&] { h.range("1048577:1048577"); }).number(), 1004);

  // The export's shaping: the filter covers every row the sheet has.
  getObject(*getObject(*h.excel, "Cells"), "EntireColumn")->call("AutoFit");
  h.range("A1:Z1048576")->call("AutoFilter");
  h.window()->set("SplitRow", int32_t{70000});  // beyond an .xls sheet, on this one
  h.window()->set("SplitRow", int16_t{1});
  h.window()->set("FreezePanes", true);
  h.saveAs("out.xlsx", 51);
  const model::Sheet& s = h.saved->sheets.front();
  EXPECT_EQ(s.size(), model::kXlsxSheet);
  ASSERT_TRUE(s.autoFilter);
  EXPECT_EQ(s.autoFilter->lastRow, 1048575);
  EXPECT_TRUE(s.columnWidths[0].has_value());
  EXPECT_TRUE(s.frozenTopRow);
}

TEST_F(XlsxSheetModel, InsertRefusesToPushCellsOffItsLastRowAndColumn) {
  h.openGenerated(2, 1, 1048574);  // rows 1048575 and 1048576 used
  EXPECT_EQ(errorOf([&] { h.range("1:1")->call("Insert", {{"Shift", int16_t{-4121}}}); }).number(), 1004);
  EXPECT_EQ(h.lastRow(), 1048576);
  h.range("1048576:1048576")->call("ClearContents");
  h.range("1:1")->call("Insert", {{"Shift", int16_t{-4121}}});
  EXPECT_EQ(h.lastRow(), 1048576);
  h.saveAs("tall.xlsx", 51);
  EXPECT_EQ(h.savedText(1048575, 0), "1048574,0");

  EngineHarness wide;
  wide.excel = wide.create(BookFormat::kXlsx);
  wide.openGenerated(1, 300);  // beyond an .xls sheet's 256 columns
  for (int i = 0; i < 16384 - 300; ++i) wide.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}});
  EXPECT_EQ(errorOf([&] { wide.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}}); }).number(), 1004);
  wide.saveAs("wide.xlsx", 51);
  EXPECT_EQ(wide.savedText(0, 16383), "0,299");
}

}  // namespace
}  // namespace gm::test
