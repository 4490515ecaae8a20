// How the .xlsx file is made: the same bytes for the same model and time
// however many cores compress it, sheets cut into many blocks that read
// back whole, ZIP64 fields only where asked for, the sheet names' quoting
// in the autofilter's name, and a save stopped or failing between two
// blocks that leaves the old workbook and nothing else.
#include "xlsx/xlsx_package.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "base/error.h"
#include "environment_set_to.h"
#include "model/sheet_builder.h"
#include "platform/termination.h"
#include "support/faulty_file_system.h"
#include "support/platform/cores.h"
#include "support/temp_dir.h"
#include "tall_book.h"
#include "xlsx/workbook_parts.h"
#include "xlsx/xlsx_writer.h"
#include "zip_reader.h"

namespace gm::xlsx {
namespace {

using test::TempDir;

constexpr UnixSeconds kCreated = 1798201800;
using test::packageOf;
using test::tallBook;

TEST(XlsxPackage, TheSameModelAndTimeGiveTheSameBytesOnAnyNumberOfCores) {
  const model::Workbook wb = tallBook();
  PackageOptions options;
  options.created = kCreated;
  options.blockBytes = 64 << 10;
  const std::string alone = packageOf(wb, options);
  const test::ZipFile zip = test::readZip(alone);
  ASSERT_EQ(zip.error, "");
  for (unsigned workers : {1u, 3u}) {
    options.workers = workers;
    EXPECT_TRUE(packageOf(wb, options) == alone) << workers << " workers";
  }
  // Other blocks, other bytes: the same parts.
  options.blockBytes = 1;  // a block for each cell
  const test::ZipFile small = test::readZip(packageOf(wb, options));
  ASSERT_EQ(small.error, "");
  EXPECT_TRUE(small.members == zip.members);
  EXPECT_GT(zip.members.at("xl/worksheets/sheet1.xml").size(), 1000000u);

  // And so does a save, on one core (where the saving thread compresses)
  // or on all.
  TempDir dir;
  std::vector<std::string> saved;
  for (bool oneCore : {true, false}) {
    test::OneCorePin pin(oneCore);
    saveXlsxAtomically(wb, dir / "out.xlsx", nativeFileSystem(), FileAccess::kUsual, kCreated);
    saved.push_back(TempDir::read(dir / "out.xlsx"));
    std::remove((dir / "out.xlsx").c_str());
  }
  EXPECT_TRUE(saved[0] == saved[1]);
  EXPECT_TRUE(test::readZip(saved[0]).members == zip.members);
}

// A sheet that may pass 4 GB gets ZIP64 fields; asked for on a small one,
// they are there and every part reads back the same.
TEST(XlsxPackage, Zip64FieldsWhereAskedForAndTheSamePartsInThem) {
  const model::Workbook wb = tallBook();
  PackageOptions options;
  options.created = kCreated;
  options.workers = 2;
  const test::ZipFile plain = test::readZip(packageOf(wb, options));
  options.zip64 = true;
  const test::ZipFile zip64 = test::readZip(packageOf(wb, options));
  ASSERT_EQ(plain.error, "");
  ASSERT_EQ(zip64.error, "");
  EXPECT_TRUE(zip64.members == plain.members);
  for (const test::ZipMember& m : zip64.entries) {
    const bool sheet = m.name.rfind("xl/worksheets/", 0) == 0;
    EXPECT_EQ(m.localZip64, sheet) << m.name;
    EXPECT_EQ(m.versionNeeded, sheet ? 45 : 20) << m.name;
  }
  for (const test::ZipMember& m : plain.entries) EXPECT_EQ(m.versionNeeded, 20) << m.name;
}

TEST(XlsxPackage, SheetNamesAreQuotedWhereAFormulaWouldMisreadThem) {
  struct Case {
    const char* name;
    const char* quoted;
  } cases[] = {
      {"Sheet1", "Sheet1"}, {"data_2024.v1", "data_2024.v1"},
      {"売上", "'売上'"},   {"Sheet (2)", "'Sheet (2)'"},
      {"it's", "'it''s'"},  {"a&b", "'a&b'"},
      {"2024", "'2024'"},   {".x", "'.x'"},
      {"A1", "'A1'"},       {"xfd1048576", "'xfd1048576'"},
      {"ABCD1", "ABCD1"},   {"R", "'R'"},
      {"c", "'c'"},         {"R1C1", "'R1C1'"},
      {"RC", "'RC'"},       {"C3PO", "'C3PO'"},
      {"Rate", "Rate"},     {"Cost", "Cost"},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedSheetName(c.name), c.quoted) << c.name;

  // The autofilters' names, in the order Excel sorts them.
  model::Workbook wb;
  for (const char* name : {"b", "売上", "A"}) {
    model::Sheet& s = test::addSheet(wb, name, {{0, 0, "x"}}, model::kXlsxSheet);
    s.autoFilter = model::CellRange{0, 4, 0, 2};
  }
  wb.sheets[1].autoFilter = model::CellRange{2, 2, 3, 3};
  std::string workbook;
  for (const Part& p : workbookParts(wb, kCreated))
    if (p.name == "xl/workbook.xml") workbook = p.xml;
  EXPECT_NE(workbook.find("<definedNames>"
                          "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"1\" hidden=\"1\">'売上'!$D$3"
                          "</definedName>"
                          "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"2\" hidden=\"1\">A!$A$1:$C$5"
                          "</definedName>"
                          "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">b!$A$1:$C$5"
                          "</definedName></definedNames>"),
            std::string::npos)
      << workbook;
}

TEST(XlsxPackage, AFullTemporaryFolderOrARequestBetweenTwoBlocksLeavesTheOldWorkbook) {
  // Some 40 blocks of XML, 560 KB in the zip.
  const model::Workbook wb = tallBook(20000);
  struct Case {
    const char* label;
    bool stop;
    int32_t number;
  } cases[] = {{"the temporary folder is full", false, err::kDiskFull},
#ifndef _WIN32
               {"a termination request", true, err::kUserInterrupt}
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir, tmp;
    test::EnvironmentSetTo tmpdir(test::EnvironmentSetTo::kTemporaryFolder, tmp.path().c_str());
    dir.write("out.xlsx", "the old workbook");
    // The writes of the zip on its way, in the temporary folder, past the
    // small parts (4 KB), in the first sheet's blocks.
    test::FaultyFileSystem ops;
    if (c.stop)
      ops.before(test::FileOp::kWrite, [] { std::raise(SIGTERM); }).in(tmp.path()).onceWritten(100000);
    else
      ops.fail(test::FileOp::kWrite, ENOSPC).in(tmp.path()).onceWritten(100000);
    Error e(0, "");
    {
      TerminationWatch watch;
      try {
        saveXlsxAtomically(wb, dir / "out.xlsx", ops);
      } catch (const Error& error) {
        e = error;
      }
    }
    { TerminationWatch clean; }  // the request stays noted after a watch ends
    EXPECT_EQ(e.number(), c.number) << e.description();
    if (!c.stop) {
      EXPECT_NE(e.description().find(dir / "out.xlsx"), std::string::npos) << e.description();
    }
    const auto zip = ops.writtenIn(tmp.path());
    ASSERT_EQ(zip.size(), 1u);
    EXPECT_GE(zip[0].appended, 100000u);
    // Stopped before the end: after the request only the blocks already on
    // their way (at most workers + 2, some 14 KB each here, and minizip's
    // buffer) may still be written, well short of the whole 560 KB.
    EXPECT_LT(zip[0].appended, 450000u) << "the save went on";
    EXPECT_EQ(TempDir::read(dir / "out.xlsx"), "the old workbook");
    EXPECT_EQ(TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xlsx"});
    EXPECT_TRUE(TempDir::entriesOf(tmp.path()).empty());
  }
}

}  // namespace
}  // namespace gm::xlsx
