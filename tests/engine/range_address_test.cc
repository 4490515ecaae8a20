/*
 * Checks the conversion between address text and zero-based, inclusive cell bounds in both
 * directions, on a sheet of 65536 rows by 256 columns.
 */
#include "engine/range_address.h"

#include <gtest/gtest.h>

namespace gm::engine {
namespace {

TEST(RangeAddress, ParsesExcelForms) {
  struct Case {
    const char* address;
    // The bounds run first row, last row, first column, last column, each one below its number or
    // letter position: $B$7 is row 6, column 1.
    CellRange expected;
  } cases[] = {
      {"A1", {0, 0, 0, 0}},
      {"$B$7", {6, 6, 1, 1}},
      {"iv65536", {65535, 65535, 255, 255}},
      {"A1:Z65536", {0, 65535, 0, 25}},
      {"C3:A1", {0, 2, 0, 2}},
      {"A:A", {0, 65535, 0, 0}},
      {"B:D", {0, 65535, 1, 3}},
      {"$A:$A", {0, 65535, 0, 0}},
      {"1:1", {0, 0, 0, 255}},
      {"65536:65536", {65535, 65535, 0, 255}},
      {"$1:$3", {0, 2, 0, 255}},
  };
  for (const Case& c : cases) {
    std::optional<CellRange> r = parseRangeAddress(c.address);
    // Ends the test on a refusal, since the checks below dereference r.
    ASSERT_TRUE(r) << c.address;
    EXPECT_EQ(r->firstRow, c.expected.firstRow) << c.address;
    EXPECT_EQ(r->lastRow, c.expected.lastRow) << c.address;
    EXPECT_EQ(r->firstCol, c.expected.firstCol) << c.address;
    EXPECT_EQ(r->lastCol, c.expected.lastCol) << c.address;
  }
}

TEST(RangeAddress, RefusesWhatIsNotOnTheSheet) {
  // IV is column 9 × 26 + 22 = 256, index 255 and the last one, so IW1 lies just off the sheet, as
  // A65537 does.
  for (const char* bad : {"",    "A",   "1",   "A0",       "A01",   "IW1", "A65537", "AAAA1", "A1:B",      "A:1",
                          "1:A", "A1:", ":A1", "A1:B2:C3", "A1,B2", "$",   "A$",     "A1 ",   "Sheet1!A1", "R1C1"})
    EXPECT_FALSE(parseRangeAddress(bad)) << bad;
}

TEST(RangeAddress, FormatsAsExcelWithoutDollars) {
  EXPECT_EQ(formatRangeAddress({0, 0, 0, 0}), "A1");
  EXPECT_EQ(formatRangeAddress({0, 65535, 0, 25}), "A1:Z65536");
  EXPECT_EQ(formatRangeAddress({9, 9, 255, 255}), "IV10");
  EXPECT_EQ(formatRangeAddress({0, 0, 26, 27}), "AA1:AB1");
}

}  // namespace
}  // namespace gm::engine
