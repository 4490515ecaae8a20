// Text file in, TextToExcel through the embedded engine, .xls out, read back
// by xlrd: the values arrive exactly, placed and shaped as asked.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/import_warning.h"
#include "real_engine.h"
#include "support/file_permissions.h"
#include "xls/read_back.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

// xlrd's reading of the file, one JSON array per line (tests/xls/read_back.py).
std::string linesOf(const std::string& xlsPath) {
  ReadBack r = readBack(xlsPath);
  EXPECT_TRUE(r.ok()) << r.process.errors;
  std::string text;
  for (const std::string& line : r.lines) text += line + "\n";
  return text;
}

TEST(EndToEnd, ValuesArriveExactlyAndTheSheetIsShaped) {
  Conversion c;
  std::string xls = c.dir / "out.xls";
  ASSERT_EQ(
      c.run("00123,1e5,2024/01/02\r\n=SUM(A1),'quote,12345678901234567890\r\n\"a,b\",\"line1\nline2\",全角テキスト\r\n",
            xls, 2, 1),
      kExportSaved);
  // Widths: "=SUM(A1)" 8, "'quote" 6, the 20 digits; column A is empty.
  EXPECT_EQ(linesOf(xls),
            "[\"sheet\",0,\"Sheet1\",true]\n"
            "[\"frozen\",0,1,0]\n"
            "[\"defaultWidth\",0,8]\n"
            "[\"width\",0,1,2272]\n"
            "[\"width\",0,2,1760]\n"
            "[\"width\",0,3,5344]\n" +
                cellLine(0, 2, 1, "00123") + "\n" + cellLine(0, 2, 2, "1e5") + "\n" + cellLine(0, 2, 3, "2024/01/02") +
                "\n" + cellLine(0, 3, 1, "=SUM(A1)") + "\n" + cellLine(0, 3, 2, "'quote") + "\n" +
                cellLine(0, 3, 3, "12345678901234567890") + "\n" + cellLine(0, 4, 1, "a,b") + "\n" +
                cellLine(0, 4, 2, "line1\nline2") + "\n" + cellLine(0, 4, 3, "全角テキスト") + "\n" +
                "[\"name\",\"_FilterDatabase\",true,true,\"Sheet1\",0,4,0,3]\n");
  EXPECT_TRUE(c.ui.boxes.empty());
  // Released while visible: the saved file goes to the desktop program.
  EXPECT_EQ(c.opener.opened, std::vector<std::string>{xls});
}

TEST(EndToEnd, ShapingOffLeavesThePlainSheet) {
  Conversion c;
  std::string xls = c.dir / "plain.xls";
  ASSERT_EQ(c.run("a,b\n", xls, 0, 0, 0), kExportSaved);
  EXPECT_EQ(linesOf(xls), "[\"sheet\",0,\"Sheet1\",true]\n[\"defaultWidth\",0,8]\n" + cellLine(0, 0, 0, "a") + "\n" +
                              cellLine(0, 0, 1, "b") + "\n");
}

TEST(EndToEnd, SaveFailureLeavesNoFileAndOpensTheRecoveryCopy) {
  Conversion c;
  std::string xls = c.dir / "missing-folder/out.xls";
  ASSERT_EQ(c.run("keep,me\n", xls), kExportSaveFailed);
  EXPECT_FALSE(fs::exists(c.dir / "missing-folder"));
  ASSERT_EQ(c.ui.boxes.size(), 1u);
  EXPECT_EQ(c.ui.boxes[0].title, "Excel ファイル保存エラー");
  ASSERT_EQ(c.opener.opened.size(), 1u);
  const std::string& copy = c.opener.opened[0];
  EXPECT_EQ(copy, c.dir / "out_recovered.xls");
  EXPECT_EQ(c.ui.boxes[0].text,
            "Excel が起動中などの理由で、変換したファイルを保存できませんでした。\r\n"
            "テキストファイルとして開くので、「名前を付けて保存」をしてください。\r\n"
            "エラー (1004) 保存先のフォルダー「" +
                c.dir / "missing-folder" + "」が見つかりません。変換したブックは「" + copy + "」に保存してあります。");
  // It holds the user's data in the shared temporary folder: theirs alone.
  EXPECT_EQ(test::permissionBitsOf(copy), 0600u);
  EXPECT_NE(linesOf(copy).find(cellLine(0, 0, 1, "me")), std::string::npos);
}

std::string numberedLines(int count) {
  std::string text;
  for (int r = 1; r <= count; ++r) text += std::to_string(r) + "\n";
  return text;
}

TEST(EndToEnd, RowsBeyondTheSheetAreLeftOutWithAWarning) {
  Conversion c;
  std::string xls = c.dir / "big.xls";
  ASSERT_EQ(c.run(numberedLines(65537), xls, 0, 0, 0), kExportSaved);
  ASSERT_EQ(c.ui.boxes.size(), 1u);
  EXPECT_EQ(c.ui.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(c.ui.boxes[0].text,
            "「work.csv」は、Excel 97-2003 ブックのシートに収まらないため、完全には読み込まれませんでした。\r\n"
            "・65536 行を超えた 1 行は読み込まれていません。");
  std::string dump = linesOf(xls);
  EXPECT_NE(dump.find(cellLine(0, 65535, 0, "65536") + "\n"), std::string::npos);
  EXPECT_EQ(dump.find("\"65537\""), std::string::npos);
}

TEST(EndToEnd, AStartRowReachingTheLastRowInsertsOneRow) {
  // Last used row 65535 plus a start row of 3 reaches 65536: row 65536 is
  // emptied and exactly one row inserted.
  Conversion c;
  std::string xls = c.dir / "tall.xls";
  ASSERT_EQ(c.run(numberedLines(65535), xls, 3, 0, 0), kExportSaved);
  for (const MessageBoxRequest& box : c.ui.boxes) EXPECT_NE(box.title, engine::kImportWarningTitle);
  std::string dump = linesOf(xls);
  EXPECT_EQ(dump.find("[\"cell\",0,0,"), std::string::npos);
  EXPECT_NE(dump.find(cellLine(0, 1, 0, "1") + "\n"), std::string::npos);
  EXPECT_NE(dump.find(cellLine(0, 65535, 0, "65535") + "\n"), std::string::npos);
}

}  // namespace
}  // namespace gm::test
