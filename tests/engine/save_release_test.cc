// SaveAs and the hand-over at release: failures leave nothing at the target
// and say why (and where the recovery copy is); releasing a visible
// application opens the saved file or the recovery copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine_harness.h"
#include "platform/path_parts.h"
#include "xls/atomic_save.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

// `text` with every "{dir}/" replaced by the test's folder and the system's
// separator.
std::string inFolder(std::string text, const std::string& dir) {
  for (size_t at; (at = text.find("{dir}/")) != std::string::npos;) text.replace(at, 6, joinPath(dir, ""));
  for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

// The refusal of a save into {dir}/out.xls that the writer failed with `errnoValue`.
std::string writerFailure(const std::string& what, int errnoValue) {
  return "「{dir}/out.xls」に保存できませんでした（" + what + " ({dir}/out.xls: " + std::strerror(errnoValue) + ")）。";
}

TEST(SaveAs, WritesTheFileTakingRelativeNamesFromTheCurrentFolder) {
  EngineHarness h;
  h.openText("data.csv", "a\n");
  h.saveAs("out.xls");
  ASSERT_EQ(h.savedPaths.size(), 1u);
  EXPECT_EQ(h.savedPaths[0], h.dir / "out.xls");
  EXPECT_EQ(h.book()->get("Name").text(), "out.xls");
  // An existing file that the existence rule sees is replaced.
  h.dir.write("old.xls", "old");
  h.excel->set("DisplayAlerts", false);
  h.book()->call("SaveAs", {{"FileName", Variant(h.dir / "old.xls")}, {"FileFormat", int32_t{-4143}}});
  EXPECT_EQ(TempDir::read(h.dir / "old.xls"), "xls stand-in: data");
  // FileFormat left out: the format the application was created for.
  h.book()->call("SaveAs", {{"FileName", "third.xls"}});
  EXPECT_TRUE(fs::exists(h.dir / "third.xls"));
  EXPECT_EQ(h.savedFormats.back(), engine::BookFormat::kXls);
}

// Excel asks before SaveAs replaces a file while DisplayAlerts is True (the
// default), and a No is 1004. The engine has no one to ask and answers No,
// so that a client that forgot to turn the question off fails with it too;
// where nothing stands in the way, the question is not asked.
TEST(SaveAs, WhileAlertsAreOnAFileIsNotReplaced) {
  EngineHarness h;
  h.openText("data.csv", "a\n");
  EXPECT_EQ(h.excel->get("DisplayAlerts").boolean(), true);
  h.dir.write("old.xls", "old");
  auto saveOnto = [&](const std::string& name) {
    return errorOf([&] { h.book()->call("SaveAs", {{"FileName", Variant(name)}, {"FileFormat", int16_t{-4143}}}); });
  };
  Error e = saveOnto("old.xls");
  EXPECT_EQ(e.number(), 1004);
  // The engine names the file as it resolved it against the current folder.
  EXPECT_EQ(e.description(), "この場所に「" + absolutePath(h.dir.path(), "old.xls") +
                                 "」という名前のファイルが既にあります。DisplayAlerts が True のため置き換えてよいかの"
                                 "確認が必要ですが、答える人がいないので置き換えませんでした。");
  EXPECT_EQ(TempDir::read(h.dir / "old.xls"), "old");
  EXPECT_TRUE(h.savedPaths.empty());

  EXPECT_EQ(saveOnto("new.xls").number(), 0);  // no file there: nothing to ask
  h.excel->set("DisplayAlerts", false);
  EXPECT_EQ(h.excel->get("DisplayAlerts").boolean(), false);
  EXPECT_EQ(saveOnto("old.xls").number(), 0);
  EXPECT_EQ(TempDir::read(h.dir / "old.xls"), "xls stand-in: data");
  h.excel->set("DisplayAlerts", int16_t{1});  // any non-zero number is True, as in Excel
  EXPECT_EQ(saveOnto("new.xls").number(), 1004);
  EXPECT_EQ(h.savedPaths,
            (std::vector<std::string>{absolutePath(h.dir.path(), "new.xls"), absolutePath(h.dir.path(), "old.xls")}));
}

// As in Excel, FileFormat decides what is written whatever the name says;
// the sheet must fit the format's.
TEST(SaveAs, TheFormatArgumentDecidesAndTheSheetMustFitIt) {
  if (!engine::canWrite(engine::BookFormat::kXlsx)) GTEST_SKIP() << "built without the .xlsx writer";
  EngineHarness h;
  h.openText("data.csv", "a\n");
  h.saveAs("named.xlsx", -4143);
  h.saveAs("named.xls", 51);
  EXPECT_EQ(h.savedFormats, (std::vector{engine::BookFormat::kXls, engine::BookFormat::kXlsx}));

  EngineHarness big;
  big.excel = big.create(engine::BookFormat::kXlsx);
  big.openGenerated(2, 1, 70000);                          // rows 70001 and 70002
  big.book()->call("SaveAs", {{"FileName", "big.xlsx"}});  // left out: the application's format
  Error e = errorOf([&] { big.saveAs("big.xls", -4143); });
  EXPECT_EQ(e.number(), 1004);
  EXPECT_EQ(e.description(),
            "シートの使われている範囲が Excel 97-2003 ブックのシート (65536 行 × 256 列) に収まらないため、"
            "ファイル形式 -4143 では保存できません。");
  EXPECT_EQ(big.savedFormats, std::vector{engine::BookFormat::kXlsx});
}

TEST(SaveAs, FailuresLeaveNoFileAndSayWhy) {
  const bool xlsx = engine::canWrite(engine::BookFormat::kXlsx);
  const std::string formatsWritten = xlsx
                                         ? "保存できるのは Excel 97-2003 ブック (-4143) と Excel ブック (51) だけです。"
                                         : "保存できるのは Excel 97-2003 ブック (-4143) だけです。";
  struct Case {
    const char* label;
    std::string fileName;
    int16_t format;
    std::function<void(EngineHarness&)> arrange;
    std::string says;  // "{dir}" stands for the test's folder
  } cases[] = {
      {"other format", "out.xls", -4142, nullptr, "ファイル形式 -4142 では保存できません。" + formatsWritten},
      {"empty name", "", -4143, nullptr, "保存するファイルの名前が指定されていません。"},
      {"folder as name", "sub/", -4143, nullptr, "保存するファイルの名前が指定されていません。"},
      {"missing folder", "nowhere/out.xls", -4143, nullptr, "保存先のフォルダー「{dir}/nowhere」が見つかりません。"},
      {"hidden file at the target", ".out.xls", -4143, [](EngineHarness& h) { h.dir.writeHidden(".out.xls", "keep"); },
       "「{dir}/.out.xls」には隠しファイルやフォルダーなど同じ名前のものが既にあるため、保存できません。"},
      {"folder at the target", "out.xls", -4143, [](EngineHarness& h) { fs::create_directory(h.dir / "out.xls"); },
       "「{dir}/out.xls」には隠しファイルやフォルダーなど同じ名前のものが既にあるため、保存できません。"},
#ifndef _WIN32  // mingw's std::filesystem makes no symbolic links
      {"dangling link at the target", "out.xls", -4143,
       [](EngineHarness& h) { fs::create_symlink(h.dir / "gone", h.dir / "out.xls"); },
       "「{dir}/out.xls」には隠しファイルやフォルダーなど同じ名前のものが既にあるため、保存できません。"},
#endif
      {"folder not writable", "out.xls", -4143, [](EngineHarness& h) { h.files.foldersWritable = false; },
       "保存先のフォルダー「{dir}」に書き込む権限がありません。"},
      {"writer: no permission", "out.xls", -4143, [](EngineHarness& h) { h.saveErrno = EACCES; },
       writerFailure("書き込みできません。", EACCES)},
      {"writer: disk full", "out.xls", -4143, [](EngineHarness& h) { h.saveErrno = ENOSPC; },
       writerFailure("ディスクの空き容量が不足しています。", ENOSPC)},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  if (!xlsx)
    all.push_back(
        {"xlsx format in a build without its writer", "out.xlsx", 51, nullptr,
         "このプログラムは Excel ブック (.xlsx) を書き出す機能を含めずにビルドされているため、ファイル形式 51 "
         "では保存できません。" +
             formatsWritten});
  for (const Case& c : all) {
    EngineHarness h;
    h.openText("data.csv", "a\n");
    if (c.arrange) c.arrange(h);
    Error e = errorOf([&] { h.book()->call("SaveAs", {{"FileName", Variant(c.fileName)}, {"FileFormat", c.format}}); });
    EXPECT_EQ(e.number(), 1004) << c.label;
    EXPECT_EQ(e.description(), inFolder(c.says, h.dir.path())) << c.label;
    EXPECT_TRUE(h.savedPaths.empty()) << c.label;
    if (std::string(c.label).find("at the target") == std::string::npos && !c.fileName.empty()) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(h.dir / c.fileName))) << c.label;
    }
  }
}

// The real writer with its system calls failing: a full disk in the middle
// of the file (its writes taking a few KB at a time), a refused rename. The
// old workbook at the target survives whole and no temporary is left
// beside it.
TEST(SaveAs, TheRealWriterFailingLeavesTheOldFileWhole) {
  struct Case {
    const char* label;
    int writeErrno, renameErrno;
    std::string says;
  } cases[] = {{"disk full while writing", ENOSPC, 0, writerFailure("ディスクの空き容量が不足しています。", ENOSPC)},
               {"rename refused", 0, EACCES, writerFailure("書き込みできません。", EACCES)}};
  for (const Case& c : cases) {
    EngineHarness h;
    FaultyFileSystem files;
    files.writesTakeAtMost = 4096;
    if (c.writeErrno) files.fail(FileOp::kWrite, c.writeErrno).onceWritten(8192);
    if (c.renameErrno) files.fail(FileOp::kReplace, c.renameErrno);
    engine::EngineServices services{h.ui, h.files, h.opener};
    services.importText = [](const std::string& path, const engine::TextImportOptions&, engine::CellSink& sink) {
      return importSimpleCsv(path, sink);
    };
    services.saveWorkbook = [&](const model::Workbook& workbook, const std::string& path, engine::BookFormat,
                                xls::FileAccess access) { xls::saveWorkbookAtomically(workbook, path, files, access); };
    services.currentFolder = [&] { return h.dir.path(); };
    services.recoveryFolder = [&] { return h.dir / "tmp"; };
    ObjectRef excel = engine::createEmbeddedExcel(services);
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "row" + std::to_string(i) + ",値" + std::to_string(i) + "\n";
    h.dir.write("data.csv", text);
    getObject(*excel, "Workbooks")->call("OpenText", {{"FileName", "data.csv"}, {"Comma", true}});
    h.dir.write("out.xls", "the old workbook");

    excel->set("DisplayAlerts", false);
    Error e = errorOf([&] {
      getObject(*excel, "Workbooks", {int16_t{1}})
          ->call("SaveAs", {{"FileName", "out.xls"}, {"FileFormat", int16_t{-4143}}});
    });
    EXPECT_EQ(e.number(), 1004) << c.label;
    EXPECT_EQ(e.description(), inFolder(c.says, h.dir.path())) << c.label;
    EXPECT_EQ(TempDir::read(h.dir / "out.xls"), "the old workbook") << c.label;
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(h.dir.path())) ++entries;
    EXPECT_EQ(entries, 3u) << c.label;  // data.csv, out.xls, tmp
  }
}

TEST(SaveAs, EntryAtTheTargetIsLeftAsItWas) {
  EngineHarness h;
  h.openText("data.csv", "a\n");
  h.dir.writeHidden(".hidden.xls", "keep me");
  EXPECT_EQ(errorOf([&] { h.saveAs(".hidden.xls"); }).number(), 1004);
  EXPECT_EQ(TempDir::read(h.dir / ".hidden.xls"), "keep me");
}

TEST(SaveAs, FailureWhileVisibleWritesARecoveryCopyAndNamesIt) {
  // The copy is in the format the application was created for: an .xlsx
  // one's sheet may hold more than an .xls file can.
  struct Case {
    engine::BookFormat format;
    const char* target;
    int16_t fileFormat;
    const char* copyName;
  } cases[] = {
      {engine::BookFormat::kXls, "nowhere/result.xls", -4143, "tmp/result_recovered.xls"},
      {engine::BookFormat::kXlsx, "nowhere/result.xlsx", 51, "tmp/result_recovered.xlsx"},
  };
  for (const Case& c : cases) {
    if (!engine::canWrite(c.format)) continue;
    EngineHarness h;
    h.excel = h.create(c.format);
    h.openText("data.csv", "a\n");
    h.excel->set("Visible", true);
    Error e = errorOf([&] { h.saveAs(c.target, c.fileFormat); });
    std::string copy = h.dir / c.copyName;
    EXPECT_EQ(e.description(), "保存先のフォルダー「" + h.dir / "nowhere" + "」が見つかりません。変換したブックは「" +
                                   copy + "」に保存してあります。");
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(h.savedFormats, std::vector{c.format});
    EXPECT_FALSE(fs::exists(h.dir / "nowhere"));

    // The export's failure path: hidden for the message, visible again, released.
    h.excel->set("Visible", false);
    h.excel->set("Visible", true);
    h.excel.reset();
    EXPECT_EQ(h.opener.opened, std::vector<std::string>{copy});
  }
}

TEST(Release, WhileVisibleOpensTheSavedFile) {
  EngineHarness h;
  h.openText("data.csv", "a\n");
  h.excel->set("Visible", true);
  h.saveAs("out.xls");
  ObjectRef range = h.range("A1");  // an object outliving the application changes nothing
  h.excel.reset();
  EXPECT_EQ(h.opener.opened, std::vector<std::string>{h.dir / "out.xls"});
}

TEST(Release, WhileVisibleAndNeverSavedOpensARecoveryCopy) {
  EngineHarness h;
  h.openText("data.csv", "a\n");
  h.excel->set("Visible", true);
  EXPECT_EQ(errorOf([&] { h.sheet()->set("Name", "bad:name"); }).number(), 1004);  // a step after Visible fails
  h.excel.reset();
  ASSERT_EQ(h.opener.opened.size(), 1u);
  EXPECT_EQ(h.opener.opened[0], h.dir / "tmp/data_recovered.xls");
  EXPECT_EQ(h.savedPaths, std::vector<std::string>{h.opener.opened[0]});
  EXPECT_EQ(h.saved->sheets.front().cell(0, 0), 0u);
}

TEST(Release, ChangedAfterSavingOpensARecoveryCopyThatReplacesTheLastOne) {
  EngineHarness h;
  h.openText("data.csv", "a\n");
  h.excel->set("Visible", true);
  h.saveAs("out.xls");
  h.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}});
  h.dir.write("tmp/out_recovered.xls", "an earlier copy");
  h.excel.reset();
  EXPECT_EQ(h.opener.opened, std::vector<std::string>{h.dir / "tmp/out_recovered.xls"});
  EXPECT_NE(TempDir::read(h.dir / "tmp/out_recovered.xls"), "an earlier copy");
  size_t copies = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(h.dir / "tmp")) ++copies;
  EXPECT_EQ(copies, 1u) << "one copy per output";
  // The saved workbook gets the usual permissions, the copy in the shared folder is the user's alone.
  EXPECT_EQ(h.savedAccess, (std::vector<xls::FileAccess>{xls::FileAccess::kUsual, xls::FileAccess::kOwnerOnly}));
}

TEST(Release, NothingOpensWhenHiddenOrWithoutWorkbook) {
  {
    EngineHarness h;  // hidden
    h.openText("data.csv", "a\n");
    h.saveAs("out.xls");
    h.excel.reset();
    EXPECT_TRUE(h.opener.opened.empty());
  }
  {
    EngineHarness h;  // visible, nothing opened
    h.excel->set("Visible", true);
    h.excel.reset();
    EXPECT_TRUE(h.opener.opened.empty());
  }
  {
    EngineHarness h;  // the recovery copy cannot be written: nothing opens
    h.openText("data.csv", "a\n");
    h.excel->set("Visible", true);
    h.saveErrno = ENOSPC;
    h.excel.reset();
    EXPECT_TRUE(h.opener.opened.empty());
  }
}

// `path` as the user sees it on this system: on Windows with "\\" only
// (the test's folder has "\\" and its names are joined with "/").
std::string shownOnThisSystem(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

// A one-shot run shows no window of its own: when nothing opens the
// workbook, one box must say that it was saved, where, and why it did not
// open; a program started, or an opener that opens nothing by design, says
// nothing.
TEST(Release, WhenNothingOpensTheWorkbookOneWarningSaysWhereItWasSavedAndWhy) {
  struct Case {
    const char* label;
    OpenOutcome answer;
    bool saved;        // else a step after the save changed the workbook: the recovery copy opens
    const char* text;  // "{path}" for the file handed over; empty: no box
    engine::BookFormat format = engine::BookFormat::kXls;
  } cases[] = {
      {"no program for the type", OpenOutcome::noProgram(), true,
       "ブックを保存しましたが、開くプログラムが見つかりません。\r\n{path}\r\n"
       ".xls ファイルを開くプログラムが設定されていません。"},
      {"another failure, in the system's words", OpenOutcome::failed("アクセスが拒否されました。"), true,
       "ブックを保存しましたが、開けませんでした。\r\n{path}\r\nアクセスが拒否されました。"},
      {"the recovery copy", OpenOutcome::noProgram(), false,
       "ブックの控えを保存しましたが、開くプログラムが見つかりません。\r\n{path}\r\n"
       ".xls ファイルを開くプログラムが設定されていません。"},
      {"an .xlsx workbook", OpenOutcome::noProgram(), true,
       "ブックを保存しましたが、開くプログラムが見つかりません。\r\n{path}\r\n"
       ".xlsx ファイルを開くプログラムが設定されていません。",
       engine::BookFormat::kXlsx},
      {"started", OpenOutcome::started(), true, ""},
      {"skipped", OpenOutcome::skipped(), false, ""},
  };
  for (const Case& c : cases) {
    if (!engine::canWrite(c.format)) continue;
    SCOPED_TRACE(c.label);
    const bool xlsx = c.format == engine::BookFormat::kXlsx;
    const std::string extension = xlsx ? ".xlsx" : ".xls";
    EngineHarness h;
    h.excel = h.create(c.format);
    h.opener.answer = c.answer;
    h.openText("data.csv", "a\n");
    h.excel->set("Visible", true);
    h.saveAs("名簿 一覧" + extension, xlsx ? 51 : -4143);
    if (!c.saved) h.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}});
    h.excel.reset();
    ASSERT_EQ(h.opener.opened.size(), 1u);
    const std::string& path = h.opener.opened[0];
    EXPECT_EQ(shownOnThisSystem(path),
              shownOnThisSystem(c.saved ? h.dir / ("名簿 一覧" + extension) : h.dir / "tmp/名簿 一覧_recovered.xls"));
    if (!*c.text) {
      EXPECT_TRUE(h.ui.boxes.empty());
      continue;
    }
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    const MessageBoxRequest& box = h.ui.boxes[0];
    std::string expected = c.text;
    expected.replace(expected.find("{path}"), 6, shownOnThisSystem(path));
    EXPECT_EQ(box.text, expected);
    EXPECT_EQ(box.title, "Excelファイル表示");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
  }
}

}  // namespace
}  // namespace gm::test
