#include "cli/converter.h"

#include "cli/convert_options.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "support/recording_automation.h"
#include "support/temp_dir.h"

namespace gm::cli {
namespace {

class ConverterTest : public ::testing::Test {
 protected:
  ConverterTest() { factory.script->savedBytes = "saved"; }
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    ConverterPlatform platform{nativeFileSystem(), nativeDesktopOpener(), dir.path(),
                               [this](UiServices&, DesktopOpener&) -> ObjectFactory& { return factory; }};
    return runConverter(args, out, err, platform);
  }
  std::string openText() {
    for (const auto& l : factory.script->trace)
      if (l.rfind("call Workbooks.OpenText", 0) == 0) return l;
    return {};
  }
  test::TempDir dir;
  test::RecordingFactory factory;
  std::ostringstream out, err;
};

TEST_F(ConverterTest, RelativeNamesComeFromTheCurrentFolder) {
  dir.write("in.csv", "a\r\n");
  EXPECT_EQ(run({"in.csv"}), kExitSaved);
  EXPECT_EQ(out.str(), dir / "in.xls" + "\n");
  EXPECT_EQ(openText(), "call Workbooks.OpenText(FileName=Text(\"" + dir / "in.txt" +
                            "\"), DataType=Int16(1), TextQualifier=Int16(1), Comma=Bool(true), Tab=Bool(false), "
                            "FieldInfo=Array[256])");
  EXPECT_EQ(factory.script->trace.back(),
            "call Workbooks(Int16(1)).SaveAs(FileName=Text(\"" + dir / "in.xls" + "\"), FileFormat=Int16(-4143))");
}

TEST_F(ConverterTest, FixedWidthPassesTheFieldList) {
  dir.write("in.txt", "0123abc\r\n");
  EXPECT_EQ(run({"--format", "fixed", "--fields", "4,3", "in.txt", "out.xls"}), kExitSaved);
  // The working copy cannot take the input's own name.
  EXPECT_EQ(openText(), "call Workbooks.OpenText(FileName=Text(\"" + dir / "in(1).txt" +
                            "\"), DataType=Int16(2), TextQualifier=Int16(1), Comma=Bool(false), Tab=Bool(false), "
                            "FieldInfo=Array[256])");
}

TEST_F(ConverterTest, ExitCodes) {
  dir.write("in.csv", "a\r\n");
  dir.write("in.xls", "old");
  EXPECT_EQ(run({"in.csv"}), kExitUsage);  // existing output left alone
  EXPECT_EQ(err.str(), "[変換して作るのと同じ名前のファイルがあります] ファイル名：" + dir / "in.xls" +
                          "\n\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\n"
                          "-> no (use --force to replace it)\n");
  EXPECT_EQ(test::TempDir::read(dir / "in.xls"), "old");
  EXPECT_EQ(run({"--force", "in.csv"}), kExitSaved);
  EXPECT_EQ(run({"missing.csv"}), kExitFailed);
  EXPECT_EQ(err.str(), "[入力ファイル指定エラー] ファイルが見つかりません。\n");
  EXPECT_EQ(run({"--start-row", "x", "--force", "in.csv"}), kExitFailed);
  EXPECT_EQ(run({"--nope"}), kExitUsage);
  factory.script->failOn = {{"call Workbooks(Int16(1)).SaveAs", Error(76)}};
  EXPECT_EQ(run({"--force", "in.csv"}), kExitFailed);
  // The first --force run saved a new in.xls: the question comes again.
  EXPECT_EQ(err.str(),
            "[変換して作るのと同じ名前のファイルがあります] ファイル名：" + dir / "in.xls" +
                "\n\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\n"
                "-> yes (--force)\n"
                "[Excel ファイル保存エラー] Excel が起動中などの理由で、変換したファイルを保存できませんでした。\n"
            "エラー (76) パスが見つかりません。\n");
  EXPECT_EQ(run({"--help"}), kExitSaved);
  EXPECT_EQ(out.str(), usageText());
}

// The output may name the working copy's name in another spelling; the
// copy must then take another name, or the workbook would be saved onto it
// and deleted with it.
TEST_F(ConverterTest, AnOutputSpelledDifferentlyIsStillNeverTheWorkingCopy) {
  dir.write("in.csv", "a\r\n");
  std::filesystem::create_directory(dir / "sub");
  std::vector<std::string> outputs = {"./in.txt", ".//in.txt", "sub/../in.txt"};
#ifndef _WIN32  // mingw's std::filesystem makes no symbolic links
  std::filesystem::create_directory_symlink(dir.path(), dir / "sub/up");
  outputs.push_back("sub/up/in.txt");
#endif
  for (const std::string& output : outputs) {
    factory.script->trace.clear();
    EXPECT_EQ(run({"--force", "in.csv", output}), kExitSaved) << output << ": " << err.str();
    EXPECT_EQ(openText(), "call Workbooks.OpenText(FileName=Text(\"" + dir / "in(1).txt" +
                              "\"), DataType=Int16(1), TextQualifier=Int16(1), Comma=Bool(true), Tab=Bool(false), "
                              "FieldInfo=Array[256])")
        << output;
    EXPECT_EQ(test::TempDir::read(dir / "in.txt"), "saved") << output;
    std::filesystem::remove(dir / "in.txt");
  }
}

// A back end that reports a save without leaving the file is not believed.
TEST_F(ConverterTest, ASaveThatLeftNoFileFails) {
  dir.write("in.csv", "a\r\n");
  factory.script->savedBytes.reset();
  EXPECT_EQ(run({"in.csv"}), kExitFailed);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "gridmorph-convert: 保存したブック「" + dir / "in.xls" + "」が見つかりません。\n");
}

}  // namespace
}  // namespace gm::cli
