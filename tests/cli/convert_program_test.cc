// The built gridmorph-convert run as a process, as a user or a script runs
// it: the workbook it writes is read back by xlrd, and an existing workbook
// is left alone without --force.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/run_process.h"
#include "support/temp_dir.h"
#include "xls/read_back.h"

namespace gm::test {
namespace {

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> cellLines(const ReadBack& r) {
  std::vector<std::string> cells;
  for (const std::string& line : r.lines)
    if (line.rfind("[\"cell\",", 0) == 0) cells.push_back(line);
  return cells;
}

TEST(ConvertProgram, SavesTheWorkbookAndLeavesAnExistingOneAlone) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::string csv = "コード,備考\r\n00123,\"a,b\"\r\n=SUM(A1),１０～２０\r\n";
  std::string input = dir.write("list.csv", csv);
  std::string xls = dir / "list.xls";
  // Its temporary folder is the test's own, so nothing lands in the shared one.
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};

  ProcessResult saved = runProcess({GM_CONVERT_PROGRAM, "--start-row", "1", "--start-col", "2", input}, 60, env);
  ASSERT_FALSE(saved.timedOut);
  ASSERT_EQ(saved.exitCode, 0) << saved.errors;
  EXPECT_EQ(saved.output, xls + "\n");
  ReadBack back = readBack(xls);
  ASSERT_TRUE(back.ok()) << back.process.errors;
  EXPECT_EQ(cellLines(back), (std::vector<std::string>{cellLine(0, 1, 2, "コード"), cellLine(0, 1, 3, "備考"),
                                                       cellLine(0, 2, 2, "00123"), cellLine(0, 2, 3, "a,b"),
                                                       cellLine(0, 3, 2, "=SUM(A1)"), cellLine(0, 3, 3, "１０～２０")}));
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"list.csv", "list.xls", "tmp"}));
  EXPECT_TRUE(entries(dir / "tmp").empty());

  // Without the start options a workbook written now would differ.
  const std::string workbook = TempDir::read(xls);
  ProcessResult refused = runProcess({GM_CONVERT_PROGRAM, input}, 60, env);
  ASSERT_FALSE(refused.timedOut);
  EXPECT_EQ(refused.exitCode, 2) << refused.errors;
  EXPECT_EQ(refused.errors, "[変換して作るのと同じ名前のファイルがあります] ファイル名：" + xls +
                                "\n\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\n"
                                "-> no (use --force to replace it)\n");
  EXPECT_EQ(refused.output, "");
  EXPECT_TRUE(TempDir::read(xls) == workbook) << "the existing workbook changed";
  EXPECT_EQ(TempDir::read(input), csv);
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"list.csv", "list.xls", "tmp"}));
}

}  // namespace
}  // namespace gm::test
