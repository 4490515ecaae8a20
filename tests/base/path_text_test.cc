// The path text rules for both syntaxes, on every system: Windows' drives,
// shares and two separators are checked on Linux too, and a POSIX name may
// hold a backslash.
#include "base/path_text.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(PathText, TheNameTheFolderAndTheExtensionInEachSyntax) {
  struct Case {
    const PathSyntax& syntax;
    const char* path;
    const char* name;
    // No separator at the end unless the folder is a root: /data.csv gives / and C:\list.csv gives
    // C:\. A bare name gives a dot, and so does C:list.csv on Windows, where the drive shows in
    // neither name nor folder.
    const char* folder;
    const char* stem;
    // Counted from the start of the whole path, not of the name: 9 in /a/b/data.csv. A dot in a
    // folder, as in /data.2014/list, starts no extension; .csv has its dot at 0, so its stem is
    // empty.
    size_t dot;  // npos: no extension
  } cases[] = {
      {kPosixPaths, "/a/b/data.csv", "data.csv", "/a/b", "data", 9},
      {kPosixPaths, "/data.csv", "data.csv", "/", "data", 5},
      {kPosixPaths, "data.csv", "data.csv", ".", "data", 4},
      {kPosixPaths, "/a/b/", "", "/a/b", "", std::string::npos},
      {kPosixPaths, "/data.2014/list", "list", "/data.2014", "list", std::string::npos},
      {kPosixPaths, "/a\\b.csv", "a\\b.csv", "/", "a\\b", 4},
      {kPosixPaths, "C:list.csv", "C:list.csv", ".", "C:list", 6},
      {kPosixPaths, "x.tar.gz", "x.tar.gz", ".", "x.tar", 5},
      {kPosixPaths, ".csv", ".csv", ".", "", 0},
      {kWindowsPaths, "C:\\data\\list.csv", "list.csv", "C:\\data", "list", 12},
      {kWindowsPaths, "C:\\list.csv", "list.csv", "C:\\", "list", 7},
      {kWindowsPaths, "C:list.csv", "list.csv", ".", "list", 6},
      {kWindowsPaths, "\\\\server\\share\\list.csv", "list.csv", "\\\\server\\share", "list", 19},
      {kWindowsPaths, "Z:/tmp\\data.2014/list", "list", "Z:/tmp\\data.2014", "list", std::string::npos},
      {kWindowsPaths, "\\list", "list", "\\", "list", std::string::npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileNameOf(c.syntax, c.path), c.name) << c.path;
    EXPECT_EQ(folderOf(c.syntax, c.path), c.folder) << c.path;
    EXPECT_EQ(stemOf(c.syntax, c.path), c.stem) << c.path;
    EXPECT_EQ(extensionDotOf(c.syntax, c.path), c.dot) << c.path;
  }
}

TEST(PathText, JoiningTheNativeFormAndAbsoluteness) {
  EXPECT_EQ(joinPath(kPosixPaths, "/data", "list.txt"), "/data/list.txt");
  EXPECT_EQ(joinPath(kPosixPaths, "/data/", "list.txt"), "/data/list.txt");
  // To POSIX a backslash is an ordinary character, so this folder does not end in a separator and
  // a slash is added.
  EXPECT_EQ(joinPath(kPosixPaths, "\\data", "list.txt"), "\\data/list.txt");
  EXPECT_EQ(joinPath(kWindowsPaths, "C:/data/", "list.txt"), "C:/data/list.txt");
  EXPECT_EQ(joinPath(kWindowsPaths, "C:\\data", "list.txt"), "C:\\data\\list.txt");
  // An empty folder adds no separator: one would turn the relative name into a path from the root.
  EXPECT_EQ(joinPath(kWindowsPaths, "", "list.txt"), "list.txt");

  EXPECT_EQ(nativePath(kPosixPaths, "/a\\b/c"), "/a\\b/c");
  EXPECT_EQ(nativePath(kWindowsPaths, "//server/share\\a.xls"), "\\\\server\\share\\a.xls");

  struct Case {
    const PathSyntax& syntax;
    const char* path;
    // On Windows this takes a drive letter, a colon and a separator, or two separators with a
    // server name right after them. C:data still depends on the drive's current folder and \data
    // on the current drive; three backslashes leave the server name empty.
    bool absolute;
  } cases[] = {
      {kPosixPaths, "/data", true},
      {kPosixPaths, "data/list.csv", false},
      {kPosixPaths, "\\data", false},
      {kPosixPaths, "C:\\data", false},
      {kPosixPaths, "", false},
      {kWindowsPaths, "C:\\data", true},
      {kWindowsPaths, "c:/data", true},
      {kWindowsPaths, "\\\\server\\share", true},
      {kWindowsPaths, "//server/share", true},
      {kWindowsPaths, "C:data", false},
      {kWindowsPaths, "\\data", false},
      {kWindowsPaths, "\\\\\\x", false},
      {kWindowsPaths, "1:\\data", false},
      {kWindowsPaths, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isAbsolutePath(c.syntax, c.path), c.absolute) << c.path;
}

}  // namespace
}  // namespace gm
