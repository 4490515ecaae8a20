// Saving: the file appears whole or not at all. Faults are injected through
// a FileSystemWrapper, because CI runs as root, for whom permission bits
// stop nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/file_error.h"
#include "cfb_reader.h"
#include "platform/file_system_wrapper.h"
#include "support/file_permissions.h"
#include "support/platform/cores.h"
#include "support/platform/file_modes.h"
#include "support/temp_dir.h"
#include "xls/atomic_save.h"
#include "xls_test_util.h"

namespace gm::xls {

using model::CellRange;
using model::Workbook;
namespace {

Workbook sample() {
  Workbook wb;
  test::addSheet(wb, "Sheet1", {{0, 0, "保存"}, {1, 0, "0012"}});
  return wb;
}

// Fails one chosen call with a chosen errno; records what was called.
class FaultyFiles : public FileSystemWrapper {
 public:
  enum class Call { kNone, kOpen, kWrite, kShortThenFail, kFsync, kClose, kRename };
  FaultyFiles() : FileSystemWrapper(nativeFileSystem()) {}
  Call failing = Call::kNone;
  int error = 0;
  int writes = 0, closes = 0, unlinks = 0;  // writes: those at the end

  OutputFile createNew(const std::string& path, FileAccess access) override {
    if (failing == Call::kOpen) fail(path);
    return FileSystemWrapper::createNew(path, access);
  }
  size_t write(OutputFile& file, const void* data, size_t size, int64_t offset) override {
    if (offset != kAtTheEnd) return FileSystemWrapper::write(file, data, size, offset);
    ++writes;
    if (failing == Call::kWrite && writes == 3) fail(file.shownAs());
    if (failing == Call::kShortThenFail) {
      if (writes == 1) return FileSystemWrapper::write(file, data, size / 2 + 1, offset);  // a short write is retried
      if (writes == 5) fail(file.shownAs());
    }
    return FileSystemWrapper::write(file, data, size, offset);
  }
  void flush(OutputFile& file) override {
    if (failing == Call::kFsync) fail(file.shownAs());
    FileSystemWrapper::flush(file);
  }
  void close(OpenFile& file) override {
    ++closes;
    FileSystemWrapper::close(file);
    if (failing == Call::kClose && closes == 1) fail(file.shownAs());
  }
  void replaceFile(const std::string& from, const std::string& to) override {
    if (failing == Call::kRename) fail(to);
    FileSystemWrapper::replaceFile(from, to);
  }
  void removeFile(const std::string& path) override {
    ++unlinks;
    FileSystemWrapper::removeFile(path);
  }

 private:
  [[noreturn]] void fail(const std::string& path) { throw FileError::of(error, path); }
};

TEST(AtomicSave, WritesTheFileAndLeavesNothingElse) {
  test::TempDir dir;
  std::string path = dir / "out.xls";
  test::TempDir::writeFile(path, "old contents");
  saveWorkbookAtomically(sample(), path);
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xls"});
  std::string bytes = test::TempDir::read(path);
  EXPECT_EQ(bytes, test::fileOf(sample()));
  EXPECT_EQ(test::readCompoundFile(bytes).error, "");
  unsigned mask = test::fileCreationMask();
  EXPECT_EQ(test::permissionBitsOf(path) & 0777, 0666 & ~mask) << "a new file's usual permissions";
}

// The permissions are those asked for from the file's creation on (a file
// made readable to all and narrowed afterwards could be opened meanwhile);
// with no umask to narrow them, they show whole.
TEST(AtomicSave, TheFileHasTheAccessAskedForFromItsCreation) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits are POSIX's (win32_open_files_test checks Windows' access list)";
#endif
  class RecordingFiles : public FileSystemWrapper {
   public:
    RecordingFiles() : FileSystemWrapper(nativeFileSystem()) {}
    std::vector<FileAccess> created;
    OutputFile createNew(const std::string& path, FileAccess access) override {
      created.push_back(access);
      return FileSystemWrapper::createNew(path, access);
    }
  };
  struct Case {
    FileAccess access;
    unsigned mode;
  } cases[] = {{FileAccess::kUsual, 0666}, {FileAccess::kOwnerOnly, 0600}};
  test::ScopedFileCreationMask noMask(0);
  for (const Case& c : cases) {
    test::TempDir dir;
    std::string path = dir / "out.xls";
    RecordingFiles files;
    saveWorkbookAtomically(sample(), path, files, c.access);
    EXPECT_EQ(files.created, std::vector<FileAccess>{c.access});
    EXPECT_EQ(test::permissionBitsOf(path), c.mode);
    EXPECT_EQ(test::TempDir::read(path), test::fileOf(sample()));
  }
}

TEST(AtomicSave, FailuresKeepTheTargetAndRemoveTheTemporary) {
  using Call = FaultyFiles::Call;
  struct Case {
    const char* label;
    Call call;
    int error;
    int32_t number;
    const char* says;  // followed by the target and the system's words for `error`
  } cases[] = {
      {"no permission to create", Call::kOpen, EACCES, err::kPermissionDenied, "書き込みできません。"},
      {"read-only file system", Call::kOpen, EROFS, err::kPermissionDenied, "書き込みできません。"},
      {"disk full while writing", Call::kWrite, ENOSPC, err::kDiskFull, "ディスクの空き容量が不足しています。"},
      {"disk full after a short write", Call::kShortThenFail, ENOSPC, err::kDiskFull,
       "ディスクの空き容量が不足しています。"},
#ifdef EDQUOT  // POSIX only; a full quota is ENOSPC on Windows
      {"quota exceeded at flush", Call::kFsync, EDQUOT, err::kDiskFull, "ディスクの空き容量が不足しています。"},
#endif
      {"I/O error at flush", Call::kFsync, EIO, err::kPathFileAccess, "パス名が無効です。"},
      {"delayed error at close", Call::kClose, ENOSPC, err::kDiskFull, "ディスクの空き容量が不足しています。"},
      {"rename refused", Call::kRename, EACCES, err::kPermissionDenied, "書き込みできません。"},
  };
  // With more than one core the save writes on a thread of its own; pinned to
  // one core, it writes as it goes. Both ways must behave alike.
  for (bool oneCore : {false, true})
    for (const Case& c : cases) {
      test::OneCorePin pin(oneCore);
      test::TempDir dir;
      std::string path = dir.write("book.xls", "the previous workbook");
      FaultyFiles files;
      files.failing = c.call;
      files.error = c.error;
      try {
        Workbook wb = sample();
        // Enough cells for several writes.
        for (int r = 0; r < 20000; ++r) wb.sheets[0].setCell(r, 1, wb.strings.intern("v" + std::to_string(r)));
        saveWorkbookAtomically(wb, path, files);
        ADD_FAILURE() << c.label << (oneCore ? " (one core)" : "") << ": no error";
      } catch (const Error& e) {
        EXPECT_EQ(e.number(), c.number) << c.label << (oneCore ? " (one core)" : "");
        EXPECT_EQ(e.description(), c.says + (" (" + path + ": " + std::strerror(c.error) + ")")) << c.label;
      }
      EXPECT_EQ(test::TempDir::read(path), "the previous workbook") << c.label;
      EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{"book.xls"}) << c.label;
    }
}

TEST(AtomicSave, MissingFolderIsPathNotFound) {
  test::TempDir dir;
  try {
    saveWorkbookAtomically(sample(), dir / "no-such-folder/book.xls");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kPathNotFound);
    EXPECT_EQ(e.description(),
              "パスが見つかりません。 (" + dir / "no-such-folder/book.xls" + ": " + std::strerror(ENOENT) + ")");
  }
  EXPECT_TRUE(test::TempDir::entriesOf(dir.path()).empty());
}

TEST(AtomicSave, InvalidModelCreatesNothing) {
  test::TempDir dir;
  Workbook wb = sample();
  wb.sheets[0].name = "bad:name";
  FaultyFiles files;
  EXPECT_THROW(saveWorkbookAtomically(wb, dir / "book.xls", files), Error);
  EXPECT_EQ(files.writes, 0);
  EXPECT_TRUE(test::TempDir::entriesOf(dir.path()).empty());
}

}  // namespace
}  // namespace gm::xls

namespace gm::xls {
namespace {

// The save streams the workbook to the file in chunks while it builds it
// and patches earlier bytes in place; the file must be exactly what the
// in-memory writer produces, for a stream of many chunks.
TEST(AtomicSave, StreamedFileEqualsTheInMemoryWriter) {
  Workbook wb;
  std::vector<test::CellText> cells;
  for (int r = 0; r < 20000; ++r)
    for (int c = 0; c < 6; ++c)
      cells.push_back({r, c, "値" + std::to_string(r * 7 + c) + (c == 3 ? "long text to fill chunks" : "")});
  test::addSheet(wb, "Sheet1", cells);
  wb.sheets[0].frozenTopRow = true;
  wb.sheets[0].autoFilter = CellRange{0, 65535, 0, 25};
  test::addSheet(wb, "Second", {{0, 0, "x"}});

  StringSink memory;
  writeWorkbook(wb, memory);
  ASSERT_GT(memory.bytes.size(), 4u << 20) << "the test needs a stream of several chunks";

  for (bool oneCore : {false, true}) {
    test::OneCorePin pin(oneCore);
    test::TempDir dir;
    saveWorkbookAtomically(wb, dir / "out.xls");
    std::string saved = test::TempDir::read(dir / "out.xls");
    ASSERT_EQ(saved.size(), memory.bytes.size()) << oneCore;
    EXPECT_TRUE(saved == memory.bytes) << oneCore;
    EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xls"});
  }
}

}  // namespace
}  // namespace gm::xls
