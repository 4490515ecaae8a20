// Text file in, TextToExcel through the embedded engine, .xls out, read back
// by xlrd: the values arrive exactly, placed and shaped as asked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "automation/factory_registry.h"
#include "engine/embedded_excel.h"
#include "engine/import_warning.h"
#include "export/text_to_excel.h"
#include "engine_harness.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

// xlrd's reading of the file, as printed by xls_dump.py.
std::string readBack(const std::string& xlsPath) {
  std::string command = std::string(GM_SYSTEM_PYTHON) + " " + GM_TEST_DATA_DIR + "/xls_dump.py '" + xlsPath + "' 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

struct Conversion {
  TempDir dir;
  FakeUi ui;
  RecordingOpener opener;
  FactoryRegistry registry;

  Conversion() { engine::registerEmbeddedExcel(registry, {ui, posixFileSystem(), opener}); }

  int16_t run(const std::string& text, const std::string& xlsPath, int16_t startRow = 0, int16_t startCol = 0,
              int16_t shaping = 1) {
    std::string input = dir.write("work.csv", text);
    return TextToExcel({ui, registry}, input, xlsPath, shaping, shaping, shaping, startRow, startCol, {true, false}, 1);
  }
};

TEST(EndToEnd, ValuesArriveExactlyAndTheSheetIsShaped) {
  Conversion c;
  std::string xls = c.dir / "out.xls";
  ASSERT_EQ(c.run("00123,1e5,2024/01/02\r\n=SUM(A1),'quote,12345678901234567890\r\n\"a,b\",\"line1\nline2\",全角テキスト\r\n",
                  xls, 2, 1),
            kExportSaved);
  EXPECT_EQ(readBack(xls),
            "sheet Sheet1\n"
            "frozen 1\n"
            "filter yes\n"
            "width 1 2272\n"
            "width 2 1760\n"
            "width 3 5344\n"
            "cell 2 1 text@ \"00123\"\n"
            "cell 2 2 text@ \"1e5\"\n"
            "cell 2 3 text@ \"2024/01/02\"\n"
            "cell 3 1 text@ \"=SUM(A1)\"\n"
            "cell 3 2 text@ \"'quote\"\n"
            "cell 3 3 text@ \"12345678901234567890\"\n"
            "cell 4 1 text@ \"a,b\"\n"
            "cell 4 2 text@ \"line1\\nline2\"\n"
            "cell 4 3 text@ \"全角テキスト\"\n");
  EXPECT_TRUE(c.ui.boxes.empty());
  // Released while visible: the saved file goes to the desktop program.
  EXPECT_EQ(c.opener.opened, std::vector<std::string>{xls});
}

TEST(EndToEnd, ShapingOffLeavesThePlainSheet) {
  Conversion c;
  std::string xls = c.dir / "plain.xls";
  ASSERT_EQ(c.run("a,b\n", xls, 0, 0, 0), kExportSaved);
  EXPECT_EQ(readBack(xls), "sheet Sheet1\nfrozen 0\nfilter no\ncell 0 0 text@ \"a\"\ncell 0 1 text@ \"b\"\n");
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
  EXPECT_NE(c.ui.boxes[0].text.find("「" + copy + "」"), std::string::npos) << c.ui.boxes[0].text;
  EXPECT_NE(readBack(copy).find("cell 0 1 text@ \"me\""), std::string::npos);
  fs::remove(copy);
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
  EXPECT_NE(c.ui.boxes[0].text.find("65536 行を超えた 1 行"), std::string::npos) << c.ui.boxes[0].text;
  std::string dump = readBack(xls);
  EXPECT_NE(dump.find("cell 65535 0 text@ \"65536\"\n"), std::string::npos);
  EXPECT_EQ(dump.find("\"65537\""), std::string::npos);
}

TEST(EndToEnd, AStartRowReachingTheLastRowInsertsOneRow) {
  // Last used row 65535 plus a start row of 3 reaches 65536: row 65536 is
  // emptied and exactly one row inserted.
  Conversion c;
  std::string xls = c.dir / "tall.xls";
  ASSERT_EQ(c.run(numberedLines(65535), xls, 3, 0, 0), kExportSaved);
  for (const MessageBoxRequest& box : c.ui.boxes) EXPECT_NE(box.title, engine::kImportWarningTitle);
  std::string dump = readBack(xls);
  EXPECT_EQ(dump.find("cell 0 "), std::string::npos);
  EXPECT_NE(dump.find("cell 1 0 text@ \"1\"\n"), std::string::npos);
  EXPECT_NE(dump.find("cell 65535 0 text@ \"65535\"\n"), std::string::npos);
}

}  // namespace
}  // namespace gm::test
