// Independent readers open our .xlsx files, every value exact: openpyxl
// reads the same cells as xlrd reads from the .xls file of the same model;
// LibreOffice (headless, with its own profile folder) and Gnumeric read
// every cell as its text, as a text cell, and keep the filter; openpyxl and
// Gnumeric the frozen pane. (Headless LibreOffice takes no sheet view from
// any .xlsx file, openpyxl's own included, so the pane is not asked of it.)
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "xls/external_readers.h"
#include "xls/feature_book.h"
#include "xls/read_back.h"
#include "xlsx/xlsx_writer.h"

namespace gm::xlsx {
namespace {

using test::Feature;
using test::featureBook;
using test::join;
using test::TempDir;

std::vector<std::string> cellLines(const std::vector<std::string>& lines) {
  std::vector<std::string> cells;
  for (const std::string& l : lines)
    if (l.rfind("[\"cell\"", 0) == 0) cells.push_back(l);
  return cells;
}

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string xlsxOf(const xls::Workbook& wb, const TempDir& dir, const std::string& name) {
  std::string path = dir / name;
  saveXlsxAtomically(wb, path);
  return path;
}

TEST(Openpyxl, ReadsTheCellsXlrdReadsFromTheXlsFileOfTheSameModel) {
  TempDir dir;
  Feature f = featureBook();
  test::ReadBack xls = test::readBack(dir.write("features.xls", test::fileOf(f.wb)));
  test::ReadBack xlsx = test::readBack(xlsxOf(f.wb, dir, "features.xlsx"));
  ASSERT_TRUE(xls.ok()) << xls.process.errors;
  ASSERT_TRUE(xlsx.ok()) << xlsx.process.errors;
  std::vector<std::string> cells = cellLines(xlsx.lines);
  EXPECT_EQ(cells.size(), test::kTricky.size() + 3 + 3);
  EXPECT_EQ(join(cells), join(cellLines(xls.lines)));

  // Widths: as many pixels as in the .xls file, in characters of 7 pixels.
  std::vector<std::string> shaping;
  for (const std::string& l : xlsx.lines)
    if (l.rfind("[\"cell\"", 0) != 0) shaping.push_back(l);
  EXPECT_EQ(join(shaping),
            join({"[\"sheet\",0,\"売上データ\",false]", "[\"frozen\",0,1,0]", "[\"width\",0,0,11.42578125]",
                  "[\"width\",0,2,22.28515625]", "[\"filter\",0,\"A1:C19\"]", "[\"sheet\",1,\"Sheet (2)\",true]",
                  "[\"filter\",1,\"IQ5:IV65536\"]"}));
}

// Texts whose XML needs escapes: a reader that decodes them (LibreOffice
// does, as Excel) reads the text itself. Row 3: a look-alike's "_" is the
// first of the escape after it (of NUL, ours; of U+0001, the library's),
// and LibreOffice takes one digit as an escape too.
xls::Workbook escapesBook() {
  using namespace std::string_literals;
  xls::Workbook wb;
  test::addSheet(wb, "escapes",
                 {{0, 0, "_x0041_"},
                  {0, 1, "a\rb"},
                  {1, 0, "x\x01y"},
                  {1, 1, "p\xEF\xBF\xBFq"},
                  {2, 0, "_x0041\0"s},
                  {2, 1, "_x1\x01"}},
                 xls::kXlsxSheet);
  return wb;
}

TEST(LibreOffice, ReadsEveryCellAsItsTextAndKeepsTheFilter) {
  TempDir dir;
  Feature f = featureBook();
  xls::Workbook escapes = escapesBook();
  std::string features = xlsxOf(f.wb, dir, "features.xlsx");
  std::string escaped = xlsxOf(escapes, dir, "escapes.xlsx");

  test::ProcessResult csv = test::soffice(
      dir, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1", {features, escaped});
  ASSERT_EQ(csv.exitCode, 0) << csv.output << csv.errors;
  // Every text quoted: LibreOffice took each cell for a text.
  EXPECT_EQ(TempDir::read(dir / "out/features-売上データ.csv"), test::csvOf(f.wb, 0));
  EXPECT_EQ(TempDir::read(dir / "out/features-Sheet (2).csv"), test::csvOf(f.wb, 1));
  EXPECT_EQ(TempDir::read(dir / "out/escapes-escapes.csv"), test::csvOf(escapes, 0));

  test::ProcessResult ods = test::soffice(dir, "ods", {features});
  ASSERT_EQ(ods.exitCode, 0) << ods.output << ods.errors;
  std::string content = test::unzipMember(dir / "out/features.ods", "content.xml");
  EXPECT_NE(content.find("table:target-range-address=\"売上データ.A1:売上データ.C19\" "
                         "table:display-filter-buttons=\"true\""),
            std::string::npos)
      << content.substr(0, 3000);
  EXPECT_GT(countOf(content, "office:value-type=\"string\""), 0u);
  EXPECT_EQ(countOf(content, "office:value-type=\""), countOf(content, "office:value-type=\"string\""));
}

TEST(Gnumeric, KeepsTheFilterThePaneAndEveryTextAsAText) {
  TempDir dir;
  Feature f = featureBook();
  std::string in = xlsxOf(f.wb, dir, "features.xlsx");
  std::string out = dir / "features.gnumeric";
  test::ProcessResult r = test::runProcess({"/usr/bin/timeout", "-k", "5", "60", "/usr/bin/ssconvert", in, out}, 70);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string xml = test::gunzip(out);
  EXPECT_NE(xml.find("<gnm:Filter Area=\"A1:C19\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<gnm:Filter Area=\"IQ5:IV65536\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<gnm:FreezePanes FrozenTopLeft=\"A1\" UnfrozenTopLeft=\"A2\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<gnm:Name>売上データ</gnm:Name>"), std::string::npos);
  // ValueType 60: a string.
  EXPECT_EQ(countOf(xml, "<gnm:Cell "), test::kTricky.size() + 3 + 3);
  EXPECT_EQ(countOf(xml, "<gnm:Cell "), countOf(xml, "ValueType=\"60\""));
  EXPECT_NE(xml.find("Row=\"1\" Col=\"0\" ValueType=\"60\">00123</gnm:Cell>"), std::string::npos);
  EXPECT_NE(xml.find("Row=\"65535\" Col=\"0\" ValueType=\"60\">last row</gnm:Cell>"), std::string::npos);
}

}  // namespace
}  // namespace gm::xlsx
