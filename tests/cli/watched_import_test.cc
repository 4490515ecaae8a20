// The engine's import as the converter runs it: the same cells reach the
// sink, and the watch hears how far it got and whether data was left out.
#include "cli/watched_import.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace gm::cli {
namespace {

// Start and end are kept as events, in order. Of the readings only the last values and their
// number are kept, so that a test need not know how often the import reports.
struct RecordingWatch : ImportWatch {
  void started(uint64_t totalBytes) override { events.push_back("started " + std::to_string(totalBytes)); }
  void reading(uint64_t bytesRead, int32_t rows) override {
    lastBytes = bytesRead;
    lastRows = rows;
    ++reads;
  }
  void finished(bool dataLeftOut) override { events.push_back(dataLeftOut ? "left out" : "complete"); }
  std::vector<std::string> events;
  uint64_t lastBytes = 0;
  int32_t lastRows = 0;
  int reads = 0;
};

struct CellList : engine::CellSink {
  void onCell(int32_t row, int32_t col, std::string_view utf8) override {
    // The text is copied into a string of its own, so the list does not depend on how long the
    // view stays valid.
    cells.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + std::string(utf8));
  }
  std::vector<std::string> cells;
};

engine::TextImportOptions commaSeparated() {
  engine::TextImportOptions options;
  options.comma = true;
  return options;
}

// The direct import is the reference for the cells. The input has four line breaks but three rows,
// since the one inside the quotes belongs to its field. It is 5 + 10 + 5 = 20 bytes long, so the
// watch hears "started 20" and the last reading must be 20.
TEST(WatchedImport, PassesTheCellsOnAndTellsTheWatch) {
  test::TempDir dir;
  const std::string csv = "a,b\r\n\"x\r\ny\",2\r\n,,c\r\n";
  std::string path = dir.write("in.csv", csv);
  RecordingWatch watch;
  CellList watched, direct;
  engine::TextImportReport report = watchedImport(watch)(path, commaSeparated(), watched);
  engine::importTextFile(path, commaSeparated(), direct);
  EXPECT_EQ(watched.cells, direct.cells);
  EXPECT_EQ(report.rowsImported, 3);
  EXPECT_EQ(watch.events, (std::vector<std::string>{"started " + std::to_string(csv.size()), "complete"}));
  EXPECT_EQ(watch.lastBytes, csv.size());
  EXPECT_GT(watch.reads, 0);
}

TEST(WatchedImport, SaysWhenDataWasLeftOut) {
  test::TempDir dir;
  std::string wide = "0";
  for (int c = 1; c < 300; ++c) wide += "," + std::to_string(c);
  std::string longText(40000, 'x');
  std::string tall;
  // The <= makes 65537 rows, one more than fits.
  for (int r = 0; r <= 65536; ++r) tall += "a\r\n";
  struct Case {
    const char* what;
    std::string csv;
    bool leftOut;
  } cases[] = {
      {"rows past 65536", tall, true},
      {"columns past 256", wide + "\r\n", true},
      {"characters past 32767", longText + "\r\n", true},
      {"bytes that are no characters", "a,\x82\xA0\xFF\r\n", false},
  };
  // 300 columns and 40000 characters pass their limits as well. The bytes that are no characters
  // lose no cell, so that import ends as complete.
  for (const Case& c : cases) {
    RecordingWatch watch;
    CellList cells;
    watchedImport(watch)(dir.write("in.csv", c.csv), commaSeparated(), cells);
    // Stops here if an event is missing, since events[1] is read next.
    ASSERT_EQ(watch.events.size(), 2u) << c.what;
    EXPECT_EQ(watch.events[1], c.leftOut ? "left out" : "complete") << c.what;
  }
}

}  // namespace
}  // namespace gm::cli
