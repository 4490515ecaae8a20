// The built gridmorph-convert run as a process, as a user or a script runs
// it: the workbook it writes is read back by xlrd, and an existing workbook
// is left alone without --force.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/run_process.h"
#include "support/temp_dir.h"
#include "xls/read_back.h"

namespace gm::test {
namespace {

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
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", "list.xls", "tmp"}));
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());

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
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", "list.xls", "tmp"}));
}

// A large comma-separated file: 65536 rows of 60 fields, about 45 MB, so
// that a conversion runs long enough to be interrupted in its middle.
std::string largeCsv() {
  std::string csv;
  csv.reserve(48u << 20);
  for (int r = 0; r < 65536; ++r) {
    for (int c = 0; c < 60; ++c) {
      if (c) csv += ',';
      csv += std::to_string(r * 60 + c) + "-値";
    }
    csv += "\r\n";
  }
  return csv;
}

// The old workbook stays whole at its path until a complete new one
// replaces it in one step: a kill at any moment of a replacing run leaves
// one or the other there, never neither and never a part.
TEST(ConvertProgram, AKillAtAnyPointLeavesTheOldWorkbookOrTheWholeNewOne) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};
  std::string input = dir.write("big.csv", largeCsv());
  ProcessResult reference = runProcess({GM_CONVERT_PROGRAM, input, dir / "reference.xls"}, 120, env);
  ASSERT_EQ(reference.exitCode, 0) << reference.errors;
  const std::string fresh = TempDir::read(dir / "reference.xls");
  const std::string old = "the previous workbook";

  bool sawOld = false;
  for (int ms : {0, 30, 80, 150, 250, 400, 700}) {
    std::string output = dir.write("big.xls", old);
    ProcessResult killed = runProcess({GM_CONVERT_PROGRAM, "--force", input, output}, 120, env, {SIGKILL, ms});
    ASSERT_FALSE(killed.timedOut) << ms;
    std::string now = TempDir::read(output);
    EXPECT_TRUE(now == old || now == fresh) << "after " << ms << " ms: " << now.size() << " bytes";
    sawOld = sawOld || now == old;
  }
  EXPECT_TRUE(sawOld) << "no kill landed before the replacement: the test proves nothing";
  EXPECT_EQ(TempDir::read(input).size(), largeCsv().size());

  // The next run clears what the killed ones left (working copies, their
  // lists, temporaries) and converts.
  ProcessResult next = runProcess({GM_CONVERT_PROGRAM, "--force", input, dir / "big.xls"}, 120, env);
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(TempDir::read(dir / "big.xls"), fresh);
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"big.csv", "big.xls", "reference.xls", "tmp"}));
}

// Two runs converting the same input at once both find the same free name
// for their working copy; the exclusive create lets one have it and the
// other takes the next.
TEST(ConvertProgram, TwoRunsOfTheSameInputAtOnceBothConvert) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};
  std::string input = dir.write("list.csv", "00123,東京\r\n=1+1,大阪\r\n");
  for (int round = 0; round < 12; ++round) {
    ProcessResult results[2];
    std::thread runs[2];
    for (int i = 0; i < 2; ++i)
      runs[i] = std::thread([&, i] {
        results[i] = runProcess({GM_CONVERT_PROGRAM, "--force", input, dir / ("out" + std::to_string(i) + ".xls")},
                                60, env);
      });
    for (std::thread& t : runs) t.join();
    for (const ProcessResult& r : results) ASSERT_EQ(r.exitCode, 0) << "round " << round << ": " << r.errors;
    EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", "out0.xls", "out1.xls", "tmp"}));
  }
}

// Ctrl-C, SIGTERM and SIGHUP stop the run at its next safe point: the old
// workbook is as it was, the working copy and the temporary are removed,
// and the converter ends with one line and 128 + the signal.
TEST(ConvertProgram, ATerminationRequestStopsTheRunAndRemovesWhatItMade) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};
  std::string input = dir.write("big.csv", largeCsv());
  const std::string old = "the previous workbook";
  struct Case {
    int signal;
    int exitCode;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const Case& c : cases) {
    std::string output = dir.write("big.xls", old);
    ProcessResult stopped = runProcess({GM_CONVERT_PROGRAM, "--force", input, output}, 120, env, {c.signal, 60});
    ASSERT_FALSE(stopped.timedOut) << c.signal;
    EXPECT_EQ(stopped.exitCode, c.exitCode) << stopped.errors;
    EXPECT_EQ(stopped.errors, "[変換して作るのと同じ名前のファイルがあります] ファイル名：" + output +
                                  "\n\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\n"
                                  "-> yes (--force)\n"
                                  "gridmorph-convert: 中断しました（シグナル " + std::to_string(c.signal) +
                                  "）。作りかけのファイルは削除しました。\n");
    EXPECT_EQ(stopped.output, "");
    EXPECT_EQ(TempDir::read(output), old) << c.signal;
    EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"big.csv", "big.xls", "tmp"})) << c.signal;
    EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty()) << c.signal;
  }
}

// The import's warnings name the user's file, not the working copy the
// engine actually opened.
TEST(ConvertProgram, WarningsNameTheInputNotItsWorkingCopy) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  std::string row = "0";
  for (int c = 1; c < 300; ++c) row += "," + std::to_string(c);
  std::string input = dir.write("wide.csv", row + "\r\n");
  ProcessResult r = runProcess({GM_CONVERT_PROGRAM, input}, 60, {"TMPDIR=" + dir / "tmp"});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors,
            "[テキスト ファイルの読み込み] 「wide.csv」は、Excel 97-2003 ブックのシートに収まらないため、完全には読み込まれませんでした。\n"
            "・256 列を超えた 44 個のデータは読み込まれていません。\n");
}

// A save the converter cannot make leaves no copy of the data anywhere: the
// input is still there to convert again.
TEST(ConvertProgram, AFailedSaveWritesNoRecoveryCopy) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp", "XDG_CACHE_HOME=" + dir / "cache"};
  std::string input = dir.write("list.csv", "00123,東京\r\n");
  std::filesystem::create_directory(dir / "folder.xls");
  for (std::string output : {dir / "no-such-folder/list.xls", dir / "folder.xls"}) {
    ProcessResult failed = runProcess({GM_CONVERT_PROGRAM, input, output}, 60, env);
    EXPECT_EQ(failed.exitCode, 1) << output << ": " << failed.errors;
    EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty()) << output;
    EXPECT_FALSE(std::filesystem::exists(dir / "cache/gridmorph/list_recovered.xls")) << output;
  }
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"folder.xls", "list.csv", "tmp"}));
}

// Running out of memory anywhere in a conversion is a report and exit 1,
// with everything the run made removed; never an abort. The limits span
// from too little to start to enough to finish, so that the allocations
// fail at different places on any machine.
TEST(ConvertProgram, OutOfMemoryIsAReportAndLeavesNothingBehind) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};
  std::string row;
  for (int c = 1; c < 256; ++c) row += "," + std::to_string(c) + "-値";
  std::string csv;
  for (int r = 0; r < 65536; ++r) csv += std::to_string(r) + row + "\r\n";
  std::string input = dir.write("full.csv", csv);
  csv.clear();
  int reports = 0;
  for (int megabytes : {60, 100, 150, 200, 250, 300, 350}) {
    std::string limit = "ulimit -v " + std::to_string(megabytes * 1024) + " && exec \"$0\" \"$@\"";
    ProcessResult r = runProcess({"/bin/sh", "-c", limit, GM_CONVERT_PROGRAM, input, dir / "full.xls"}, 120, env);
    ASSERT_FALSE(r.timedOut) << megabytes;
    EXPECT_EQ(r.killedBy, 0) << megabytes << " MB: " << r.errors;
    if (r.exitCode == 1) {
      ++reports;
      // The report is the import's or the save's, by where memory ran out.
      EXPECT_TRUE(r.errors.find("メモリが不足しています") != std::string::npos) << megabytes << " MB: " << r.errors;
      EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"full.csv", "tmp"})) << megabytes;
    } else {
      EXPECT_EQ(r.exitCode, 0) << megabytes << " MB: " << r.errors;
      std::filesystem::remove(dir / "full.xls");
    }
    EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty()) << megabytes;
  }
  EXPECT_GT(reports, 0) << "no limit was low enough: the test proves nothing";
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
    if (c.saysWriteError) {
      EXPECT_EQ(r.errors, "gridmorph-convert: 標準出力に書き込めません。\n");
    }
    // What was saved stays saved: the run failed only in telling about it.
    EXPECT_EQ(TempDir::read(dir / "list.xls").rfind("\xD0\xCF\x11\xE0", 0) == 0, c.saves);
  }
}

}  // namespace
}  // namespace gm::test
