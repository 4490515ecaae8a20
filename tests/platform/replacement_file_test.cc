// Writing a new file in place: the one write loop, the temporary's name,
// and what stays behind when a step fails. Faults come through FileOps.
#include "platform/replacement_file.h"
#include "platform/path_parts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <regex>

#include "base/error.h"
#include "platform/run_files.h"
#include "platform/termination.h"
#include "platform/write_all.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

// Writes take at most `limit` bytes each; a chosen call fails.
class ScriptedOps : public FileOps {
 public:
  size_t limit = SIZE_MAX;
  int interruptFirst = 0;  // that many EINTR before the first write
  bool zeroWrite = false;  // a write that takes nothing
  bool failReplace = false;

  int64_t write(FileHandle file, const void* data, size_t size) override {
    if (interruptFirst > 0) {
      --interruptFirst;
      errno = EINTR;
      return -1;
    }
    if (zeroWrite) return 0;
    return FileOps::write(file, data, std::min(size, limit));
  }
  int replace(const std::string& from, const std::string& to) override {
    if (!failReplace) return FileOps::replace(from, to);
    errno = EXDEV;
    return -1;
  }
};

TEST(WriteAll, ContinuesShortAndInterruptedWritesAndTakesZeroBytesForAFullDisk) {
  test::TempDir dir;
  ScriptedOps ops;
  ops.limit = 3;
  ops.interruptFirst = 2;
  std::string text = "0123456789";
  {
    ReplacementFile file(ops, dir / "out.txt", FileAccess::kUsual);
    writeAll(ops, file.handle(), text.data(), text.size(), kAtTheEnd, file.target());
    writeAll(ops, file.handle(), "AB", 2, 4, file.target());
    file.commit();
  }
  EXPECT_EQ(test::TempDir::read(dir / "out.txt"), "0123AB6789");

  ops.zeroWrite = true;
  ReplacementFile file(ops, dir / "full.txt", FileAccess::kUsual);
  try {
    writeAll(ops, file.handle(), text.data(), text.size(), kAtTheEnd, dir / "full.txt");
    ADD_FAILURE() << "a write that takes nothing must fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 61);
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

// A target whose name fills what the folder allows is still replaced: the
// temporary's name does not grow with it.
TEST(ReplacementFile, ReplacesAFileWhoseNameIsAsLongAsNamesGo) {
  test::TempDir dir;
  std::string target = dir / (std::string(251, 'n') + ".xls");
  test::TempDir::writeFile(target, "old");
  replaceFileAtomically(target, "new");
  EXPECT_EQ(test::TempDir::read(target), "new");
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()).size(), 1u);
}

TEST(ReplacementFile, AFailureLeavesTheTargetAsItWasAndNoTemporary) {
  test::TempDir dir;
  std::string target = dir.write("book.xls", "old");
  ScriptedOps ops;
  ops.failReplace = true;
  try {
    replaceFileAtomically(target, "new", ops);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 75);
  }
  {
    ReplacementFile dropped(ops, target, FileAccess::kUsual);
    EXPECT_TRUE(std::filesystem::exists(dropped.temporaryPath()));
  }
  EXPECT_EQ(test::TempDir::read(target), "old");
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{"book.xls"});
  EXPECT_THROW(ReplacementFile(ops, dir / "no/such/book.xls", FileAccess::kUsual), Error);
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
      ReplacementFile file(nativeFileOps(), target, FileAccess::kUsual);
      writeAll(file.ops(), file.handle(), "new", 3, kAtTheEnd, target);
      file.commitUnlessStopped();
      ADD_FAILURE() << "the request did not stop it";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kUserInterrupt);
    }
    EXPECT_EQ(test::TempDir::read(target), "old");
    EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{"book.xls"});

    replaceFileAtomically(target, "settings");
    EXPECT_EQ(test::TempDir::read(target), "settings");
  }
  TerminationWatch clean;  // a new watch forgets the request, for the tests after this one
}
#endif

}  // namespace
}  // namespace gm
