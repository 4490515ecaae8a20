/*
 * Runs the POSIX file system and process information against real files, links and a pipe in a
 * temporary folder. Two rules run through the cases: exists accepts a visible regular file,
 * directly or through a link, whereas entryExists sees whatever occupies a name. Copying and
 * renaming must refuse an occupied name and leave its content alone.
 */
#include "common/platform.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "common/error.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

TEST(PosixFileSystem, ExistenceRule) {
  test::TempDir dir;
  std::string file = dir.write("data.csv", "x");
  dir.write(".hidden", "x");
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink(file, dir / "link.csv");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.csv");
  ::mkfifo((dir / "pipe").c_str(), 0600);
  FileSystem& fs = posixFileSystem();
  EXPECT_TRUE(fs.exists(file));
  EXPECT_TRUE(fs.exists(dir / "link.csv"));
  // A pipe or a device has a directory entry but is no regular file, and a dangling link leads to
  // nothing, so none of them counts.
  for (std::string absent : {dir / ".hidden", dir / "folder", dir / "dangling.csv", dir / "pipe",
                             dir / "missing", std::string(), std::string("/dev/null")})
    EXPECT_FALSE(fs.exists(absent)) << absent;
  EXPECT_TRUE(fs.entryExists(dir / ".hidden"));
  // The link itself is examined, not its target. A name taken by a dangling link is therefore not
  // free.
  EXPECT_TRUE(fs.entryExists(dir / "dangling.csv"));
  EXPECT_FALSE(fs.entryExists(dir / "missing"));
}

TEST(PosixFileSystem, CopyNeverOverwrites) {
  test::TempDir dir;
  std::string from = dir.write("in.csv", "a,b\r\n");
  FileSystem& fs = posixFileSystem();
  fs.copyToNewFile(from, dir / "copy.txt");
  EXPECT_EQ(test::TempDir::read(dir / "copy.txt"), "a,b\r\n");
  dir.write(".taken.txt", "keep");
  // The link's target does not exist. Opening the link for ordinary creation would follow it and
  // create that file, which the check on "target" below rules out.
  std::filesystem::create_symlink(dir / "target", dir / "link.txt");
  for (std::string to : {dir / ".taken.txt", dir / "link.txt", dir / "copy.txt"}) {
    EXPECT_THROW(fs.copyToNewFile(from, to), Error) << to;
  }
  EXPECT_EQ(test::TempDir::read(dir / ".taken.txt"), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir / "target"));
  try {
    fs.copyToNewFile(from, dir / "no/such/folder.txt");
    ADD_FAILURE();
  } catch (const Error& e) {
    // 76 is the number for a path that is not found; here the destination's folder is missing.
    EXPECT_EQ(e.number(), 76);
  }
  EXPECT_THROW(fs.copyToNewFile(dir / "missing.csv", dir / "x.txt"), Error);
  // A copy that fails for lack of a source must not leave an empty destination behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
}

TEST(PosixFileSystem, RenameNoReplaceAndSameFile) {
  test::TempDir dir;
  FileSystem& fs = posixFileSystem();
  std::string a = dir.write("a.xls", "old"), b = dir.write("b.xls", "other");
  EXPECT_THROW(fs.renameNoReplace(a, b), Error);
  EXPECT_EQ(test::TempDir::read(b), "other");
  fs.renameNoReplace(a, dir / ".a.xls.bak");
  EXPECT_FALSE(fs.entryExists(a));
  // Two spellings of one path must compare as the same file, so comparing the strings is not
  // enough.
  EXPECT_TRUE(fs.sameFile(b, dir.path() + "/./b.xls"));
  EXPECT_FALSE(fs.sameFile(b, dir / ".a.xls.bak"));
  EXPECT_FALSE(fs.sameFile(b, dir / "missing"));
}

TEST(PosixProcessInfo, CommandLineJoinsArgumentsWithBlanks) {
  // Quotes inside an argument are kept and none are added, so the blank in "a b" stays readable as
  // part of one path.
  PosixProcessInfo process({"\"C:/a b.csv\"", "x"});
  EXPECT_EQ(process.commandLine(), "\"C:/a b.csv\" x");
  EXPECT_EQ(PosixProcessInfo({}).commandLine(), "");
  EXPECT_FALSE(process.programFolder().empty());
  // The folder comes without a final slash, so callers have to add one before a file name.
  EXPECT_NE(process.programFolder().back(), '/');
}

}  // namespace
}  // namespace gm
