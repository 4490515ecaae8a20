// Saving: the file appears whole or not at all. Faults are injected through
// the tests' faulty file system, because CI runs as root, for whom
// permission bits stop nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "base/error.h"
#include "cfb_reader.h"
#include "support/faulty_file_system.h"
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

using test::FileOp;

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
  struct Case {
    FileAccess access;
    unsigned mode;
  } cases[] = {{FileAccess::kUsual, 0666}, {FileAccess::kOwnerOnly, 0600}};
  test::ScopedFileCreationMask noMask(0);
  for (const Case& c : cases) {
    test::TempDir dir;
    std::string path = dir / "out.xls";
    test::FaultyFileSystem files;
    saveWorkbookAtomically(sample(), path, files, c.access);
    ASSERT_EQ(files.written.size(), 1u);
    EXPECT_EQ(files.written[0].access, c.access);
    EXPECT_EQ(test::permissionBitsOf(path), c.mode);
    EXPECT_EQ(test::TempDir::read(path), test::fileOf(sample()));
  }
}

TEST(AtomicSave, FailuresKeepTheTargetAndRemoveTheTemporary) {
  struct Case {
    const char* label;
    FileOp call;
    int error;
    int32_t number;
    const char* says;  // followed by the target and the system's words for `error`
    int fromCall = 1;  // the first call that fails
    size_t writesTake = SIZE_MAX;
  } cases[] = {
      {"no permission to create", FileOp::kCreate, EACCES, err::kPermissionDenied, "書き込みできません。"},
      {"read-only file system", FileOp::kCreate, EROFS, err::kPermissionDenied, "書き込みできません。"},
      {"disk full while writing", FileOp::kWrite, ENOSPC, err::kDiskFull, "ディスクの空き容量が不足しています。", 3},
      // Short writes are taken again, until one fails.
      {"disk full after short writes", FileOp::kWrite, ENOSPC, err::kDiskFull, "ディスクの空き容量が不足しています。",
       5, 1000},
#ifdef EDQUOT  // POSIX only; a full quota is ENOSPC on Windows
      {"quota exceeded at flush", FileOp::kFlush, EDQUOT, err::kDiskFull, "ディスクの空き容量が不足しています。"},
#endif
      {"I/O error at flush", FileOp::kFlush, EIO, err::kPathFileAccess, "パス名が無効です。"},
      {"delayed error at close", FileOp::kClose, ENOSPC, err::kDiskFull, "ディスクの空き容量が不足しています。"},
      {"rename refused", FileOp::kReplace, EACCES, err::kPermissionDenied, "書き込みできません。"},
  };
  // With more than one core the save writes on a thread of its own; pinned to
  // one core, it writes as it goes. Both ways must behave alike.
  for (bool oneCore : {false, true})
    for (const Case& c : cases) {
      test::OneCorePin pin(oneCore);
      test::TempDir dir;
      std::string path = dir.write("book.xls", "the previous workbook");
      test::FaultyFileSystem files;
      files.fail(c.call, c.error).fromCall(c.fromCall);
      files.writesTakeAtMost = c.writesTake;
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
  test::FaultyFileSystem files;
  EXPECT_THROW(saveWorkbookAtomically(wb, dir / "book.xls", files), Error);
  EXPECT_TRUE(files.written.empty());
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
