// gridmorph-convert.exe run as a Windows user runs it: names with blanks,
// Japanese and characters outside the ANSI code page reach it whole through
// the command line, and its workbook is where the names say; with --open
// on a system without a program for .xls files it says where the workbook
// was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/platform/process.h"
#include "support/temp_dir.h"
#include "support/win32/file_types.h"

namespace gm::test {
namespace {

// The C runtime writes "\n" to a pipe as "\r\n".
std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(Win32ConvertProgram, NamesReachTheProgramWhole) {
  TempDir dir;
  std::filesystem::create_directories(utf8Path(dir / "出力 先"));
  std::filesystem::create_directories(utf8Path(dir / "data.2014"));
  std::filesystem::create_directories(utf8Path(dir / "売上 2024.03"));
  std::filesystem::create_directory(utf8Path(dir / "tmp"));
  const std::vector<std::string> env = {"TMP=" + dir / "tmp", "TEMP=" + dir / "tmp"};
  const std::string csv = "\x83\x52\x81\x5B\x83\x68,\x94\xF5\x8D\x6C\r\n00123,\"a,b\"\r\n";  // コード,備考 in CP932
  struct Case {
    const char* label;
    std::string input;
    std::vector<std::string> options;  // after the input
    std::string workbook;
  } cases[] = {
      {"blanks and Japanese", dir / "出力 先/データ 一覧 (1).csv", {}, dir / "出力 先/データ 一覧 (1).xls"},
      {"an output named after the input",
       dir / "list.csv",
       {dir / "出力 先/結果 \"最終\" 版.xls"},
       dir / "出力 先/結果 \"最終\" 版.xls"},
      {"characters outside code page 932", dir / "한국어 ☃.csv", {}, dir / "한국어 ☃.xls"},
      // A dot in a folder's name is no extension: the workbook stays in
      // the input's folder, and is named in "\" throughout.
      {"a dot in the folder", dir / "data.2014/list", {}, dir / "data.2014/list.xls"},
      {"Japanese, blanks and a dot in the folder", dir / "売上 2024.03/集計", {}, dir / "売上 2024.03/集計.xls"},
      {"mixed separators", dir.path() + "/data.2014\\mixed.csv", {}, dir / "data.2014/mixed.xls"},
  };
  for (Case& c : cases) {
    // Windows allows no double quote in a name: there they only quote.
    std::erase(c.workbook, '"');
    for (std::string& o : c.options) std::erase(o, '"');
    TempDir::writeFile(c.input, csv);
    std::vector<std::string> command = {GM_CONVERT_PROGRAM, "--start-row", "1", c.input};
    command.insert(command.end(), c.options.begin(), c.options.end());
    ProcessResult r = runProcess(command, 60, env);
    ASSERT_FALSE(r.timedOut) << c.label;
    EXPECT_EQ(r.exitCode, 0) << c.label << ": " << r.errors;
    EXPECT_EQ(withoutCarriageReturns(r.output), c.workbook + "\n") << c.label;
    EXPECT_TRUE(std::filesystem::is_regular_file(utf8Path(c.workbook))) << c.label;
  }
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());
}

// The workbook is saved and the run succeeds; standard error says where it
// is ("\\" throughout) and that no program is set for .xls files.
TEST(Win32ConvertProgram, OpenWithoutAProgramForXlsSaysWhereTheWorkbookWasSaved) {
  if (typeHasAProgram(L".xls")) GTEST_SKIP() << "this system has a program for .xls files; it would start";
  TempDir dir;
  std::string folder = dir / "出力 先";
  std::replace(folder.begin(), folder.end(), '/', '\\');
  std::filesystem::create_directory(utf8Path(folder));
  const std::string input = folder + "\\list.csv", workbook = folder + "\\list.xls";
  TempDir::writeFile(input, "a,b\r\n");
  ProcessResult r = runProcess({GM_CONVERT_PROGRAM, "--open", input}, 60, {"LC_ALL=ja_JP.UTF-8"});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(withoutCarriageReturns(r.output), workbook + "\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(utf8Path(workbook)));
  EXPECT_EQ(withoutCarriageReturns(r.errors),
            "gridmorph-convert: " + input + ": ブックを保存しましたが、開くプログラムが見つかりません。\n  " +
                workbook + "\n  .xls ファイルを開くプログラムが設定されていません。\n");
}

TEST(Win32ConvertProgram, VersionFromTheResource) {
  ProcessResult r = runProcess({GM_CONVERT_PROGRAM, "--version"}, 60);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  // The copyright and the licence follow.
  EXPECT_EQ(withoutCarriageReturns(r.output).rfind("gridmorph-convert " GM_VERSION "\nCopyright (c) ", 0), 0u)
      << r.output;
}

}  // namespace
}  // namespace gm::test
