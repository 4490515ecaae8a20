/*
 * Checks the two directions between an address as Excel writes it and a range of row and column
 * numbers counted from 0. Parsing takes the sheet's size as well, because whole columns and rows
 * run to its edges and a cell beyond them is refused. Formatting needs only the range.
 */
#include "engine/range_address.h"

#include <gtest/gtest.h>

namespace gm::engine {
namespace {

constexpr model::SheetSize kXls = model::kXlsSheet, kXlsx = model::kXlsxSheet;

TEST(RangeAddress, ParsesExcelForms) {
  struct Case {
    const char* address;
    model::SheetSize sheet;
    // In the order first row, last row, first column, last column, both ends included. $B$7 is
    // therefore {6, 6, 1, 1}, and C3:A1 comes out with its corners sorted.
    CellRange expected;
  } cases[] = {
      {"A1", kXls, {0, 0, 0, 0}},
      {"$B$7", kXls, {6, 6, 1, 1}},
      {"iv65536", kXls, {65535, 65535, 255, 255}},
      {"A1:Z65536", kXls, {0, 65535, 0, 25}},
      {"C3:A1", kXls, {0, 2, 0, 2}},
      {"A:A", kXls, {0, 65535, 0, 0}},
      {"B:D", kXls, {0, 65535, 1, 3}},
      {"$A:$A", kXls, {0, 65535, 0, 0}},
      {"1:1", kXls, {0, 0, 0, 255}},
      {"65536:65536", kXls, {65535, 65535, 0, 255}},
      {"$1:$3", kXls, {0, 2, 0, 255}},
      // The .xlsx sheet: whole columns and rows reach its own edges.
      {"xfd1048576", kXlsx, {1048575, 1048575, 16383, 16383}},
      {"A1:Z1048576", kXlsx, {0, 1048575, 0, 25}},
      {"A:A", kXlsx, {0, 1048575, 0, 0}},
      {"1048576:1048576", kXlsx, {1048575, 1048575, 0, 16383}},
      {"65536:65536", kXlsx, {65535, 65535, 0, 16383}},
  };
  for (const Case& c : cases) {
    std::optional<CellRange> r = parseRangeAddress(c.address, c.sheet);
    ASSERT_TRUE(r) << c.address;
    EXPECT_EQ(r->firstRow, c.expected.firstRow) << c.address;
    EXPECT_EQ(r->lastRow, c.expected.lastRow) << c.address;
    EXPECT_EQ(r->firstCol, c.expected.firstCol) << c.address;
    EXPECT_EQ(r->lastCol, c.expected.lastCol) << c.address;
  }
}

TEST(RangeAddress, RefusesWhatIsNotOnTheSheet) {
  // IW1 and A65537 lie one step past the last column and row. The last two addresses are good on
  // the larger sheet, so only the size passed in makes them fail.
  for (const char* bad : {"",
                          "A",
                          "1",
                          "A0",
                          "A01",
                          "IW1",
                          "A65537",
                          "AAAA1",
                          "A1:B",
                          "A:1",
                          "1:A",
                          "A1:",
                          ":A1",
                          "A1:B2:C3",
                          "A1,B2",
                          "$",
                          "A$",
                          "A1 ",
                          "Sheet1!A1",
                          "R1C1",
                          "A1:Z1048576",
                          "1048576:1048576"})
    EXPECT_FALSE(parseRangeAddress(bad, kXls)) << bad;
  for (const char* bad : {"XFE1", "A1048577", "A10485760", "AAAA1", "1048577:1048577", "A0"})
    EXPECT_FALSE(parseRangeAddress(bad, kXlsx)) << bad;
}

TEST(RangeAddress, FormatsAsExcelWithoutDollars) {
  EXPECT_EQ(formatRangeAddress({0, 0, 0, 0}), "A1");
  EXPECT_EQ(formatRangeAddress({0, 65535, 0, 25}), "A1:Z65536");
  EXPECT_EQ(formatRangeAddress({9, 9, 255, 255}), "IV10");
  // Column 25 is Z, so 26 starts the two-letter names with AA and 27 is AB. A range of one cell,
  // as above, is written without a colon.
  EXPECT_EQ(formatRangeAddress({0, 0, 26, 27}), "AA1:AB1");
}

}  // namespace
}  // namespace gm::engine
