// Independent readers open what we write, every value exact. Each reader is
// a separate program run with a hard timeout; LibreOffice gets its own
// profile folder and several files per start, the big files go to xlrd only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cfb_reader.h"
#include "external_readers.h"
#include "feature_book.h"
#include "read_back.h"
#include "support/temp_dir.h"
#include "xls_test_util.h"

namespace gm::xls {

using model::kXlsSheet;
using model::Sheet;
using model::Workbook;
namespace {

using test::addSheet;
using test::cellLine;
using test::csvOf;
using test::Feature;
using test::featureBook;
using test::gunzip;
using test::join;
using test::kTricky;
using test::soffice;
using test::unzipMember;

TEST(Xlrd, ReadsCellsFormatsSheetsPaneWidthsAndFilterName) {
  test::TempDir dir;
  Feature f = featureBook();
  std::string path = dir.write("features.xls", test::fileOf(f.wb));
  test::ReadBack r = test::readBack(path);
  ASSERT_TRUE(r.ok()) << r.process.errors;
  EXPECT_EQ(join(r.lines), join(f.expectedLines));
}

// One file with the big cases: a full 65536 x 256 sheet holding 200,000
// distinct texts, among them one of 32767 UTF-16 units made of surrogate
// pairs; it is far over 7 MB, so its FAT needs DIFAT sectors.
TEST(Xlrd, FullSheetManyStringsLongestCellAndDifatReadBackExactly) {
  Workbook wb;
  Sheet& s = addSheet(wb, "全体", {});
  std::string longest = "a";
  while (longest.size() < 32767 * 2 - 3) longest += "\xF0\x9F\x98\x80";  // 1 + 2 units per pair: 32767 units
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < 200000; ++i)
    ids.push_back(wb.strings.intern((i % 2 ? "品目" : "ID") + std::to_string(i * 7919u)));
  uint32_t longId = wb.strings.intern(longest);
  uint32_t crc = 0;
  for (int32_t r = 0; r < kXlsSheet.rows; ++r) {
    std::string lines;
    for (int32_t c = 0; c < kXlsSheet.cols; ++c) {
      uint32_t k = static_cast<uint32_t>(r) * kXlsSheet.cols + static_cast<uint32_t>(c);
      uint32_t id = r == 40000 && c == 17 ? longId : ids[k % ids.size()];
      s.setCell(r, c, id);
      lines += std::to_string(r) + "\t" + std::to_string(c) + "\t" + std::string(wb.strings.at(id)) + "\n";
    }
    crc = test::crc32Update(crc, lines);
  }
  test::TempDir dir;
  std::string bytes = test::fileOf(wb);
  test::CompoundFile cf = test::readCompoundFile(bytes);
  ASSERT_EQ(cf.error, "");
  EXPECT_GT(cf.difatSectors, 0u);
  std::string path = dir.write("big.xls", bytes);
  bytes.clear();
  bytes.shrink_to_fit();
  test::ReadBack r = test::readBack(path, /*digest=*/true, 200);
  ASSERT_TRUE(r.ok()) << r.process.errors;
  EXPECT_EQ(join(r.lines), join({"[\"sheet\",0,\"全体\",true]", "[\"defaultWidth\",0,8]",
                                 "[\"digest\",0,16777216,[\"@\"]," + std::to_string(crc) + "]"}));
}

// A workbook whose shared strings span many CONTINUE records in both widths.
Workbook continueBook() {
  Workbook wb;
  std::vector<test::CellText> cells;
  for (int i = 0; i < 600; ++i)
    cells.push_back(
        {i / 4, i % 4,
         (i % 3 ? std::string(i * 7 % 50 + 1, 'x') : "漢字かな" + std::to_string(i)) + "|" + std::to_string(i)});
  std::string mixed;
  for (int i = 0; i < 400; ++i) mixed += i % 40 < 20 ? "ascii-only-run " : "日本語の部分　";
  cells.push_back({150, 0, mixed});
  addSheet(wb, "continue", cells);
  return wb;
}

TEST(LibreOffice, ConvertsToCsvWithTheSameTextsAndToXlsxWithFilterAndPane) {
  test::TempDir dir;
  Feature f = featureBook();
  Workbook cont = continueBook();
  std::string features = dir.write("features.xls", test::fileOf(f.wb));
  std::string continued = dir.write("continued.xls", test::fileOf(cont));

  test::ProcessResult csv = soffice(dir, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1",
                                    {features, continued});
  ASSERT_EQ(csv.exitCode, 0) << csv.output << csv.errors;
  EXPECT_EQ(test::TempDir::read(dir / "out/features-売上データ.csv"), csvOf(f.wb, 0));
  EXPECT_EQ(test::TempDir::read(dir / "out/continued-continue.csv"), csvOf(cont, 0));
  // The second sheet reaches the last row and the last column.
  EXPECT_EQ(test::TempDir::read(dir / "out/features-Sheet (2).csv"), csvOf(f.wb, 1));

  test::ProcessResult xlsx = soffice(dir, "xlsx", {features});
  ASSERT_EQ(xlsx.exitCode, 0) << xlsx.output << xlsx.errors;
  std::string sheet1 = unzipMember(dir / "out/features.xlsx", "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet1.find("<autoFilter ref=\"A1:C" + std::to_string(kTricky.size() + 1) + "\""), std::string::npos)
      << sheet1;
  EXPECT_NE(sheet1.find("ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\""),
            std::string::npos)
      << sheet1;
  std::string sheet2 = unzipMember(dir / "out/features.xlsx", "xl/worksheets/sheet2.xml");
  EXPECT_NE(sheet2.find("<autoFilter ref=\"IQ5:IV65536\""), std::string::npos) << sheet2.substr(0, 2000);
  std::string workbook = unzipMember(dir / "out/features.xlsx", "xl/workbook.xml");
  EXPECT_NE(workbook.find("<sheet name=\"売上データ\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("activeTab=\"1\""), std::string::npos) << workbook;
}

TEST(Gnumeric, KeepsTheFilterAreaAndTheTexts) {
  test::TempDir dir;
  Feature f = featureBook();
  std::string in = dir.write("features.xls", test::fileOf(f.wb));
  std::string out = dir / "features.gnumeric";
  test::ProcessResult r = test::runProcess({"/usr/bin/timeout", "-k", "5", "60", "/usr/bin/ssconvert", in, out}, 70);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string xml = gunzip(out);
  EXPECT_NE(xml.find("<gnm:Filter Area=\"A1:C" + std::to_string(kTricky.size() + 1) + "\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<gnm:Filter Area=\"IQ5:IV65536\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<gnm:Name>売上データ</gnm:Name>"), std::string::npos);
  auto escape = [](const std::string& t) {
    std::string e;
    for (char ch : t)
      e += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '"' ? "&quot;" : std::string(1, ch);
    return e;
  };
  for (size_t i = 0; i < kTricky.size(); ++i) {
    if (kTricky[i].empty() || kTricky[i].find_first_of("\n\t ") != std::string::npos)
      continue;  // whitespace escaping varies
    std::string cell = "Row=\"" + std::to_string(i + 1) + "\" Col=\"" + std::to_string(i % 3) + "\" ValueType=\"60\">" +
                       escape(kTricky[i]) + "</gnm:Cell>";
    EXPECT_NE(xml.find(cell), std::string::npos) << kTricky[i];
  }
}

// olefile checks the compound file strictly (sector chains, the FAT, the
// DIFAT, the directory's red-black tree, the mini stream) and raises on
// anything it does not accept; the workbook stream it reads must be ours
// byte for byte (as our own reader of the container finds it), for a small
// file and for one large enough to need DIFAT sectors.
TEST(Olefile, AcceptsTheContainerAndReadsTheWorkbookStreamWhole) {
  test::TempDir dir;
  Workbook small = featureBook().wb;
  Workbook large;
  Sheet& s = addSheet(large, "Sheet1", {});
  for (int32_t r = 0; r < 65536; ++r)
    for (int32_t c = 0; c < 40; ++c) s.setCell(r, c, large.strings.intern("v" + std::to_string(r * 40 + c)));
  for (const Workbook* wb : {&small, &large}) {
    const std::string bytes = test::fileOf(*wb);
    std::string path = dir.write("book.xls", bytes);
    const std::string stream = test::readCompoundFile(bytes).workbook;
    test::ProcessResult r =
        test::runProcess({GM_SYSTEM_PYTHON, "-c",
                          "import sys, olefile\n"
                          "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
                          "assert ole.listdir() == [['Workbook']], ole.listdir()\n"
                          "sys.stdout.buffer.write(ole.openstream('Workbook').read())\n",
                          path},
                         120);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output.size(), stream.size());
    EXPECT_TRUE(r.output == stream) << "the stream olefile read differs from the one written";
  }
}

}  // namespace
}  // namespace gm::xls
