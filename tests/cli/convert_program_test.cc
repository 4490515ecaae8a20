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
  EXPECT_NE(refused.errors.find("--force"), std::string::npos) << refused.errors;
  EXPECT_EQ(refused.output, "");
  EXPECT_TRUE(TempDir::read(xls) == workbook) << "the existing workbook changed";
  EXPECT_EQ(TempDir::read(input), csv);
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"list.csv", "list.xls", "tmp"}));
}

// Output that cannot be written fails the run, also when the workbook was
// saved. /dev/full takes the stream as a full disk does; sh sets it up.
TEST(ConvertProgram, AnOutputThatCannotBeWrittenFailsTheRun) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* redirect;
    bool outputExists;
    int exitCode;
    bool saysWriteError;
    bool saves;
  } cases[] = {
      {"help", {"--help"}, ">/dev/full", false, 1, true, false},
      {"version", {"--version"}, ">/dev/full", false, 1, true, false},
      {"the saved workbook's name", {"list.csv"}, ">/dev/full", false, 1, true, true},
      {"the replace message", {"--force", "list.csv"}, "2>/dev/full", true, 1, false, true},
      {"a usage error's message", {"--nope"}, "2>/dev/full", false, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directory(dir / "tmp");
    dir.write("list.csv", "a,b\r\n");
    if (c.outputExists) dir.write("list.xls", "old");
    const std::string script = std::string("cd \"$1\" && shift && exec \"$0\" \"$@\" ") + c.redirect;
    std::vector<std::string> command = {"/bin/sh", "-c", script, GM_CONVERT_PROGRAM, dir.path()};
    command.insert(command.end(), c.args.begin(), c.args.end());

    ProcessResult r = runProcess(command, 60, {"TMPDIR=" + dir / "tmp"});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
    EXPECT_EQ(r.errors.find("write error on standard output") != std::string::npos, c.saysWriteError) << r.errors;
    // What was saved stays saved: the run failed only in telling about it.
    EXPECT_EQ(TempDir::read(dir / "list.xls").rfind("\xD0\xCF\x11\xE0", 0) == 0, c.saves);
  }
}

}  // namespace
}  // namespace gm::test
