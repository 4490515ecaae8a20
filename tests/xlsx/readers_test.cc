// Independent readers open our .xlsx files, every value exact: openpyxl
// reads the same cells as xlrd reads from the .xls file of the same model;
// LibreOffice (headless, with its own profile folder) and Gnumeric read
// every cell as its text, as a text cell, and keep the filter and the
// columns' widths; openpyxl and Gnumeric the frozen pane. (Headless
// LibreOffice takes no sheet view from any .xlsx file, openpyxl's own
// included, so the pane is not asked of it.) A sheet whose XML takes many
// blocks reads back whole in all three, and so does its copy with ZIP64
// fields.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <map>
#include <utility>

#include "support/cell_text_reading.h"
#include "support/temp_dir.h"
#include "tall_book.h"
#include "xls/external_readers.h"
#include "xls/feature_book.h"
#include "xls/read_back.h"
#include "xlsx/cell_text.h"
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

std::string xlsxOf(const model::Workbook& wb, const TempDir& dir, const std::string& name) {
  std::string path = dir / name;
  saveXlsxAtomically(wb, path);
  return path;
}

// XML's escapes undone, those of characters (&#9;) included.
std::string unescapedXml(const std::string& xml) {
  static const std::pair<const char*, char> kNamed[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string text;
  for (size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] != '&') {
      text += xml[i];
      continue;
    }
    const size_t semicolon = xml.find(';', i);
    const std::string entity = xml.substr(i, semicolon + 1 - i);
    bool named = false;
    for (const auto& [name, c] : kNamed)
      if (entity == name) text += c, named = true;
    if (!named) {
      const bool hex = entity.size() > 3 && entity[2] == 'x';
      text += static_cast<char>(std::stoul(entity.substr(hex ? 3 : 2), nullptr, hex ? 16 : 10));
    }
    i = semicolon;
  }
  return text;
}

// The text cells of a Gnumeric file's sheet `sheet` (0-based): (row, col) → text.
std::map<std::pair<int, int>, std::string> gnumericCells(const std::string& xml, int sheet) {
  size_t at = 0;
  for (int s = 0; s <= sheet; ++s) at = xml.find("<gnm:Sheet ", at + 1);
  const size_t end = xml.find("</gnm:Sheet>", at);
  std::map<std::pair<int, int>, std::string> cells;
  const std::string open = "<gnm:Cell Row=\"";
  for (at = xml.find(open, at); at < end; at = xml.find(open, at + 1)) {
    const size_t col = xml.find("Col=\"", at) + 5, text = xml.find('>', at) + 1;
    const std::string_view string = "ValueType=\"60\"";
    if (xml.compare(xml.find("ValueType=\"", at), string.size(), string) != 0) continue;  // not a string
    cells[{std::stoi(xml.substr(at + open.size(), 12)), std::stoi(xml.substr(col, 12))}] =
        unescapedXml(xml.substr(text, xml.find("</gnm:Cell>", text) - text));
  }
  return cells;
}

// A cell's text as the file holds it, for a reader that decodes no
// "_x0041_" escapes: escapeCellText's and libxlsxwriter's escapes in it.
std::string asWritten(std::string_view text) {
  std::string escaped;
  escapeCellText(text, escaped);
  return test::libraryControlEscapes(escaped);
}

// read_back.py's digest of a sheet's cells, worked out from the model, for
// a reader that takes each text as written.
std::string digestOf(const model::Workbook& wb, size_t sheet) {
  uLong crc = 0;
  uint64_t count = 0;
  wb.sheets[sheet].forEachCell([&](int32_t row, int32_t col, uint32_t id) {
    const std::string line =
        std::to_string(row) + "\t" + std::to_string(col) + "\t" + asWritten(wb.strings.at(id)) + "\n";
    crc = crc32(crc, reinterpret_cast<const Bytef*>(line.data()), static_cast<uInt>(line.size()));
    ++count;
  });
  return "[\"digest\"," + std::to_string(sheet) + "," + std::to_string(count) + ",[\"@\"]," + std::to_string(crc) + "]";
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
model::Workbook escapesBook() {
  using namespace std::string_literals;
  model::Workbook wb;
  test::addSheet(wb, "escapes",
                 {{0, 0, "_x0041_"},
                  {0, 1, "a\rb"},
                  {1, 0, "x\x01y"},
                  {1, 1, "p\xEF\xBF\xBFq"},
                  {2, 0, "_x0041\0"s},
                  {2, 1, "_x1\x01"}},
                 model::kXlsxSheet);
  return wb;
}

TEST(LibreOffice, ReadsEveryCellAsItsTextAndKeepsTheFilter) {
  TempDir dir;
  Feature f = featureBook();
  model::Workbook escapes = escapesBook();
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

  // The first sheet's columns: LibreOffice gives a column as many points as
  // the .xlsx width has pixels (columnPixels of the model's widths, 80 and 156).
  std::vector<double> widths;
  const size_t table = content.find("<table:table "), tableEnd = content.find("</table:table>", table);
  for (size_t at = content.find("<table:table-column ", table); at < tableEnd;
       at = content.find("<table:table-column ", at + 1)) {
    const size_t name = content.find("table:style-name=\"", at) + 18;
    const std::string style = content.substr(name, content.find('"', name) - name);
    const size_t properties = content.find("style:column-width=\"", content.find("style:name=\"" + style + "\""));
    const double inches = std::stod(content.substr(properties + 20, 16));
    const size_t repeated = content.find("table:number-columns-repeated=\"", at);
    int n = repeated < content.find('>', at) ? std::stoi(content.substr(repeated + 31, 12)) : 1;
    while (n-- > 0 && widths.size() < 3) widths.push_back(inches * 72);
  }
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_NEAR(widths[0], columnPixels(2560), 0.1);
  EXPECT_NEAR(widths[2], columnPixels(5000), 0.1);
  EXPECT_GT(std::abs(widths[1] - widths[0]), 1.0) << "the column between keeps the default width";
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
  // Widths in points: three quarters of the pixels (columnPixels of the
  // model's widths, 80 and 156).
  auto pointsOf = [&](int col) {
    const std::string info = "<gnm:ColInfo No=\"" + std::to_string(col) + "\" Unit=\"";
    const size_t at = xml.find(info);
    return at == std::string::npos ? -1.0 : std::stod(xml.substr(at + info.size(), 16));
  };
  EXPECT_NEAR(pointsOf(0), 0.75 * columnPixels(2560), 0.05);
  EXPECT_NEAR(pointsOf(2), 0.75 * columnPixels(5000), 0.05);
}

// A sheet of 20000 rows, some 40 blocks of XML, and its copy with ZIP64
// fields: LibreOffice writes the CSV of the model; openpyxl (a digest of
// them all) and Gnumeric read each cell's text as the file holds it (they
// decode no "_x0041_" escapes, in any file, and a sixth of these texts
// have one).
TEST(Readers, ASheetOfManyBlocksReadsBackWholeWithAndWithoutZip64) {
  TempDir dir;
  const model::Workbook wb = test::tallBook(20000);
  PackageOptions options;
  options.created = 1798201800;
  options.workers = 2;
  const std::string plain = dir.write("tall.xlsx", test::packageOf(wb, options));
  options.zip64 = true;
  const std::string zip64 = dir.write("tall64.xlsx", test::packageOf(wb, options));

  for (const std::string& path : {plain, zip64}) {
    SCOPED_TRACE(path);
    test::ReadBack read = test::readBack(path, true, 120);
    ASSERT_TRUE(read.ok()) << read.process.errors;
    EXPECT_EQ(join(read.lines),
              join({"[\"sheet\",0,\"明細\",null]", digestOf(wb, 0), "[\"sheet\",1,\"二\",null]", digestOf(wb, 1)}));

    test::ProcessResult gnumeric = test::runProcess(
        {"/usr/bin/timeout", "-k", "5", "100", "/usr/bin/ssconvert", path, dir / "tall.gnumeric"}, 110);
    ASSERT_EQ(gnumeric.exitCode, 0) << gnumeric.errors;
    std::map<std::pair<int, int>, std::string> cells = gnumericCells(test::gunzip(dir / "tall.gnumeric"), 0);
    size_t same = 0;
    wb.sheets[0].forEachCell([&](int32_t row, int32_t col, uint32_t id) {
      same += cells[{row, col}] == asWritten(wb.strings.at(id));
    });
    EXPECT_EQ(same, 160000u);
    EXPECT_EQ(cells.size(), 160000u);
  }

  test::ProcessResult csv =
      test::soffice(dir, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1", {plain, zip64});
  ASSERT_EQ(csv.exitCode, 0) << csv.output << csv.errors;
  EXPECT_TRUE(TempDir::read(dir / "out/tall-明細.csv") == test::csvOf(wb, 0));
  EXPECT_TRUE(TempDir::read(dir / "out/tall64-明細.csv") == test::csvOf(wb, 0));
}

}  // namespace
}  // namespace gm::xlsx
