// The built gridmorph-convert run as a process, as a user or a script runs
// it: the workbook it writes is read back by xlrd, and an existing workbook
// is left alone without --force.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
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
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp", "LC_ALL=C"};

  ProcessResult saved = runProcess({GM_CONVERT_PROGRAM, "--start-row", "1", "--start-col", "2", input}, 60, env);
  ASSERT_FALSE(saved.timedOut);
  ASSERT_EQ(saved.exitCode, 0) << saved.errors;
  EXPECT_EQ(saved.output, xls + "\n");
  ReadBack back = readBack(xls);
  ASSERT_TRUE(back.ok()) << back.process.errors;
  EXPECT_EQ(cellLines(back),
            (std::vector<std::string>{cellLine(0, 1, 2, "コード"), cellLine(0, 1, 3, "備考"),
                                      cellLine(0, 2, 2, "00123"), cellLine(0, 2, 3, "a,b"),
                                      cellLine(0, 3, 2, "=SUM(A1)"), cellLine(0, 3, 3, "１０～２０")}));
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", "list.xls", "tmp"}));
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());

  // Without the start options a workbook written now would differ.
  const std::string workbook = TempDir::read(xls);
  ProcessResult refused = runProcess({GM_CONVERT_PROGRAM, input}, 60, env);
  ASSERT_FALSE(refused.timedOut);
  EXPECT_EQ(refused.exitCode, 2) << refused.errors;
  EXPECT_EQ(refused.errors, "gridmorph-convert: " + input + ": '" + xls +
                                "' exists already and was left as it is (use --force to replace it)\n");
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

  // The next run clears what the killed ones made and noted (their whole
  // working copies, their temporaries) and converts. A copy killed while it
  // was being written was never noted: it stays, a part of the input.
  ProcessResult next = runProcess({GM_CONVERT_PROGRAM, "--force", input, dir / "big.xls"}, 120, env);
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(TempDir::read(dir / "big.xls"), fresh);
  const std::string csv = largeCsv();
  std::vector<std::string> left;
  for (const std::string& name : TempDir::entriesOf(dir.path())) {
    if (name.rfind("big", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) {
      std::string part = TempDir::read(dir / name);
      EXPECT_TRUE(part.size() < csv.size() && csv.compare(0, part.size(), part) == 0)
          << name << ": only a copy cut short stays";
      continue;
    }
    left.push_back(name);
  }
  EXPECT_EQ(left, (std::vector<std::string>{"big.csv", "big.xls", "reference.xls", "tmp"}));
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
        results[i] =
            runProcess({GM_CONVERT_PROGRAM, "--force", input, dir / ("out" + std::to_string(i) + ".xls")}, 60, env);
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
    const char* locale;
    std::string message;
  } cases[] = {
      {SIGINT, 130, "LC_ALL=C", "interrupted (signal 2); the files being made were removed"},
      {SIGTERM, 143, "LC_ALL=ja_JP.UTF-8", "中断しました（シグナル 15）。作りかけのファイルは削除しました。"},
      {SIGHUP, 129, "LC_ALL=C", "interrupted (signal 1); the files being made were removed"},
  };
  for (const Case& c : cases) {
    std::string output = dir.write("big.xls", old);
    std::vector<std::string> localeEnv = env;
    localeEnv.push_back(c.locale);
    // Once the working copy is begun: the program is under way, its watch
    // for requests in place, however slowly the machine started it.
    ProcessResult stopped =
        runProcess({GM_CONVERT_PROGRAM, "--force", input, output}, 120, localeEnv, {c.signal, 0, dir / "big.txt"});
    ASSERT_FALSE(stopped.timedOut) << c.signal;
    EXPECT_EQ(stopped.exitCode, c.exitCode) << stopped.errors;
    EXPECT_EQ(stopped.errors, "gridmorph-convert: " + input + ": " + c.message + "\n");
    EXPECT_EQ(stopped.output, "");
    EXPECT_EQ(TempDir::read(output), old) << c.signal;
    EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"big.csv", "big.xls", "tmp"})) << c.signal;
    EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty()) << c.signal;
  }
}

// A dot in a folder's name is no extension: the workbook and the working
// copy stay in the input's own folder.
TEST(ConvertProgram, DotsInFoldersKeepTheWorkbookInTheInputsFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  for (const char* folder : {"data.2014", "売上 2024.03"}) {
    std::filesystem::create_directory(dir / folder);
    const std::string input = dir.write(std::string(folder) + "/集計", "code\r\n007\r\n");
    ProcessResult r = runProcess({GM_CONVERT_PROGRAM, input}, 60, {"TMPDIR=" + dir / "tmp"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, input + ".xls\n");
    EXPECT_EQ(TempDir::entriesOf(dir / folder), (std::vector<std::string>{"集計", "集計.xls"})) << folder;
  }
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"data.2014", "tmp", "売上 2024.03"}));
}

// The import's warnings name the user's file, not the working copy the
// engine actually opened; the workbook is saved without what did not fit,
// and the exit code says so.
TEST(ConvertProgram, DataLeftOutIsAWarningAndExitThree) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  std::string row = "0";
  for (int c = 1; c < 300; ++c) row += "," + std::to_string(c);
  std::string input = dir.write("wide.csv", row + "\r\n");
  struct Case {
    const char* locale;
    std::string warning;
  } cases[] = {
      {"LC_ALL=ja_JP.UTF-8",
       "「wide.csv」は、Excel 97-2003 ブックのシートに収まらないため、完全には読み込まれませんでした。\n"
       "  ・256 列を超えた 44 個のデータは読み込まれていません。\n"},
      {"LC_ALL=C",
       "'wide.csv' does not fit on an Excel 97-2003 sheet and was not read completely:\n"
       "  - 44 values past column 256 were left out.\n"},
  };
  for (const Case& c : cases) {
    ProcessResult r = runProcess({GM_CONVERT_PROGRAM, "--force", input}, 60, {"TMPDIR=" + dir / "tmp", c.locale});
    EXPECT_EQ(r.exitCode, 3) << r.errors;
    EXPECT_EQ(r.errors, "gridmorph-convert: " + input + ": " + c.warning);
    EXPECT_EQ(r.output, dir / "wide.xls\n");
  }
  ReadBack back = readBack(dir / "wide.xls");
  ASSERT_TRUE(back.ok()) << back.process.errors;
  EXPECT_EQ(cellLines(back).size(), 256u);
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
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp", "LC_ALL=C"};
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
      EXPECT_TRUE(r.errors.find("ut of memory") != std::string::npos) << megabytes << " MB: " << r.errors;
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
  std::string wide = "0";
  for (int c = 1; c < 300; ++c) wide += "," + std::to_string(c);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* redirect;
    std::string csv;
    bool outputExists;
    int exitCode;
    std::optional<std::string> errors;
    bool saves;
  } cases[] = {
      {"help",
       {"--help"},
       ">/dev/full",
       "a,b\r\n",
       false,
       1,
       "gridmorph-convert: cannot write to standard output\n",
       false},
      {"version",
       {"--version"},
       ">/dev/full",
       "a,b\r\n",
       false,
       1,
       "gridmorph-convert: cannot write to standard output\n",
       false},
      {"the saved workbook's name",
       {"list.csv"},
       ">/dev/full",
       "a,b\r\n",
       false,
       1,
       "gridmorph-convert: cannot write to standard output\n",
       true},
      {"the workbook itself",
       {"list.csv", "-"},
       ">/dev/full",
       "a,b\r\n",
       false,
       1,
       "gridmorph-convert: list.csv: cannot write to standard output\n",
       false},
      {"the warning of data left out", {"list.csv"}, "2>/dev/full", wide + "\r\n", false, 1, std::nullopt, true},
      {"a usage error's message", {"--nope"}, "2>/dev/full", "a,b\r\n", false, 2, std::nullopt, false},
      // --force writes nothing to replace a workbook: nothing to fail.
      {"--force", {"--force", "list.csv"}, "2>/dev/full", "a,b\r\n", true, 0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directory(dir / "tmp");
    dir.write("list.csv", c.csv);
    if (c.outputExists) dir.write("list.xls", "old");
    const std::string script = std::string("cd \"$1\" && shift && exec \"$0\" \"$@\" ") + c.redirect;
    std::vector<std::string> command = {"/bin/sh", "-c", script, GM_CONVERT_PROGRAM, dir.path()};
    command.insert(command.end(), c.args.begin(), c.args.end());

    ProcessResult r = runProcess(command, 60, {"TMPDIR=" + dir / "tmp", "LC_ALL=C"});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
    if (c.errors) {
      EXPECT_EQ(r.errors, *c.errors);
    }
    // What was saved stays saved: the run failed only in telling about it.
    EXPECT_EQ(TempDir::read(dir / "list.xls").rfind("\xD0\xCF\x11\xE0", 0) == 0, c.saves);
    EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());
  }
}

// A pipeline: standard input in, the workbook on standard output, the same
// workbook as from the file; nothing stays in the temporary folder.
TEST(ConvertProgram, ConvertsFromAPipeToAPipe) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp", "LC_ALL=C"};
  const std::string csv = "コード,備考\r\n00123,\"a,b\"\r\n=SUM(A1),１０～２０\r\n";
  std::string input = dir.write("list.csv", csv);
  ProcessResult fromFile = runProcess({GM_CONVERT_PROGRAM, "--start-row=1", input}, 60, env);
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.errors;

  const std::string pipeline = "cat \"$1\" | \"$0\" --start-row 1 - - | cat > \"$2\"";
  ProcessResult piped = runProcess({"/bin/sh", "-c", pipeline, GM_CONVERT_PROGRAM, input, dir / "piped.xls"}, 60, env);
  ASSERT_FALSE(piped.timedOut);
  EXPECT_EQ(piped.exitCode, 0) << piped.errors;
  EXPECT_EQ(piped.errors, "");
  EXPECT_TRUE(TempDir::read(dir / "piped.xls") == TempDir::read(dir / "list.xls")) << "the workbooks differ";

  // From standard input to a named workbook, and a message that names
  // standard input as the user did.
  const std::string fromStandardInput = "exec \"$0\" --start-row=1 - \"$2\" < \"$1\"";
  ProcessResult named =
      runProcess({"/bin/sh", "-c", fromStandardInput, GM_CONVERT_PROGRAM, input, dir / "named.xls"}, 60, env);
  EXPECT_EQ(named.exitCode, 0) << named.errors;
  EXPECT_EQ(named.output, dir / "named.xls\n");
  EXPECT_TRUE(TempDir::read(dir / "named.xls") == TempDir::read(dir / "list.xls"));
  ProcessResult refused =
      runProcess({"/bin/sh", "-c", fromStandardInput, GM_CONVERT_PROGRAM, input, dir / "named.xls"}, 60, env);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.errors, "gridmorph-convert: -: '" + dir / "named.xls" +
                                "' exists already and was left as it is (use --force to replace it)\n");
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());
}

// A reader that stops early (`| head`) makes the write of the workbook
// fail: one line, exit 1, and the private folder gone; never a silent end
// by SIGPIPE (141). The workbook is far larger than a pipe holds, so the
// writes go on after the reader has gone, however soon it goes.
TEST(ConvertProgram, AReaderThatStopsEarlyIsAFailedWrite) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  std::string csv;
  for (int r = 0; r < 20000; ++r) {
    const std::string n = std::to_string(r);
    csv += n + ",行" + n + ",abcdefghijklmnopqrstuvwxyz-" + n + "\r\n";
  }
  std::string input = dir.write("list.csv", csv);
  const std::string pipeline = "{ \"$0\" \"$1\" -; echo \"exit $?\" >&2; } | head -c 100 >/dev/null";
  ProcessResult r =
      runProcess({"/bin/sh", "-c", pipeline, GM_CONVERT_PROGRAM, input}, 60, {"TMPDIR=" + dir / "tmp", "LC_ALL=C"});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << "head's code";
  EXPECT_EQ(r.errors, "gridmorph-convert: " + input + ": cannot write to standard output\nexit 1\n");
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", "tmp"}));
}

// Ctrl-C while the converter waits for standard input ends the wait: exit
// 130, and the part of the input it had copied is gone. The writer sends
// one line and then keeps the pipe open for longer than the test may run,
// so a wait that the request does not end fails the test; it is ended
// afterwards.
TEST(ConvertProgram, ATerminationRequestEndsTheWaitForStandardInput) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::string script =
      "mkfifo \"$1/fifo\" || exit 99\n"
      "(printf 'a,b\\r\\n'; exec sleep 60) > \"$1/fifo\" 2>/dev/null &\n"
      "writer=$!\n"
      "\"$0\" - \"$1/out.xls\" < \"$1/fifo\" &\n"
      "converter=$!\n"
      "sleep 0.5\n"
      "kill -INT $converter\n"
      "wait $converter\n"
      "code=$?\n"
      "kill $writer\n"
      "exit $code\n";
  ProcessResult r =
      runProcess({"/bin/sh", "-c", script, GM_CONVERT_PROGRAM, dir.path()}, 30, {"TMPDIR=" + dir / "tmp", "LC_ALL=C"});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 130) << r.errors;
  EXPECT_EQ(r.errors, "gridmorph-convert: -: interrupted (signal 2); the files being made were removed\n");
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());
  EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"fifo", "tmp"}));
}

// Several INPUTs into one folder: each its own workbook, and the exit
// code the worst of them.
TEST(ConvertProgram, SeveralInputsIntoAFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  std::filesystem::create_directory(dir / "out");
  std::string wide = "0";
  for (int c = 1; c < 300; ++c) wide += "," + std::to_string(c);
  dir.write("a.csv", "00123,x\r\n");
  dir.write("wide.csv", wide + "\r\n");
  ProcessResult r =
      runProcess({"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" -q -o out a.csv wide.csv", GM_CONVERT_PROGRAM, dir.path()},
                 60, {"TMPDIR=" + dir / "tmp", "LC_ALL=C"});
  EXPECT_EQ(r.exitCode, 3) << r.errors;
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(TempDir::entriesOf(dir / "out"), (std::vector<std::string>{"a.xls", "wide.xls"}));
  ReadBack back = readBack(dir / "out/a.xls");
  ASSERT_TRUE(back.ok()) << back.process.errors;
  EXPECT_EQ(cellLines(back), (std::vector<std::string>{cellLine(0, 0, 0, "00123"), cellLine(0, 0, 1, "x")}));
}

// A long import shows how far it has got on the terminal, one line that is
// blank again at the end; never in a pipe, and never with -q. `script`
// gives the program a terminal.
TEST(ConvertProgram, ProgressShowsOnlyOnATerminal) {
  if (!std::filesystem::exists("/usr/bin/script")) GTEST_SKIP() << "no script(1) to give the program a terminal";
  TempDir dir;
  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp", "LC_ALL=C"};
  std::string csv = largeCsv() + largeCsv().substr(0, 8u << 20);
  std::string input = dir.write("big.csv", csv);
  ASSERT_GT(csv.size(), 50u << 20);
  csv.clear();

  auto onTerminal = [&](const std::string& options) {
    const std::string command = std::string(GM_CONVERT_PROGRAM) + " --force " + options + " " + input;
    return runProcess({"/usr/bin/script", "-qec", command, "/dev/null"}, 120, env);
  };
  ProcessResult shown = onTerminal("");
  ASSERT_FALSE(shown.timedOut);
  ASSERT_EQ(shown.exitCode, 3) << shown.output;
  const std::string start = "\rgridmorph-convert: big.csv: 0% read, 0 rows";
  EXPECT_EQ(shown.output.rfind(start, 0), 0u) << shown.output.substr(0, 200);
  // The line is blanked before the warning and the saved name follow.
  size_t blank = shown.output.find("\r" + std::string(start.size() - 1, ' '));
  ASSERT_NE(blank, std::string::npos) << shown.output;
  EXPECT_EQ(shown.output.find("% read", blank), std::string::npos);
  EXPECT_NE(shown.output.find(dir / "big.xls", blank), std::string::npos);

  ProcessResult quiet = onTerminal("-q");
  EXPECT_EQ(quiet.exitCode, 3);
  EXPECT_EQ(quiet.output, "");
  ProcessResult piped = runProcess({GM_CONVERT_PROGRAM, "--force", input}, 120, env);
  EXPECT_EQ(piped.exitCode, 3);
  EXPECT_EQ(piped.errors.find("% read"), std::string::npos) << piped.errors;
}

}  // namespace
}  // namespace gm::test
