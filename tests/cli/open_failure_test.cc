// The converter with --open when the desktop does not open the saved
// workbook, with the real engine: the engine's one warning on standard
// error, in the run's language, the workbook's path on a line of its own
// in the system's form; the run still counts as saved. Without --open the
// desktop is never asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "automation/factory_registry.h"
#include "cli/converter.h"
#include "cli/watched_import.h"
#include "engine/embedded_excel.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace gm::cli {
namespace {

class RefusingOpener : public DesktopOpener {
 public:
  OpenOutcome answer = OpenOutcome::noProgram();
  std::vector<std::string> asked;
  OpenOutcome open(const std::string& path) override {
    asked.push_back(path);
    return answer;
  }
};

class OpenFailure : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args, Language language) {
    out.str("");
    err.str("");
    std::unique_ptr<FactoryRegistry> registry;
    ConverterPlatform platform{
        .fs = fs,
        .fileOps = nativeFileOps(),
        .opener = opener,
        .currentFolder = dir.path(),
        .backEnds = [&](UiServices& ui, DesktopOpener& handOver, ImportWatch& importWatch,
                        SpreadsheetProgram) -> ObjectFactory& {
          engine::EngineServices services{ui, fs, handOver};
          services.importText = watchedImport(importWatch);
          services.recoveryFolder = [] { return std::string(); };
          registry = std::make_unique<FactoryRegistry>();
          engine::registerEmbeddedExcel(*registry, std::move(services));
          return *registry;
        },
        .readStandardInput = [](char*, size_t) { return size_t{0}; },
        .language = language,
    };
    return runConverter(args, out, err, platform);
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
  RefusingOpener opener;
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
    opener.asked.clear();
    EXPECT_EQ(run({"--open", "--force", "list.csv"}, c.language), kExitSaved);
    ASSERT_EQ(opener.asked.size(), 1u);
    EXPECT_EQ(native(opener.asked[0]), native(dir / "list.xls"));
    EXPECT_EQ(native(out.str()), native(dir / "list.xls") + "\n");
    EXPECT_EQ(err.str(),
              "gridmorph-convert: list.csv: " + c.first + "\n  " + native(dir / "list.xls") + "\n  " + c.reason + "\n");
  }
}

TEST_F(OpenFailure, WithoutOpenTheDesktopIsNeverAsked) {
  dir.write("list.csv", "a,b\r\n");
  EXPECT_EQ(run({"list.csv"}, Language::English), kExitSaved);
  EXPECT_TRUE(opener.asked.empty());
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace gm::cli
