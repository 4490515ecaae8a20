#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>

#include "presenter_fixture.h"
#include "settings/ini_profile_file.h"
#include "support/platform/file_identity.h"

namespace gm {
namespace {

class CommandLineTest : public test::PresenterTest {
 protected:
  void start(const std::string& line) {
    fakes.process.line = line;
    presenter.Initialize();
    presenter.Load();
  }
};

TEST_F(CommandLineTest, InitializeSetsTheSettingsPathAndLoadsTheDialog) {
  gFieldCount = 3;
  presenter.Initialize();
  EXPECT_EQ(gIniPath, dir / "gridmorph.ini");
  EXPECT_EQ(gFieldCount, 0);
  EXPECT_EQ(fakes.dialogHost.loads, 1);
}

TEST_F(CommandLineTest, CaptionCarriesTheVersion) {
  start("");
  EXPECT_EQ(view.captionText, "テキスト ⇒ Excel 整形     Ver1.1");
  EXPECT_FALSE(presenter.ended());
}

TEST_F(CommandLineTest, FileOnTheCommandLineConvertsAndEnds) {
  std::string input = dir.write("my list.csv", "a,b\r\n");
  struct Case {
    std::string line;
  } cases[] = {
      {"\"" + input + "\""},  // quotes removed wherever they stand
      {input},
      {"my list.csv"},  // no separator: the program's folder
      {"\"my \"list.csv"},
  };
  for (const Case& c : cases) {
    test::RecordingFactory fresh;
    objects.script = fresh.script;
    test::FakeProgram ended;
    frmMain p(view, {ui, fs, fakes.process, objects, fakes.profile, fakes.fileDialog, fakes.dialogHost, ended});
    fakes.process.line = c.line;
    p.Initialize();
    p.Load();
    EXPECT_TRUE(p.ended()) << c.line;
    EXPECT_EQ(ended.ends, 1);
    EXPECT_EQ(view.files[0], input);
    EXPECT_EQ(view.files[1], dir / "my list.xls");
    EXPECT_EQ(openTextCall(), openTextOf(dir / "my list.txt", kCommaArgs)) << c.line;
  }
  EXPECT_TRUE(fakes.profile.writes.empty());  // a one-shot run writes no settings
}

// A file the desktop hands over carries no format: ".tsv" and ".tab" in any
// letter case convert tab-separated, everything else with the default.
TEST_F(CommandLineTest, TabSeparatedExtensionsConvertWithTabs) {
  // Every input stays in the folder, so a working copy takes the first name still free.
  struct Case {
    std::string name;
    bool tab;
    std::string copy;
  } cases[] = {
      {"list.tsv", true, "list.txt"},
      {"LIST.TAB", true, "LIST.txt"},
      {"list.Tsv", true, "list.txt"},
      {"a.b.tab", true, "a.b.txt"},
      {"list.csv", false, "list.txt"},
      {"list.txt", false, "list(1).txt"},
      {"list.TSV.txt", false, "list.TSV(1).txt"},
      {"list.tsvx", false, "list(1).txt"},
      {"list", false, "list(1).txt"},
      {"tsv", false, "tsv.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = dir.write(c.name, "a\tb,c\r\n");
    test::FakeMainWindowView fresh;
    test::RecordingFactory recorder;
    objects.script = recorder.script;
    test::FakeProgram ended;
    frmMain p(fresh, {ui, fs, fakes.process, objects, fakes.profile, fakes.fileDialog, fakes.dialogHost, ended});
    fakes.process.line = input;
    p.Initialize();
    p.Load();
    EXPECT_TRUE(p.ended());
    EXPECT_EQ(openTextCall(), openTextOf(dir / c.copy, c.tab ? kTabArgs : kCommaArgs));
    EXPECT_EQ(fresh.selectedType, c.tab ? 1 : 0);
  }
  EXPECT_TRUE(ui.boxes.empty());

  // The window's own conversion keeps the user's choice whatever the name.
  std::string input = dir.write("sheet.tsv", "a,b\r\n");
  test::RecordingFactory recorder;
  objects.script = recorder.script;
  view.files[0] = input;
  view.files[1] = dir / "sheet.xls";
  view.selectedType = 0;
  presenter.cmdExcel_Click();
  EXPECT_EQ(view.selectedType, 0);
  EXPECT_EQ(openTextCall(), openTextOf(dir / "sheet.txt", kCommaArgs));
}

TEST_F(CommandLineTest, NamesThatAreNotThereOpenTheWindowSilently) {
  std::string a = dir.write("a.csv", "x"), b = dir.write("b.csv", "x");
  for (std::string line : {std::string(), dir / "missing.csv", a + " " + b, std::string("\"\""), dir.path()}) {
    view.files[0] = view.files[1] = "";
    start(line);
    EXPECT_FALSE(presenter.ended()) << line;
    EXPECT_TRUE(ui.boxes.empty()) << line;
    EXPECT_TRUE(objects.created.empty());
    EXPECT_EQ(view.files[0], "");
  }
}

TEST_F(CommandLineTest, ExistingOutputIsAskedAboutAndNoEndsTheProgram) {
  std::string input = dir.write("list.csv", "x");
  dir.write("list.xls", "old");
  ui.answers = {MsgAnswer::No};
  start(input);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(presenter.ended());
  EXPECT_TRUE(objects.created.empty());
  EXPECT_EQ(test::TempDir::read(dir / "list.xls"), "old");
}

TEST_F(CommandLineTest, FailureInTheConversionIsALoadErrorAndTheWindowOpens) {
  std::string input = dir.write("list.csv", "x");
  fs.fail(test::FileOp::kCopy, EACCES);
  start(input);
  EXPECT_FALSE(presenter.ended());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "フォームロードエラー");
  EXPECT_EQ(view.files[0], input);
  EXPECT_EQ(view.files[1], dir / "list.xls");
  EXPECT_EQ(ui.pointers.empty() ? 0 : ui.pointers.back(), 0);
}

TEST_F(CommandLineTest, ExportFailuresItHandlesItselfStillEndTheProgram) {
  std::string input = dir.write("list.csv", "x");
  objects.createError = Error(429);
  start(input);
  EXPECT_TRUE(presenter.ended());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Excelファイル表示");
}

}  // namespace
}  // namespace gm

namespace gm {
namespace {

// The presenter with fakes but for the real settings file; HOME and
// XDG_CONFIG_HOME are both `configHome`.
struct RealSettingsRun {
  RealSettingsRun(const std::string& programFolder, const std::string& configHome)
      : profile(nativeFileSystem(), [configHome](const std::string& name) -> std::optional<std::string> {
          if (name == "HOME" || name == "XDG_CONFIG_HOME") return configHome;
          return std::nullopt;
        }) {
    process.folder = programFolder;
  }

  test::FakeMainWindowView view;
  test::FakeUi ui;
  test::FakeProcess process;
  test::RecordingFactory objects;
  settings::IniProfileFile profile;
  test::FakeFileDialog dialog;
  test::FakeDialogHost host;
  test::FakeProgram program;
  frmMain presenter{view, {ui, nativeFileSystem(), process, objects, profile, dialog, host, program}};
};

// With the real settings file: the one-shot run reads it before looking at
// the command line, and leaves it byte for byte as it was.
TEST(CommandLineSettings, OneShotRunUsesTheStoredSettingsAndWritesNothing) {
  test::TempDir dir;
  const std::string ini = "[Settings]\r\nAutoFit=0\r\nAutoFilter=0\r\nFreezePanes=0\r\nRow=junk\r\n";
  std::string iniPath = dir.write("gridmorph.ini", ini);
  std::string input = dir.write("list.csv", "a\r\n");
  std::optional<test::FileIdentity> before = test::fileIdentityOf(iniPath);
  ASSERT_TRUE(before);
  auto modifiedBefore = std::filesystem::last_write_time(iniPath).time_since_epoch().count();

  RealSettingsRun run(dir.path(), dir.path());
  run.process.line = input;
  run.presenter.Initialize();
  run.presenter.Load();

  EXPECT_TRUE(run.presenter.ended());
  EXPECT_EQ(run.view.row, "0");  // "junk" reads as 0
  // OpenText, Visible, Name and the save (the question off, SaveAs, the
  // question on): the stored options switched the rest off.
  EXPECT_EQ(run.objects.script->trace.size(), 6u);
  EXPECT_EQ(test::TempDir::read(iniPath), ini);
  EXPECT_EQ(std::filesystem::last_write_time(iniPath).time_since_epoch().count(), modifiedBefore);
  EXPECT_EQ(test::fileIdentityOf(iniPath), before);
}

// An installed program (its folder holds no settings file and is no build
// tree): Initialize names the user's settings file, and closing writes it.
TEST(InstalledSettings, TheSettingsFileIsTheUsersAndClosingWritesIt) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows copy keeps its settings by the program folder's writability (tests/settings)";
#endif
  test::TempDir dir;
  std::filesystem::create_directories(dir / "bin");
  RealSettingsRun run(dir / "bin", dir / "config");
  run.presenter.Initialize();
  EXPECT_EQ(gIniPath, dir / "config/gridmorph/gridmorph.ini");
  run.presenter.Load();
  run.view.row = "7";
  run.presenter.QueryUnload();

  EXPECT_EQ(test::TempDir::read(gIniPath),
            "[Settings]\r\nAutoFit=1\r\nAutoFilter=1\r\nFreezePanes=1\r\nRow=7\r\nCol=0\r\n");
  EXPECT_TRUE(test::TempDir::entriesOf(dir / "bin").empty());
}

}  // namespace
}  // namespace gm
