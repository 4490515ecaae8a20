#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/run_record.h"
#include "presenter_fixture.h"
#include "support/platform/process.h"

namespace gm {
namespace {

namespace fsys = std::filesystem;

class ConversionTest : public test::PresenterTest {
 protected:
  void SetUp() override {
    input = dir.write("list.csv", "001,東京\r\n");
    view.files[0] = input;
    view.files[1] = dir / "list.xls";
  }
  bool onDisk(const std::string& name) { return fsys::exists(dir / name); }
  std::string input;
};

TEST_F(ConversionTest, ConvertsThroughAWorkingCopyThatIsGoneAfterwards) {
  presenter.cmdExcel_Click();
  EXPECT_EQ(openTextCall(), openTextOf(dir / "list.txt", kCommaArgs));
  EXPECT_THAT(fs.log, ::testing::ElementsAre("copy " + dir / "list.txt", "remove " + dir / "list.txt"));
  EXPECT_FALSE(onDisk("list.txt"));
  EXPECT_EQ(test::TempDir::read(input), "001,東京\r\n");
  EXPECT_TRUE(ui.boxes.empty());  // no question: the output did not exist
  EXPECT_EQ(ui.pointers, (std::vector<int>{11, 0}));
}

TEST_F(ConversionTest, FormatGivesDelimFlagsAndDataType) {
  struct Case {
    int type;
    std::string args;
  } cases[] = {{0, kCommaArgs}, {1, kTabArgs}, {2, kFixedArgs}};
  for (const Case& c : cases) {
    objects.script->trace.clear();
    view.selectedType = c.type;
    presenter.cmdExcel_Click();
    EXPECT_EQ(openTextCall(), openTextOf(dir / "list.txt", c.args)) << c.type;
  }
}

TEST_F(ConversionTest, StartRowAndColumnTexts) {
  objects.script->values["Row"] = Variant(int32_t{5});
  view.row = "2";
  view.col = "1";
  presenter.cmdExcel_Click();
  auto count = [&](const std::string& line) {
    return std::count(objects.script->trace.begin(), objects.script->trace.end(), line);
  };
  const std::string sheet = "call Workbooks(Int16(1)).Worksheets(Int16(1))";
  EXPECT_EQ(count(sheet + ".Range(Text(\"1:1\")).Insert(Shift=Int16(-4121))"), 2);
  EXPECT_EQ(count(sheet + ".Range(Text(\"A:A\")).Insert(Shift=Int16(-4161))"), 1);

  // Texts that are no 16-bit number: reported, nothing left behind.
  const std::string notANumber = "エラー (13)\r\n型が一致しません。", tooBig = "エラー (6)\r\nオーバーフローしました。";
  struct Bad {
    std::string row, col, report;
  } bad[] = {{"abc", "0", notANumber}, {"0", "1.5x", notANumber}, {"40000", "0", tooBig}, {"0", "-32769", tooBig}};
  for (const Bad& b : bad) {
    ui.boxes.clear();
    ui.pointers.clear();
    objects.script->trace.clear();
    view.row = b.row;
    view.col = b.col;
    presenter.cmdExcel_Click();
    ASSERT_EQ(ui.boxes.size(), 1u) << b.row << "/" << b.col;
    EXPECT_EQ(ui.boxes[0].title, "Excel で表示");
    EXPECT_EQ(ui.boxes[0].text, b.report);
    EXPECT_TRUE(openTextCall().empty());
    EXPECT_FALSE(onDisk("list.txt"));
    EXPECT_EQ(ui.pointers.back(), 0);
  }
}

TEST_F(ConversionTest, ExistingOutputAnsweredNoChangesNothing) {
  dir.write("list.xls", "old workbook");
  ui.answers = {MsgAnswer::No};
  presenter.cmdExcel_Click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  const MessageBoxRequest& q = ui.boxes[0];
  EXPECT_EQ(q.title, "変換して作るのと同じ名前のファイルがあります");
  EXPECT_EQ(q.text, "ファイル名：" + dir / "list.xls" +
                        "\r\n\r\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\r\n");
  EXPECT_EQ(q.icon, MsgIcon::Question);
  EXPECT_EQ(q.buttons, MsgButtons::YesNo);
  EXPECT_EQ(q.defaultButton, MsgAnswer::Yes);
  EXPECT_TRUE(fs.log.empty());
  EXPECT_TRUE(ui.pointers.empty());
  EXPECT_TRUE(objects.created.empty());
  EXPECT_EQ(test::TempDir::read(dir / "list.xls"), "old workbook");
}

// Yes leaves the old workbook where it is: the save replaces it in one step
// with the complete new one, and a conversion that fails anywhere before
// that leaves it whole. Nothing is moved aside or hidden, so nothing needs
// a hard link (FAT, exFAT and network shares have none).
TEST_F(ConversionTest, YesLeavesTheOldWorkbookInPlaceUntilTheSaveReplacesIt) {
  struct Case {
    const char* label;
    bool copyFails;
    std::string failOn;
  } cases[] = {
      {"saved", false, ""},
      {"save refused", false, "call Workbooks(Int16(1)).SaveAs"},
      {"import failed", false, "call Workbooks.OpenText"},
      {"copy failed", true, ""},
  };
  for (const Case& c : cases) {
    dir.write("list.xls", "old workbook");
    fs.log.clear();
    fs.clearFaults();
    if (c.copyFails) fs.fail(test::FileOp::kCopy, EACCES);
    objects.script->failOn.clear();
    if (!c.failOn.empty()) objects.script->failOn = {{c.failOn, Error(70)}};
    ui.boxes.clear();
    presenter.cmdExcel_Click();
    ASSERT_FALSE(ui.boxes.empty()) << c.label;
    EXPECT_EQ(ui.boxes[0].title, "変換して作るのと同じ名前のファイルがあります") << c.label;
    for (const std::string& step : fs.log) EXPECT_EQ(step.find(dir / "list.xls"), std::string::npos) << c.label;
    // The recording export writes no file: what stands there is the old one.
    EXPECT_EQ(test::TempDir::read(dir / "list.xls"), "old workbook") << c.label;
    EXPECT_EQ(std::distance(fsys::directory_iterator(dir.path()), fsys::directory_iterator()), 2) << c.label;
  }
  // The failed copy was reported after the question.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].title, "Excel で表示");
  // It names the last copy tried: the one in a private folder.
  EXPECT_THAT(ui.boxes[1].text, ::testing::StartsWith("エラー (70)\r\n書き込みできません。 ("));
  EXPECT_THAT(ui.boxes[1].text, ::testing::EndsWith(std::string("list.txt: ") + std::strerror(EACCES) + ")"));
}

TEST_F(ConversionTest, EmptyOutputNameGoesToTheExportUnasked) {
  view.files[1] = "";
  presenter.cmdExcel_Click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(objects.script->lastStartingWith("call Workbooks(Int16(1)).SaveAs"),
            "call Workbooks(Int16(1)).SaveAs(FileName=Text(\"\"), FileFormat=Int16(-4143))");
}

TEST_F(ConversionTest, ExportResultDoesNotChangeTheCleanUp) {
  struct Case {
    std::string failOn;
  } cases[] = {{""}, {"call Workbooks(Int16(1)).SaveAs"}, {"call Workbooks.OpenText"}};
  for (const Case& c : cases) {
    objects.script->failOn.clear();
    if (!c.failOn.empty()) objects.script->failOn = {{c.failOn, Error(1004)}};
    ui.pointers.clear();
    presenter.cmdExcel_Click();
    EXPECT_FALSE(onDisk("list.txt")) << c.failOn;
    EXPECT_EQ(ui.pointers, (std::vector<int>{11, 0})) << c.failOn;
  }
}

// The working copy goes at the command's DeleteIfExists: a deletion that fails is
// silent, and the copy stays where it is; nobody tries it a second time.
TEST_F(ConversionTest, AWorkingCopyThatCannotBeDeletedStaysWithoutAWord) {
  fs.fail(test::FileOp::kRemove, EACCES);
  presenter.cmdExcel_Click();
  EXPECT_THAT(fs.log, ::testing::ElementsAre("copy " + dir / "list.txt", "remove " + dir / "list.txt"));
  EXPECT_TRUE(onDisk("list.txt"));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ui.pointers, (std::vector<int>{11, 0}));
}

// In a folder others may write in, the copy's name may lead elsewhere by
// the time it is removed: another's file renamed over it, or a link. Only
// the file this run made goes; what stands in its place stays untouched.
TEST_F(ConversionTest, OnlyTheCopyItMadeIsRemovedNotWhatWasPutInItsPlace) {
  const std::string copy = dir / "list.txt", theirs = dir.write("theirs.txt", "theirs");
  std::vector<std::string> inItsPlace = {"a file"};
#ifndef _WIN32  // mingw's std::filesystem makes no symbolic links
  inItsPlace.push_back("a link");
#endif
  for (const std::string& what : inItsPlace) {
    fs.clearFaults();
    fs.before(test::FileOp::kRemove, [&] {
      fsys::rename(copy, dir / "ours.txt");
      if (what == "a link")
        fsys::create_symlink(theirs, copy);
      else
        test::TempDir::writeFile(copy, "another's");
    });
    presenter.cmdExcel_Click();
    EXPECT_TRUE(fsys::is_symlink(copy) || fsys::exists(copy)) << what;
    EXPECT_EQ(test::TempDir::read(what == "a link" ? theirs : copy), what == "a link" ? "theirs" : "another's") << what;
    EXPECT_TRUE(ui.boxes.empty()) << what;
    fsys::remove(copy);
    fsys::remove(dir / "ours.txt");
  }
}

TEST_F(ConversionTest, InputThatIsNotThereIsRefusedAndSelected) {
  fsys::create_directory(dir / "folder.csv");
  dir.writeHidden(".hidden.csv", "x");
  for (std::string name : {std::string(), dir / "folder.csv", dir / ".hidden.csv", dir / "missing.csv"}) {
    ui.boxes.clear();
    view.files[0] = name;
    presenter.cmdExcel_Click();
    ASSERT_EQ(ui.boxes.size(), 1u) << name;
    EXPECT_EQ(ui.boxes[0].title, "入力ファイル指定エラー");
    EXPECT_EQ(ui.boxes[0].text, "ファイルが見つかりません。");
    EXPECT_EQ(view.selStart, 0);
    EXPECT_EQ(view.selLength, static_cast<int>(name.size()));
    EXPECT_EQ(view.focused, 0);
  }
  EXPECT_TRUE(fs.log.empty());
  EXPECT_TRUE(objects.created.empty());
}

TEST_F(ConversionTest, OutputNamingTheInputIsRefusedBeforeAsking) {
  std::vector<std::string> outputs = {input, dir.path() + "/./list.csv"};
#ifndef _WIN32  // mingw's std::filesystem makes no symbolic links
  fsys::create_symlink(input, dir / "alias.csv");
  outputs.push_back(dir / "alias.csv");
#endif
  for (const std::string& output : outputs) {
    ui.boxes.clear();
    view.files[1] = output;
    presenter.cmdExcel_Click();
    ASSERT_EQ(ui.boxes.size(), 1u) << output;
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(ui.boxes[0].text,
              "出力ファイル名が入力ファイルと同じです。\r\n"
              "入力ファイルを上書きしないよう、別の出力ファイル名を指定してください。");
  }
  EXPECT_TRUE(fs.log.empty());
  EXPECT_EQ(test::TempDir::read(input), "001,東京\r\n");
}

TEST_F(ConversionTest, OutputNamedLikeTheWorkingCopyIsNeverDeleted) {
  view.files[1] = dir / "list.txt";
  presenter.cmdExcel_Click();
  EXPECT_EQ(openTextCall(), openTextOf(dir / "list(1).txt", kCommaArgs));
  EXPECT_THAT(fs.log, ::testing::Not(::testing::Contains("remove " + dir / "list.txt")));
}

TEST_F(ConversionTest, NoFreeWorkingCopyNameStopsWithAWarning) {
  dir.write("list.txt", "");
  for (int n = 1; n <= 1000; ++n) dir.write("list(" + std::to_string(n) + ").txt", "");
  presenter.cmdExcel_Click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.boxes[0].text, "入力ファイルのフォルダーに作業用ファイルの空き名がありません。\r\n" + dir / "list.txt" +
                                  " から (1000).txt まですべて使われています。");
  EXPECT_TRUE(fs.log.empty());
}

TEST_F(ConversionTest, HiddenEntryAtTheWorkingCopyNameIsNotOverwritten) {
#ifdef _WIN32
  GTEST_SKIP() << "mingw's std::filesystem makes no symbolic links";
#endif
  // The existence rule calls a dangling link absent; the exclusive copy
  // refuses it instead of creating the file it points to, and the copy
  // takes the next free name as it would from a run that got there first.
  fsys::create_symlink(dir / "elsewhere", dir / "list.txt");
  presenter.cmdExcel_Click();
  EXPECT_FALSE(onDisk("elsewhere"));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(openTextCall(), openTextOf(dir / "list(1).txt", kCommaArgs));
  EXPECT_THAT(fs.log, ::testing::ElementsAre("copy " + dir / "list.txt", "copy " + dir / "list(1).txt",
                                             "remove " + dir / "list(1).txt"));
  EXPECT_TRUE(fsys::is_symlink(dir / "list.txt"));
}

// An input folder that takes no copy (read-only: a CD, a share, another
// user's folder; or full): the copy goes to a private folder of its own,
// under the name it would have had, and the folder goes with it.
TEST_F(ConversionTest, AFolderThatTakesNoCopyGivesAPrivateOne) {
  for (int cause : {EACCES, ENOSPC}) {
    fsys::create_directory(dir / "private");
    fs.log.clear();
    fs.privateParent = dir / "private";
    fs.clearFaults();
    fs.fail(test::FileOp::kCopy, cause).in(dir.path());
    presenter.cmdExcel_Click();
    std::string folder = dir / "private/private-" + std::to_string(fs.privateFolders);
    EXPECT_TRUE(ui.boxes.empty()) << cause;
    const std::string copy = joinPath(folder, "list.txt");
    EXPECT_EQ(openTextCall(), openTextOf(copy, kCommaArgs)) << cause;
    EXPECT_THAT(fs.log, ::testing::ElementsAre("copy " + dir / "list.txt", "private folder " + folder, "copy " + copy,
                                               "remove " + copy, "remove folder " + folder))
        << cause;
    EXPECT_FALSE(fsys::exists(folder)) << cause;
    fsys::remove_all(dir / "private");
    objects.script->trace.clear();
  }
}

// What a stopped run left and noted (its working copy, its temporaries) is
// removed by the next run, which says so once; what the user changed since,
// what a running process noted, and this run's own input stay.
TEST_F(ConversionTest, LeftoversOfStoppedRunsAreRemovedAndNamedOnce) {
  RunRecord stopped{records.path(), RunRecord::thisMachine(), 0x7ffffff0};  // beyond any process id in use
  RunRecord running{records.path(), RunRecord::thisMachine(), test::aRunningProcessId()};
  std::string copy = dir.write("list.txt", "001,東京\r\n");
  std::string changed = dir.write("other.txt", "x");
  std::string temporary = dir.write(".gridmorph-7ffffff0-0001.tmp", "");
  std::string running_ = dir.write(".gridmorph-00000001-0001.tmp", "a running process's");
  stopped.noteMade(copy, MadeKind::kCopy);
  stopped.noteMade(changed, MadeKind::kCopy);
  stopped.noteMade(temporary, MadeKind::kTemporary);
  stopped.noteMade(input, MadeKind::kCopy);
  running.noteMade(running_, MadeKind::kTemporary);
  dir.write("other.txt", "changed by the user");
  dir.write(".gridmorph-7ffffff0-0001.tmp", "half a workbook");

  presenter.cmdExcel_Click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Excel で表示");
  EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Information);
  // The newest first.
  EXPECT_EQ(ui.boxes[0].text, "前回中断された変換が残したファイルを削除しました。\r\n" + notedPathOf(temporary) +
                                  "\r\n" + notedPathOf(copy));
  EXPECT_FALSE(onDisk(".gridmorph-7ffffff0-0001.tmp"));
  EXPECT_EQ(test::TempDir::read(dir / "other.txt"), "changed by the user");
  EXPECT_EQ(test::TempDir::read(input), "001,東京\r\n");
  EXPECT_TRUE(onDisk(".gridmorph-00000001-0001.tmp"));
  // The copy's old name was free again for this run's own working copy.
  EXPECT_EQ(openTextCall(), openTextOf(dir / "list.txt", kCommaArgs));

  ui.boxes.clear();
  presenter.cmdExcel_Click();
  EXPECT_TRUE(ui.boxes.empty()) << "said once";
}

}  // namespace
}  // namespace gm
