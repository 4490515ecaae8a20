/*
 * Checks path handling in two groups. GetFileExt looks at the real file system, so its tests write
 * files into a temporary folder; a path that is missing, hidden, a folder or empty has no
 * extension. ChangeFileExt works on the text alone, needs no file, and reports failure through the
 * UI services, which FakeUi records as boxes. The path_parts functions split and join strings, so
 * a table of literal paths is enough.
 */
#include "common/paths.h"
#include "platform/path_parts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

TEST(Paths, ExtensionsOfExistingFiles) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "data.2014");
  struct Case {
    std::string name;
    std::string ext;
    std::string changed;
  } cases[] = {
      {"list.csv", ".csv", "list.xls"},
      {"LIST.CSV", ".CSV", "LIST.xls"},
      {"archive.tar.gz", ".gz", "archive.tar.xls"},
      {"list", "", "list.xls"},
  };
  // Shared by the ChangeFileExt calls below, so the one check for no boxes at the end covers them
  // all.
  test::FakeUi ui;
  for (const Case& c : cases) {
    std::string folder = dir / "plain";
    std::filesystem::create_directories(folder);
    std::string path = test::TempDir::writeFile(folder + "/" + c.name, "x");
    EXPECT_EQ(GetFileExt(nativeFileSystem(), path), c.ext) << c.name;
    EXPECT_EQ(ChangeFileExt(ui, path, ".xls"), folder + "/" + c.changed) << c.name;
  }
  // A dot in a folder name never counts: the workbook stays in the folder.
  std::string inDotted = dir / "data.2014/list";
  test::TempDir::writeFile(inDotted, "x");
  // The path's last dot is in the folder name: cutting there would give ".2014/list" instead of no
  // extension.
  EXPECT_EQ(GetFileExt(nativeFileSystem(), inDotted), "");
  EXPECT_EQ(ChangeFileExt(ui, inDotted, ".xls"), dir / "data.2014/list.xls");
  std::string dottedBoth = dir / "data.2014/list.csv";
  test::TempDir::writeFile(dottedBoth, "x");
  EXPECT_EQ(GetFileExt(nativeFileSystem(), dottedBoth), ".csv");
  EXPECT_EQ(ChangeFileExt(ui, dottedBoth, ".xls"), dir / "data.2014/list.xls");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(Paths, NoExtensionForAbsentFiles) {
  test::TempDir dir;
  dir.writeHidden(".hidden.csv", "x");
  std::filesystem::create_directory(dir / "folder.csv");
  for (std::string path : {dir / "missing.csv", dir / ".hidden.csv", dir / "folder.csv", std::string()})
    EXPECT_EQ(GetFileExt(nativeFileSystem(), path), "") << path;
}

TEST(Paths, ChangeFileExtNeedsNoFile) {
  test::FakeUi ui;
  EXPECT_EQ(ChangeFileExt(ui, "/data/list.", ".xls"), "/data/list.xls");
  EXPECT_EQ(ChangeFileExt(ui, ".csv", ".xls"), ".xls");
  EXPECT_EQ(ChangeFileExt(ui, "", ".xls"), ".xls");
  EXPECT_EQ(ChangeFileExt(ui, "/data/.csv", ".xls"), "/data/.xls");
  EXPECT_EQ(ChangeFileExt(ui, "/dir.v2/data", ".xls"), "/dir.v2/data.xls");
  EXPECT_EQ(ChangeFileExt(ui, "/日本語/一覧.csv", ".xls"), "/日本語/一覧.xls");
}

TEST(Paths, ChangeFileExtReportsADotBeyondThe16BitRange) {
  test::FakeUi ui;
  // The dot is character 40001, past 32767, the largest signed 16-bit value, so the result is
  // empty and one box is shown.
  std::string longPath(40000, 'a');
  longPath += ".csv";
  EXPECT_EQ(ChangeFileExt(ui, longPath, ".xls"), "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "出力ファイル名セット");
  EXPECT_EQ(ui.boxes[0].text, "エラー (6)\r\nオーバーフローしました。");
  // 32766 characters before the dot: position 32767 still fits.
  std::string fits(32766, 'b');
  // The whole path is 32770 characters long, so it is the dot's position that is limited, not the
  // length.
  EXPECT_EQ(ChangeFileExt(ui, fits + ".csv", ".xls"), fits + ".xls");
}

}  // namespace
}  // namespace gm

namespace gm {
namespace {

// A path without a slash has the folder ".", one directly under the root has "/", and a trailing
// slash leaves the name empty. The stem ends at the last dot, so "x.tar.gz" gives "x.tar" and
// ".csv" gives nothing.
TEST(PathParts, NameFolderStemAndAbsolutePath) {
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
    const char* stem;
  } cases[] = {
      {"/a/b/data.csv", "data.csv", "/a/b", "data"},
      {"data.csv", "data.csv", ".", "data"},
      {"/data.csv", "data.csv", "/", "data"},
      {"/a.d/x.tar.gz", "x.tar.gz", "/a.d", "x.tar"},
      {"/a.d/list", "list", "/a.d", "list"},
      {"/a/.csv", ".csv", "/a", ""},
      {"/a/b/", "", "/a/b", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(stemOf(c.path), c.stem) << c.path;
  }
  EXPECT_EQ(absolutePath(nativePath("/work"), "in.csv"), nativePath("/work/in.csv"));
  EXPECT_EQ(absolutePath(nativePath("/work/"), "sub/in.csv"), nativePath("/work/") + "sub/in.csv");
  EXPECT_EQ(absolutePath(nativePath("/"), "in.csv"), nativePath("/in.csv"));
  EXPECT_EQ(absolutePath(nativePath("/work"), nativePath("/abs/in.csv")), nativePath("/abs/in.csv"));
  // An empty path stays empty rather than becoming the base folder.
  EXPECT_EQ(absolutePath("/work", ""), "");
}

}  // namespace
}  // namespace gm
