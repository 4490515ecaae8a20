// A stopped run's record, and what a later run removes of what it names:
// only what is provably still as the stopped run made it.
#include "platform/run_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/process.h"
#include "support/platform/process.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

namespace fsys = std::filesystem;

constexpr unsigned kEndedProcess = 0x7ffffff0;  // beyond any id the kernel hands out
const std::string kMachine = "0000abcd";

class RunRecordTest : public ::testing::Test {
 protected:
  RunRecordTest() { fsys::create_directory(dir / "runs"); }

  test::TempDir dir;  // first: the records live in it
  // The record of a run that ended without cleaning up.
  RunRecord stopped{dir / "runs", kMachine, kEndedProcess};
  // The run that comes after it.
  RunRecord next{dir / "runs", kMachine, currentProcessId()};

  std::vector<std::string> cleanUp(const std::vector<std::string>& keep = {}) {
    std::vector<std::string> removed = next.removeLeftoversOfStoppedRuns(keep);
    std::sort(removed.begin(), removed.end());
    return removed;
  }
  bool onDisk(const std::string& name) {
    std::error_code ec;
    return fsys::exists(fsys::symlink_status(dir / name, ec));
  }
  // The paths as the record names them, in the system's own form.
  static std::vector<std::string> noted(std::vector<std::string> paths) {
    for (std::string& path : paths) path = notedPathOf(path);
    return paths;
  }
  std::vector<std::string> records() { return test::TempDir::entriesOf(dir / "runs"); }
};

TEST_F(RunRecordTest, WhatIsStillAsTheStoppedRunMadeItGoesAndNothingElse) {
  const std::string copy = dir.write("list.txt", "001,東京\r\n");
  const std::string rewritten = dir.write("other.txt", "a copy");
  const std::string temporary = dir.write(".gridmorph-7ffffff0-0001.tmp", "");
  fsys::create_directory(dir / "private");
  const std::string folder = dir / "private";
  stopped.noteMade(copy, MadeKind::kCopy);
  stopped.noteMade(rewritten, MadeKind::kCopy);
  stopped.noteMade(temporary, MadeKind::kTemporary);
  stopped.noteMade(folder, MadeKind::kFolder);
  ASSERT_EQ(records().size(), 1u);

  // After the stop: the temporary grew (it was being written), the user
  // wrote over one copy, and the private folder holds the stopped run's files.
  dir.write(".gridmorph-7ffffff0-0001.tmp", "half a workbook");
  dir.write("other.txt", "the user's own words");
  dir.write("private/-", "standard input");
  dir.write("private/-.xls", "a workbook");

  EXPECT_EQ(cleanUp(), noted({temporary, copy, folder + "/-", folder + "/-.xls"}));
  EXPECT_FALSE(onDisk("list.txt"));
  EXPECT_FALSE(onDisk(".gridmorph-7ffffff0-0001.tmp"));
  EXPECT_FALSE(onDisk("private"));
  EXPECT_EQ(test::TempDir::read(rewritten), "the user's own words");
  EXPECT_TRUE(records().empty()) << "the record goes with the clean-up";
  EXPECT_TRUE(cleanUp().empty()) << "said once";
}

// A run killed after the copy was noted; the user then deleted it and wrote
// a file of their own under the same name: a new file, never removed.
TEST_F(RunRecordTest, AFileTheUserWroteUnderAStoppedRunsNameStays) {
  const std::string copy = dir.write("big.txt", "the working copy");
  stopped.noteMade(copy, MadeKind::kCopy);
  fsys::remove(copy);
  dir.write("big.txt", "the working copy");  // same size, same contents, another file
  dir.write("renamed.txt", "x");
  stopped.noteMade(dir / "renamed.txt", MadeKind::kCopy);
  fsys::rename(dir / "renamed.txt", dir / "moved.txt");
  dir.write("renamed.txt", "x");

  EXPECT_TRUE(cleanUp().empty());
  EXPECT_EQ(test::TempDir::read(dir / "big.txt"), "the working copy");
  EXPECT_TRUE(onDisk("moved.txt"));
  EXPECT_TRUE(onDisk("renamed.txt"));
}

TEST_F(RunRecordTest, TheNewRunsInputAndOutputStayWhateverARecordSays) {
  const std::string copy = dir.write("list.txt", "001\r\n");
  const std::string out = dir.write("list.xls", "a workbook");
  stopped.noteMade(copy, MadeKind::kCopy);
  stopped.noteMade(out, MadeKind::kCopy);
  // The user converts the stopped run's copy itself, to the same workbook.
  EXPECT_TRUE(cleanUp({copy, out}).empty());
  EXPECT_TRUE(onDisk("list.txt"));
  EXPECT_TRUE(onDisk("list.xls"));
}

TEST_F(RunRecordTest, RecordsOfRunningProcessesOtherMachinesAndThisRunAreLeftAlone) {
  const std::string copy = dir.write("list.txt", "001\r\n");
  RunRecord running{dir / "runs", kMachine, test::aRunningProcessId()};
  RunRecord elsewhere{dir / "runs", "0000beef", kEndedProcess};  // the same home on another machine
  running.noteMade(copy, MadeKind::kCopy);
  elsewhere.noteMade(copy, MadeKind::kCopy);
  next.noteMade(copy, MadeKind::kCopy);
  EXPECT_TRUE(cleanUp().empty());
  EXPECT_TRUE(onDisk("list.txt"));
  // (On Windows the running process the tests know of is the test itself,
  // whose record is the next run's.)
  const size_t records = test::aRunningProcessId() == currentProcessId() ? 2 : 3;
  EXPECT_EQ(this->records().size(), records);
  next.forget(copy);
  EXPECT_EQ(this->records().size(), records - 1) << "a record goes with its last entry";
}

// Records are believed only as written by the program: lines of any other
// shape, names with "." or ".." steps, relative names, a temporary that is
// not named as one, and names of anything but plain files are passed over.
TEST_F(RunRecordTest, ARecordIsBelievedOnlyForWhatTheProgramWouldHaveNoted) {
  const std::string copy = dir.write("list.txt", "001\r\n");
  fsys::create_directory(dir / "sub");
  stopped.noteMade(copy, MadeKind::kCopy);
  std::string record = dir / ("runs/" + records().front());
  std::string line = test::TempDir::read(record);
  line.pop_back();  // its line break
  const std::string entry = line.substr(0, line.size() - copy.size());
  const std::string forged[] = {
      entry + dir / "sub/../list.txt",
      entry + dir / "./list.txt",
      entry + "list.txt",
      "t" + entry.substr(1) + copy,  // a temporary by another name
      "x" + entry.substr(1) + copy,
      entry.substr(0, entry.find(' ', 2)) + " " + copy,
  };
  std::string text;
  for (const std::string& f : forged) text += f + "\n";
  dir.write("runs/" + records().front(), text);
  EXPECT_TRUE(cleanUp().empty());
  EXPECT_TRUE(onDisk("list.txt"));
  EXPECT_TRUE(records().empty()) << "the stopped run's record itself goes";
}

#ifndef _WIN32
// A link at a noted name is never followed: neither the link nor what it
// points to goes; nor does a folder reached through a link.
TEST_F(RunRecordTest, LinksAtNotedNamesAreNeverFollowed) {
  fsys::create_directory(dir / "documents");
  const std::string secret = dir.write("documents/secret.txt", "keep me");
  const std::string copy = dir.write("list.txt", "001\r\n");
  fsys::create_directory(dir / "private");
  stopped.noteMade(copy, MadeKind::kCopy);
  stopped.noteMade(dir / "private", MadeKind::kFolder);
  fsys::remove(copy);
  fsys::create_symlink(secret, copy);
  fsys::remove(dir / "private");
  fsys::create_directory_symlink(dir / "documents", dir / "private");

  EXPECT_TRUE(cleanUp().empty());
  EXPECT_EQ(test::TempDir::read(secret), "keep me");
  EXPECT_TRUE(fsys::is_symlink(copy));
  EXPECT_TRUE(fsys::is_symlink(dir / "private"));
}

// Inside a private folder the stopped run made, a link is removed as a link.
TEST_F(RunRecordTest, ALinkInAPrivateFolderIsRemovedNotFollowed) {
  const std::string secret = dir.write("secret.txt", "keep me");
  fsys::create_directory(dir / "private");
  stopped.noteMade(dir / "private", MadeKind::kFolder);
  fsys::create_symlink(secret, dir / "private/link");
  EXPECT_EQ(cleanUp(), noted({dir / "private/link"}));
  EXPECT_EQ(test::TempDir::read(secret), "keep me");
}

// A record that others could have written is nobody's record; nor is a
// record folder that others may write in.
TEST_F(RunRecordTest, RecordsAndRecordFoldersOthersMayWriteAreNotBelieved) {
  const std::string copy = dir.write("list.txt", "001\r\n");
  stopped.noteMade(copy, MadeKind::kCopy);
  const std::string record = dir / ("runs/" + records().front());
  fsys::permissions(record, fsys::perms::group_write, fsys::perm_options::add);
  EXPECT_TRUE(cleanUp().empty());
  EXPECT_TRUE(onDisk("list.txt"));

  fsys::create_directory(dir / "shared");
  fsys::permissions(dir / "shared", fsys::perms::all);
  EXPECT_FALSE(ownPrivateFolder(dir / "shared"));
  EXPECT_TRUE(ownPrivateFolder(dir / "mine"));
  EXPECT_EQ(fsys::status(dir / "mine").permissions() & fsys::perms::all, fsys::perms::owner_all);
  fsys::create_directory_symlink(dir / "mine", dir / "linked");
  EXPECT_FALSE(ownPrivateFolder(dir / "linked"));
}
#endif

}  // namespace
}  // namespace gm
