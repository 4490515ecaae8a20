#include "cli/converter.h"

#include <gmock/gmock.h>

#include <sstream>

#include "support/recording_automation.h"
#include "support/temp_dir.h"

namespace gm::cli {
namespace {

using ::testing::HasSubstr;

class ConverterTest : public ::testing::Test {
 protected:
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
  EXPECT_THAT(openText(), HasSubstr("FileName=Text(\"" + dir / "in.txt" + "\")"));
  EXPECT_THAT(factory.script->trace.back(), HasSubstr("SaveAs(FileName=Text(\"" + dir / "in.xls" + "\")"));
}

TEST_F(ConverterTest, FixedWidthPassesTheFieldList) {
  dir.write("in.txt", "0123abc\r\n");
  EXPECT_EQ(run({"--format", "fixed", "--fields", "4,3", "in.txt", "out.xls"}), kExitSaved);
  EXPECT_THAT(openText(), HasSubstr("DataType=Int16(2)"));
}

TEST_F(ConverterTest, ExitCodes) {
  dir.write("in.csv", "a\r\n");
  dir.write("in.xls", "old");
  EXPECT_EQ(run({"in.csv"}), kExitUsage);  // existing output left alone
  EXPECT_THAT(err.str(), HasSubstr("--force"));
  EXPECT_EQ(test::TempDir::read(dir / "in.xls"), "old");
  EXPECT_EQ(run({"--force", "in.csv"}), kExitSaved);
  EXPECT_EQ(run({"missing.csv"}), kExitFailed);
  EXPECT_THAT(err.str(), HasSubstr("[入力ファイル指定エラー] ファイルが見つかりません。"));
  EXPECT_EQ(run({"--start-row", "x", "--force", "in.csv"}), kExitFailed);
  EXPECT_EQ(run({"--nope"}), kExitUsage);
  factory.script->failOn = {{"call Workbooks(Int16(1)).SaveAs", Error(76)}};
  EXPECT_EQ(run({"--force", "in.csv"}), kExitFailed);
  EXPECT_THAT(err.str(), HasSubstr("[Excel ファイル保存エラー]"));
  EXPECT_EQ(run({"--help"}), kExitSaved);
  EXPECT_THAT(out.str(), HasSubstr("usage: gridmorph-convert"));
}

}  // namespace
}  // namespace gm::cli
