#include <gmock/gmock.h>

#include "presenter_fixture.h"

namespace gm {
namespace {

using ::testing::HasSubstr;

class CommandLineTest : public test::PresenterTest {
 protected:
  void start(const std::string& line) {
    process.line = line;
    presenter.Initialize();
    presenter.Load();
  }
};

TEST_F(CommandLineTest, InitializeSetsTheSettingsPathAndLoadsTheDialog) {
  gFieldCount = 3;
  presenter.Initialize();
  EXPECT_EQ(gIniPath, dir / "gridmorph.ini");
  EXPECT_EQ(gFieldCount, 0);
  EXPECT_EQ(dialogHost.loads, 1);
}

TEST_F(CommandLineTest, CaptionCarriesTheVersion) {
  start("");
  EXPECT_EQ(view.captionText, "テキスト ⇒ Excel 整形     Ver1.1");
  EXPECT_FALSE(presenter.ended());
}

TEST_F(CommandLineTest, FileOnTheCommandLineConvertsAndEnds) {
  std::string input = dir.write("my list.csv", "a,b\r\n");
  struct Case { std::string line; } cases[] = {
      {"\"" + input + "\""},     // quotes removed wherever they stand
      {input},
      {"my list.csv"},           // no separator: the program's folder
      {"\"my \"list.csv"},
  };
  for (const Case& c : cases) {
    test::RecordingFactory fresh;
    objects.script = fresh.script;
    test::FakeProgram ended;
    frmMain p(view, {ui, fs, process, objects, profile, fileDialog, dialogHost, ended});
    process.line = c.line;
    p.Initialize();
    p.Load();
    EXPECT_TRUE(p.ended()) << c.line;
    EXPECT_EQ(ended.ends, 1);
    EXPECT_EQ(view.files[0], input);
    EXPECT_EQ(view.files[1], dir / "my list.xls");
    EXPECT_THAT(openTextCall(), HasSubstr("Comma=Bool(true)")) << c.line;
  }
  EXPECT_TRUE(profile.writes.empty());  // a one-shot run writes no settings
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
  fs.failing = {"copy"};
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
