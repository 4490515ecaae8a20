// The converter with --open when the desktop does not open the saved
// workbook, with the real engine: the engine's one warning on standard
// error, in the run's language, the workbook's path on a line of its own
// in the system's form; the run still counts as saved. Without --open the
// desktop is never asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/converter.h"
#include "support/engine_converter.h"
#include "support/faulty_file_system.h"
#include "support/recording_opener.h"
#include "support/temp_dir.h"

namespace gm::cli {
namespace {

class OpenFailure : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args, Language language) {
    out.str("");
    err.str("");
    return converter.run(args, out, err, language);
  }

  // `path` in the system's own form: on Windows with "\" only.
  static std::string native(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
  }

  test::TempDir dir;
  test::FaultyFileSystem fs{dir.path()};
  test::RecordingOpener opener;
  test::EngineConverter converter{fs, opener, dir.path()};
  std::ostringstream out, err;
};

TEST_F(OpenFailure, TheWarningSaysWhereTheWorkbookWasSavedAndWhyItDidNotOpen) {
  struct Case {
    const char* label;
    OpenOutcome answer;
    Language language;
    std::string first, reason;
  } cases[] = {
      {"no program, English", OpenOutcome::noProgram(), Language::English,
       "The workbook was saved, but no program opens it:", "No program is set for .xls files."},
      {"no program, Japanese", OpenOutcome::noProgram(), Language::Japanese,
       "ブックを保存しましたが、開くプログラムが見つかりません。",
       ".xls ファイルを開くプログラムが設定されていません。"},
      {"xdg-open failed, English", OpenOutcome::failed(Message(MessageId::kOpenerExitCode, {"xdg-open", 4})),
       Language::English,
       "The workbook was saved, but it could not be opened:", "xdg-open could not open the file (exit code 4)."},
      // The system's own words (Windows' text, in its language) stay as
      // they are.
      {"the system's words", OpenOutcome::failed("アクセスが拒否されました。"), Language::English,
       "The workbook was saved, but it could not be opened:", "アクセスが拒否されました。"},
  };
  dir.write("list.csv", "a,b\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    opener.answer = c.answer;
    opener.opened.clear();
    EXPECT_EQ(run({"--open", "--force", "list.csv"}, c.language), kExitSaved);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(native(opener.opened[0]), native(dir / "list.xls"));
    EXPECT_EQ(native(out.str()), native(dir / "list.xls") + "\n");
    EXPECT_EQ(err.str(),
              "gridmorph-convert: list.csv: " + c.first + "\n  " + native(dir / "list.xls") + "\n  " + c.reason + "\n");
  }
}

TEST_F(OpenFailure, WithoutOpenTheDesktopIsNeverAsked) {
  dir.write("list.csv", "a,b\r\n");
  EXPECT_EQ(run({"list.csv"}, Language::English), kExitSaved);
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace gm::cli
