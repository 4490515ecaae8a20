// The system's path rules as the conversion meets them: the workbook's name
// and the working copy's stay in the input's own folder whatever dots the
// folders hold. One table in Windows' form ("\" only); the POSIX build runs
// its cases in their "/" form, and the Windows build also the drive, share
// and mixed-separator ones.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/working_copy.h"
#include "common/paths.h"
#include "platform/path_parts.h"
#include "support/fake_ui.h"

namespace gm {
namespace {

#ifdef _WIN32
// A constant instead of conditional blocks in the tests lets both systems' branches compile
// everywhere, with the choice made at run time.
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// A path of the table in this system's form.
std::string local(std::string path) {
  // "\d\list." becomes "/d/list." on POSIX, while Windows keeps each path as written, mixed
  // separators included. Replacing single bytes does not harm Japanese names in UTF-8, where a
  // backslash byte is never part of a longer character.
  if (!kWindows) std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The trap is a dot in a folder's name when the file has none: "data.2014\list" must give
// "data.2014\list.xls", not "data.xls".
TEST(PathRules, WorkbookAndWorkingCopyStayInTheInputsFolder) {
  struct Case {
    bool windowsOnly;
    // `ext` is the input's extension with its dot, handed to workingCopyCandidate as it stands:
    // empty for "list", and a lone dot for "list.".
    std::string path, ext, workbook, workingCopy;
  } cases[] = {
      {true, "C:\\data\\list.csv", ".csv", "C:\\data\\list.xls", "C:\\data\\list.txt"},
      {true, "C:\\list.csv", ".csv", "C:\\list.xls", "C:\\list.txt"},
      {true, "\\\\server\\share\\data.2014\\list", "", "\\\\server\\share\\data.2014\\list.xls",
       "\\\\server\\share\\data.2014\\list.txt"},
      {true, "Z:\\tmp\\x\\data.2014/sub.v2\\list", "", "Z:\\tmp\\x\\data.2014/sub.v2\\list.xls",
       "Z:\\tmp\\x\\data.2014/sub.v2\\list.txt"},
      {true, "Z:/tmp/data.2014/list", "", "Z:/tmp/data.2014/list.xls", "Z:/tmp/data.2014/list.txt"},
      {false, "\\tmp\\x\\data.2014\\list", "", "\\tmp\\x\\data.2014\\list.xls", "\\tmp\\x\\data.2014\\list.txt"},
      {false, "売上 2024.03\\集計", "", "売上 2024.03\\集計.xls", "売上 2024.03\\集計.txt"},
      {false, "\\共有\\売上 2024.03\\集計 一覧.csv", ".csv", "\\共有\\売上 2024.03\\集計 一覧.xls",
       "\\共有\\売上 2024.03\\集計 一覧.txt"},
      {false, "relative\\list.csv", ".csv", "relative\\list.xls", "relative\\list.txt"},
      {false, "list.csv", ".csv", "list.xls", "list.txt"},
      {false, "\\d\\list.", ".", "\\d\\list.xls", "\\d\\list.txt"},
      {false, "\\a.b\\c.d\\e.f\\list.tsv", ".tsv", "\\a.b\\c.d\\e.f\\list.xls", "\\a.b\\c.d\\e.f\\list.txt"},
      {false, "\\a.csv\\b.csv\\list.csv", ".csv", "\\a.csv\\b.csv\\list.xls", "\\a.csv\\b.csv\\list.txt"},
  };
  test::FakeUi ui;
  for (const Case& c : cases) {
    // Drives and shares have no POSIX counterpart, so turning their backslashes round would test
    // nothing useful.
    if (c.windowsOnly && !kWindows) continue;
    const std::string path = local(c.path);
    EXPECT_EQ(ChangeFileExt(ui, path, ".xls"), local(c.workbook)) << path;
    EXPECT_EQ(workingCopyCandidate(path, c.ext, 0), local(c.workingCopy)) << path;
    EXPECT_EQ(folderOf(ChangeFileExt(ui, path, ".xls")), folderOf(path)) << path;
  }
  // ChangeFileExt is given the ui and could report through it. One check after the loop covers
  // every row that ran.
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(PathRules, JoiningAbsolutenessAndTheNativeForm) {
  EXPECT_EQ(joinPath(local("\\data"), "list.txt"), local("\\data\\list.txt"));
  // A separator is added only where the folder does not already end in one, and an empty folder
  // gets none, so the name stays relative.
  EXPECT_EQ(joinPath(local("\\data\\"), "list.txt"), local("\\data\\list.txt"));
  EXPECT_EQ(joinPath("", "list.txt"), "list.txt");
  EXPECT_EQ(absolutePath(local("\\work"), "in.csv"), local("\\work\\in.csv"));
  EXPECT_TRUE(isAbsolutePath(local(kWindows ? "C:\\data" : "\\data")));
  // This needs no conversion: it is a relative path on Windows and a single relative name on
  // POSIX.
  EXPECT_FALSE(isAbsolutePath("data\\list.csv"));
  EXPECT_FALSE(isAbsolutePath(""));
  if (kWindows) {
    EXPECT_EQ(joinPath("C:/data/", "list.txt"), "C:/data/list.txt");
    // Joining leaves the slash inside the relative part alone; making the separators uniform is
    // left to nativePath.
    EXPECT_EQ(absolutePath("Z:\\tmp\\w", "sub/list.csv"), "Z:\\tmp\\w\\sub/list.csv");
    EXPECT_EQ(nativePath("Z:\\tmp\\w\\sub/list.csv"), "Z:\\tmp\\w\\sub\\list.csv");
    EXPECT_EQ(nativePath("//server/share/a.xls"), "\\\\server\\share\\a.xls");
    EXPECT_TRUE(isAbsolutePath("\\\\server\\share"));
    EXPECT_TRUE(isAbsolutePath("c:/data"));
    // "C:data" depends on the drive's current folder and "\data" on the current drive, so neither
    // fixes a place by itself.
    EXPECT_FALSE(isAbsolutePath("C:data"));
    EXPECT_FALSE(isAbsolutePath("\\data"));
    // The drive's colon ends the folder part even without a separator after it.
    EXPECT_EQ(fileNameOf("C:list.csv"), "list.csv");
    EXPECT_EQ(folderOf("\\\\server\\share\\list.csv"), "\\\\server\\share");
  } else {
    EXPECT_EQ(nativePath("/a\\b/c"), "/a\\b/c") << "a backslash is part of a POSIX name";
    EXPECT_EQ(fileNameOf("/a\\b"), "a\\b");
  }
}

}  // namespace
}  // namespace gm
