// What does not fit the sheet (an .xls one unless the options say otherwise)
// is left out and counted, and input of any size streams through: generated
// sources stand in for huge files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "engine/import/import_fakes.h"
#include "engine/import/text_import.h"
#include "support/temp_dir.h"

namespace gm::engine::test {
namespace {

// Drives imports past the row, column and cell-length limits and checks both what reaches the sink
// and what the report counts as left out or cut. Generated sources make up their bytes as they are
// read, and CountingSink keeps only the last cell, so the huge inputs are never held by the fakes;
// RecordingSink serves where the kept texts matter. The last test goes through importTextFile with
// real files and also checks the errors for paths that cannot be read.
std::string repeat(std::string_view s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ImportLimits, RowsBeyondTheLastAreCounted) {
  for (bool fixed : {false, true}) {
    // The quoted line break stays inside a field when delimited but ends a record in fixed width.
    // The tail adds two empty records and "last", so 65549 records leave out 13, and 131095 in
    // fixed width leave out 65559.
    GeneratedSource source("", "a,\"b\nc\"\n", 65536 + 10, "\n\nlast", false);
    CountingSink sink;
    TextImportReport report = importText(source, fixed ? fixedOptions({0, 2}) : commaOptions(), sink);
    uint64_t records = (fixed ? 2 * (65536 + 10) : 65536 + 10) + 3;  // quotes are ordinary in fixed width
    EXPECT_EQ(report.rowsImported, 65536) << fixed;
    EXPECT_EQ(report.recordsLeftOut, records - 65536) << fixed;
    EXPECT_EQ(sink.last.row, 65535) << fixed;
  }
}

TEST(ImportLimits, FieldsBeyondTheLastColumnAreCounted) {
  std::string line;
  for (int i = 0; i < 300; ++i) line += (i % 2 ? "," : ",x");  // x in the odd columns 1 to 299
  line += "\n";
  StringSource source(line + line, SIZE_MAX, false);
  RecordingSink sink;
  TextImportReport report = importText(source, commaOptions(), sink);
  // Only fields with text count. Of the 150 x's in a line, 128 lie in columns 1 to 255 and 22 in
  // columns 257 to 299; the empty fields beyond the last column are not reported.
  EXPECT_EQ(sink.cells.size(), 2u * 128);
  EXPECT_EQ(sink.cells.back().col, 255);
  EXPECT_EQ(report.fieldsLeftOut, 2u * 22);

  std::vector<int32_t> starts;
  for (int i = 0; i < 260; ++i) starts.push_back(i);
  StringSource fixedSource(repeat("y", 260), SIZE_MAX, false);
  RecordingSink fixedSink;
  TextImportReport fixedReport = importText(fixedSource, fixedOptions(starts), fixedSink);
  EXPECT_EQ(fixedSink.cells.size(), 256u);
  EXPECT_EQ(fixedReport.fieldsLeftOut, 4u);
}

TEST(ImportLimits, AnXlsxSheetTakesItsRowsAndColumns) {
  TextImportOptions xlsx = commaOptions();
  // The limits come from the options; commaOptions() alone leaves the .xls ones in force, as the
  // second half shows.
  xlsx.sheetRows = 1048576;
  xlsx.sheetColumns = 16384;
  GeneratedSource rows("", "r\n", 1048576 + 3, "", true);
  CountingSink rowSink;
  TextImportReport report = importText(rows, xlsx, rowSink);
  EXPECT_EQ(report.rowsImported, 1048576);
  EXPECT_EQ(report.recordsLeftOut, 3u);
  EXPECT_EQ(rowSink.last.row, 1048575);

  // 16390 fields: all but the last 6 on the wide sheet, 256 on the .xls one.
  std::string line = repeat("x,", 16389) + "x\n";
  for (bool wide : {true, false}) {
    StringSource source(line, SIZE_MAX, false);
    RecordingSink sink;
    TextImportReport r = importText(source, wide ? xlsx : commaOptions(), sink);
    EXPECT_EQ(sink.cells.size(), wide ? 16384u : 256u) << wide;
    EXPECT_EQ(sink.cells.back().col, wide ? 16383 : 255) << wide;
    EXPECT_EQ(r.fieldsLeftOut, wide ? 6u : 16390u - 256u) << wide;
  }
}

TEST(ImportLimits, LongTextIsCutAtTheCellLimitAndCounted) {
  // The limit of 32767 counts UTF-16 units, not bytes or characters: 32765 letters and an emoji of
  // two units just fit, while after 32766 letters the emoji would need unit 32768 and is dropped
  // whole.
  struct Case {
    const char* label;
    std::string field;
    std::string kept;
    bool truncated;
  } cases[] = {
      {"ASCII exactly at the limit", repeat("a", 32767), repeat("a", 32767), false},
      {"ASCII one over", repeat("a", 32768), repeat("a", 32767), true},
      {"surrogate pair that fits", repeat("a", 32765) + "😀", repeat("a", 32765) + "😀", false},
      {"surrogate pair is not split", repeat("a", 32766) + "😀", repeat("a", 32766), true},
      {"CP932 double-byte characters", "\x82\xA0" + repeat("\x93\x8c", 40000), "あ" + repeat("東", 32766), true},
      {"UTF-8 far over", repeat("東", 200000), repeat("東", 32767), true},
  };
  for (const Case& c : cases) {
    for (bool fixed : {false, true}) {
      // Pieces of 4096 bytes spread the long field over several reads. The "next" line shows that
      // the cut-off rest is skipped up to the end of its record and does not spill into another
      // cell.
      StringSource source(c.field + "\nnext", 4096, false);
      RecordingSink sink;
      TextImportReport report = importText(source, fixed ? fixedOptions({0}) : commaOptions(), sink);
      ASSERT_EQ(sink.cells.size(), 2u) << c.label;
      // Compared inside EXPECT_TRUE so that a failure prints a byte count instead of a huge text.
      EXPECT_TRUE(sink.cells[0].text == c.kept) << c.label << " kept " << sink.cells[0].text.size() << " bytes";
      EXPECT_EQ(report.cellsTruncated, c.truncated ? 1u : 0u) << c.label;
      EXPECT_EQ(sink.cells[1].text, "next") << c.label;
    }
  }
}

// A single line of 100 MB: one cell, cut and counted, then the next record.
TEST(ImportLimits, HundredMegabyteLine) {
  // 1,562,500 chunks of 64 bytes make exactly 100 MB. In fixed width the first field takes 10
  // characters and the second the whole rest, so there too only one cell is cut.
  const uint64_t repeats = 100'000'000 / 64;
  const std::string chunk = repeat("0123456789abcdef", 4);
  struct Case {
    const char* label;
    TextImportOptions options;
    std::string head;
  } cases[] = {
      {"delimited", commaOptions(), ""},
      {"unclosed quote", commaOptions(), "\""},
      {"fixed width", fixedOptions({0, 10}), ""},
  };
  for (const Case& c : cases) {
    GeneratedSource source(c.head, chunk, repeats, "\nnext", true);
    CountingSink sink;
    TextImportReport report = importText(source, c.options, sink);
    EXPECT_EQ(report.cellsTruncated, 1u) << c.label;
    EXPECT_EQ(sink.last.row, 1) << c.label;
    EXPECT_EQ(sink.last.text, "next") << c.label;
    EXPECT_EQ(report.rowsImported, 2) << c.label;
  }
}

// A quote that stays open on a source that cannot seek is given up after
// a bounded number of bytes: the rest still arrives, split as usual.
TEST(ImportLimits, UnclosedQuoteOnAStreamKeepsBoundedBytes) {
  // 1,250,000 repeats of 8 lines give 10,000,000 records; the head has no line break and joins the
  // first. Were the quote never given up, the stream would be a single record.
  GeneratedSource source("x,\"", repeat("a,b,c,d\n", 8), 80'000'000 / 64, "", false);
  CountingSink sink;
  TextImportReport report = importText(source, commaOptions(), sink);
  EXPECT_EQ(report.rowsImported, 65536);
  EXPECT_EQ(report.recordsLeftOut, 10'000'000u - 65536u);
  EXPECT_EQ(sink.last.text, "d");
}

TEST(ImportLimits, BinaryInputNeitherCrashesNorStops) {
  std::string bytes;
  uint32_t x = 12345;
  for (int i = 0; i < 1 << 20; ++i) {
    // A fixed seed and wrapping 32-bit arithmetic give the same bytes in each run. The top byte is
    // used because the low bits of such a generator repeat after short periods.
    x = x * 1103515245 + 12345;
    bytes += static_cast<char>(x >> 24);
  }
  for (bool fixed : {false, true}) {
    StringSource source(bytes, 1000, false);
    CountingSink sink;
    TextImportReport report = importText(source, fixed ? fixedOptions({0, 5, 9}) : commaOptions(), sink);
    EXPECT_GT(sink.count, 1000u);
    EXPECT_GT(report.undecodableBytes, 0u);
    EXPECT_LE(report.rowsImported, 65536);
  }
}

TEST(ImportFile, ReadsAFileAndRefusesWhatCannotBeRead) {
  gm::test::TempDir dir;
  std::string path = dir.write("data.csv", "\"a\r\n,b");  // unclosed: read again from the file
  RecordingSink sink;
  TextImportReport report = importTextFile(path, commaOptions(), sink);
  // The unclosed quote becomes ordinary text, so the line break ends the record and the comma
  // leaves column 0 of row 1 empty.
  EXPECT_EQ(sink.render(), "0,0=\"a | 1,1=b");
  EXPECT_EQ(report.rowsImported, 2);

  // The length is given because the text contains zero bytes, at the first of which the string
  // would otherwise end.
  std::string utf16 = dir.write("utf16.csv", std::string("\xFF\xFE\"\0a\0\n\0b\0", 10));
  RecordingSink utf16Sink;
  importTextFile(utf16, commaOptions(), utf16Sink);
  EXPECT_EQ(utf16Sink.render(), "0,0=\"a | 1,0=b");

  const std::pair<std::string, std::string> refused[] = {
      {dir / "missing.csv",
       "'" + dir / "missing.csv" +
           "' が見つかりません。ファイル名およびファイルの保存場所が正しいかどうかを確認してください。"},
      {dir.path(), "'" + dir.path() + "' にアクセスできません。(" + std::strerror(EISDIR) + ")"},
  };
  for (const auto& [bad, description] : refused) {
    try {
      importTextFile(bad, commaOptions(), sink);
      // Reached only if the import raised no error.
      ADD_FAILURE() << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kApplicationDefined);
      EXPECT_EQ(e.description(), description);
    }
  }
}

}  // namespace
}  // namespace gm::engine::test
