// The file system on Windows: the existence rule by attributes, links,
// names compared as Windows compares them, and files in use by others.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.h"
#include "platform/file_system.h"
#include "platform/utf8_path.h"
#include "platform/win32/wide_text.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

void setAttributes(const std::string& path, DWORD attributes) {
  ASSERT_TRUE(::SetFileAttributesW(win32::widen(path).c_str(), attributes)) << path;
}

// Windows hides a file by its hidden or system attribute; a leading "."
// hides nothing. Folders and devices are never files.
TEST(Win32FileSystem, ExistenceRuleByAttributes) {
  test::TempDir dir;
  std::string hidden = dir.write("hidden.csv", "x"), system = dir.write("system.csv", "x");
  std::string readOnly = dir.write("read-only.csv", "x");
  setAttributes(hidden, FILE_ATTRIBUTE_HIDDEN);
  setAttributes(system, FILE_ATTRIBUTE_SYSTEM);
  setAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
  std::filesystem::create_directory(utf8Path(dir / "folder.csv"));
  FileSystem& fs = nativeFileSystem();
  for (std::string present : {dir.write("data.csv", "x"), dir.write(".dotted.csv", "x"), readOnly,
                              dir.write("データ 一覧.csv", "x"), dir.path() + "\\DATA.CSV"})
    EXPECT_TRUE(fs.exists(present)) << present;
  for (std::string absent : {hidden, system, dir / "folder.csv", dir / "missing.csv", std::string(), dir.path() + "/",
                             std::string("NUL"), dir / "nul", std::string("CON")})
    EXPECT_FALSE(fs.exists(absent)) << absent;
  for (std::string entry : {hidden, system, dir / "folder.csv"}) EXPECT_TRUE(fs.entryExists(entry)) << entry;
  EXPECT_FALSE(fs.entryExists(dir / "missing.csv"));
  setAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);  // so that the folder can be removed
}

TEST(Win32FileSystem, SymbolicLinksAreFollowed) {
  test::TempDir dir;
  std::string target = dir.write("target.csv", "x");
  auto link = [&](const std::string& name, const std::string& to) {
    return ::CreateSymbolicLinkW(win32::widen(dir / name).c_str(), win32::widen(to).c_str(),
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  };
  // Wine's CreateSymbolicLinkW answers success and makes nothing.
  if (!link("link.csv", target) || !nativeFileSystem().entryExists(dir / "link.csv"))
    GTEST_SKIP() << "this system makes no symbolic links";
  ASSERT_TRUE(link("dangling.csv", dir / "nowhere.csv"));
  FileSystem& fs = nativeFileSystem();
  EXPECT_TRUE(fs.exists(dir / "link.csv"));
  EXPECT_FALSE(fs.exists(dir / "dangling.csv"));
  EXPECT_TRUE(fs.entryExists(dir / "dangling.csv"));
  EXPECT_TRUE(fs.sameFile(fs.followLinks(dir / "link.csv"), target));
  EXPECT_EQ(fs.readFileIfPresent(dir / "dangling.csv"), std::nullopt);
}

// Windows compares names without regard to letter case and takes "\" and
// "/" alike, for names that exist and for names about to be made.
TEST(Win32FileSystem, SameFileAsWindowsComparesNames) {
  test::TempDir dir;
  std::string book = dir.write("Book.xls", "x");
  FileSystem& fs = nativeFileSystem();
  EXPECT_TRUE(fs.sameFile(book, dir.path() + "\\book.XLS"));
  EXPECT_TRUE(fs.sameFile(dir / "New.xls", dir.path() + "\\.\\NEW.xls"));
  EXPECT_TRUE(fs.sameFile(dir / "データ.xls", dir.path() + "\\データ.xls"));
  EXPECT_FALSE(fs.sameFile(dir / "a.xls", dir / "b.xls"));
  EXPECT_FALSE(fs.sameFile(book, dir / "New.xls"));
}

// Another program holding a file open without sharing it (as Excel holds a
// workbook) refuses the copy with "no permission", not a broken copy.
TEST(Win32FileSystem, AFileInUseIsNotCopied) {
  test::TempDir dir;
  std::string from = dir.write("in use.csv", "a,b\r\n");
  HANDLE held =
      ::CreateFileW(win32::widen(from).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    nativeFileSystem().copyToNewFile(from, dir / "copy.csv");
    ADD_FAILURE() << "copied";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kPermissionDenied) << e.description();
  }
  ::CloseHandle(held);
  EXPECT_FALSE(nativeFileSystem().entryExists(dir / "copy.csv"));
  nativeFileSystem().copyToNewFile(from, dir / "copy.csv");
  EXPECT_EQ(test::TempDir::read(dir / "copy.csv"), "a,b\r\n");  // every byte, line ends as they were
}

TEST(Win32FileSystem, FoldersTheProgramUses) {
  test::TempDir dir;
  FileSystem& fs = nativeFileSystem();
  EXPECT_TRUE(fs.folderWritable(dir.path()));
  EXPECT_FALSE(fs.folderWritable(dir.write("file.txt", "x")));
  EXPECT_FALSE(fs.folderWritable(dir / "missing"));
  std::string temporary = fs.temporaryFolder();
  EXPECT_TRUE(fs.entryExists(temporary)) << temporary;
  EXPECT_NE(temporary.back(), '\\');
  std::string cache = fs.userCacheFolder();
  EXPECT_TRUE(cache.ends_with("\\gridmorph")) << cache;
  EXPECT_TRUE(fs.folderWritable(cache)) << cache;
  std::string made = fs.createPrivateFolder();
  EXPECT_TRUE(fs.sameFile(made.substr(0, made.find_last_of("/\\")), temporary)) << made;
  fs.removeEmptyFolder(made);
  EXPECT_FALSE(fs.entryExists(made));
}

}  // namespace
}  // namespace gm
