// The sink that stores an import's cells keeps only cells on the sheet with
// a text, whether they come one by one or in groups; a group with a bad
// cell still stores its good ones.
#include "engine/import_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book.h"
#include "model/text_hash.h"

namespace gm::engine {
namespace {

TEST(BookImportSink, StoresOnlyCellsOnTheSheetWithAText) {
  using Cell = CellSink::Cell;
  const Cell bad[] = {
      {-1, 0, "above the sheet"}, {0, -1, "left of it"}, {65536, 0, "below it"}, {0, 256, "right of it"}, {1, 1, ""},
  };
  for (const Cell& b : bad) {
    for (bool hashed : {false, true}) {
      const std::string label = std::to_string(b.row) + "," + std::to_string(b.col) + (hashed ? " hashed" : "");
      // The bad cell between two good ones at the sheet's far corners.
      const std::vector<Cell> group = {{0, 255, "last column"}, b, {65535, 0, "last row"}};
      Book book("b.txt", "Sheet1");
      BookImportSink sink(book);
      if (hashed) {
        std::vector<uint32_t> hashes;
        for (const Cell& c : group) hashes.push_back(model::hashText(c.utf8));
        sink.onHashedCells(group.data(), hashes.data(), group.size());
      } else {
        sink.onCells(group.data(), group.size());
      }
      sink.onCell(b.row, b.col, b.utf8);  // and alone
      sink.finish();
      const model::Sheet& sheet = book.sheet();
      ASSERT_EQ(sheet.cellCount(), 2u) << label;
      EXPECT_EQ(book.workbook().strings.at(sheet.cell(0, 255)), "last column") << label;
      EXPECT_EQ(book.workbook().strings.at(sheet.cell(65535, 0)), "last row") << label;
    }
  }
}

}  // namespace
}  // namespace gm::engine
