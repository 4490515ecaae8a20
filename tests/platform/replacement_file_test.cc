// Writing a new file in place: the one write loop, the temporary's name,
// and what stays behind when a step fails. Faults come through the tests'
// faulty file system.
#include "platform/replacement_file.h"
#include "platform/path_parts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <regex>

#include "base/file_error.h"
#include "platform/run_files.h"
#include "platform/termination.h"
#include "platform/write_all.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

TEST(WriteAll, ContinuesShortWritesAndTakesZeroBytesForAFullDisk) {
  test::TempDir dir;
  test::FaultyFileSystem files;
  files.writesTakeAtMost = 3;
  std::string text = "0123456789";
  {
    ReplacementFile file(files, dir / "out.txt", FileAccess::kUsual);
    writeAll(file.file(), text.data(), text.size(), kAtTheEnd);
    writeAll(file.file(), "AB", 2, 4);
    writeAll(file.file(), "!", 1, kAtTheEnd);
    file.commit();
  }
  EXPECT_EQ(test::TempDir::read(dir / "out.txt"), "0123AB6789!");

  files.writesTakeAtMost = 0;
  ReplacementFile file(files, dir / "full.txt", FileAccess::kUsual);
  try {
    writeAll(file.file(), text.data(), text.size(), kAtTheEnd);
    ADD_FAILURE() << "a write that takes nothing must fail";
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.cause(), ENOSPC);
    EXPECT_NE(e.description().find(dir / "full.txt"), std::string::npos) << "names the target, not the temporary";
  }
}

TEST(ReplacementFile, TheTemporaryHasAShortFixedNameThatTellsItsProcess) {
  EXPECT_EQ(temporaryNameBeside(nativePath("/data/list.xls"), 0x1a2b, 7),
            nativePath("/data/.gridmorph-00001a2b-0007.tmp"));
  EXPECT_EQ(temporaryNameBeside(nativePath("/list.xls"), 4194304, 0x12345),
            nativePath("/.gridmorph-00400000-2345.tmp"));
  std::string longName(250, 'n');
  EXPECT_EQ(temporaryNameBeside("/d/" + longName + ".xls", 1, 1).size(), std::string("/d/").size() + 28);
}

// A temporary abandoned in a folder others may write in may have been
// renamed away and another file put at its name, or a link: what stands
// there then is not this run's to remove, and stays as it is.
TEST(ReplacementFile, AnAbandonedTemporaryIsRemovedOnlyWhileItIsTheOneMade) {
  test::TempDir dir;
  std::string theirs = dir.write("theirs.txt", "theirs");
  std::vector<std::string> inItsPlace = {"a file"};
#ifndef _WIN32  // mingw's std::filesystem makes no symbolic links
  inItsPlace.push_back("a link");
#endif
  for (const std::string& what : inItsPlace) {
    std::string temporary;
    {
      ReplacementFile file(nativeFileSystem(), dir / "out.xls", FileAccess::kUsual);
      temporary = file.temporaryPath();
      std::filesystem::rename(temporary, dir / "ours.tmp");
      if (what == "a link")
        std::filesystem::create_symlink(theirs, temporary);
      else
        test::TempDir::writeFile(temporary, "another's");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(temporary) || std::filesystem::exists(temporary)) << what;
    EXPECT_EQ(test::TempDir::read(what == "a link" ? theirs : temporary), what == "a link" ? "theirs" : "another's")
        << what;
    std::filesystem::remove(temporary);
    std::filesystem::remove(dir / "ours.tmp");
  }
  // Left alone, the temporary goes.
  std::string temporary;
  {
    ReplacementFile file(nativeFileSystem(), dir / "out.xls", FileAccess::kUsual);
    temporary = file.temporaryPath();
  }
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

// A target whose name fills what the folder allows is still replaced: the
// temporary's name does not grow with it.
TEST(ReplacementFile, ReplacesAFileWhoseNameIsAsLongAsNamesGo) {
  test::TempDir dir;
  std::string target = dir / (std::string(251, 'n') + ".xls");
  test::TempDir::writeFile(target, "old");
  replaceFileAtomically(nativeFileSystem(), target, "new");
  EXPECT_EQ(test::TempDir::read(target), "new");
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()).size(), 1u);
}

TEST(ReplacementFile, AFailureLeavesTheTargetAsItWasAndNoTemporary) {
  test::TempDir dir;
  std::string target = dir.write("book.xls", "old");
  test::FaultyFileSystem files;
  files.fail(test::FileOp::kReplace, EXDEV);
  try {
    replaceFileAtomically(files, target, "new");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 75);
  }
  {
    ReplacementFile dropped(files, target, FileAccess::kUsual);
    EXPECT_TRUE(std::filesystem::exists(dropped.temporaryPath()));
  }
  EXPECT_EQ(test::TempDir::read(target), "old");
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{"book.xls"});
  try {
    ReplacementFile(files, dir / "no/such/book.xls", FileAccess::kUsual);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), 76);
    EXPECT_NE(e.description().find(dir / "no/such/book.xls"), std::string::npos) << "names the target";
  }
}

#ifndef _WIN32  // a POSIX test can note a request by raising the signal itself
// Long work stops at a request up to the rename; a plain commit (the
// settings written as a request closes the window) is never stopped.
TEST(ReplacementFile, OnlyCommitUnlessStoppedHonoursATerminationRequest) {
  test::TempDir dir;
  std::string target = dir.write("book.xls", "old");
  {
    TerminationWatch watch;
    ::raise(SIGTERM);
    try {
      ReplacementFile file(nativeFileSystem(), target, FileAccess::kUsual);
      writeAll(file.file(), "new", 3, kAtTheEnd);
      file.commitUnlessStopped();
      ADD_FAILURE() << "the request did not stop it";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kUserInterrupt);
    }
    EXPECT_EQ(test::TempDir::read(target), "old");
    EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{"book.xls"});

    replaceFileAtomically(nativeFileSystem(), target, "settings");
    EXPECT_EQ(test::TempDir::read(target), "settings");
  }
  TerminationWatch clean;  // a new watch forgets the request, for the tests after this one
}
#endif

}  // namespace
}  // namespace gm
