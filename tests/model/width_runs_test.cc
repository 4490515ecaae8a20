// Both writers write a sheet's widths as these runs: a wrong run widens or
// narrows columns in both formats at once.
#include "model/width_runs.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace gm::model {
namespace {

TEST(WidthRuns, AdjacentColumnsOfOneWidthShareARun) {
  struct Case {
    const char* label;
    std::vector<std::optional<uint16_t>> firstWidths;  // columns 0, 1, ...; the rest default
    int32_t columns;
    std::vector<WidthRun> runs;
  } cases[] = {
      {"every column default", {}, 256, {}},
      {"one column", {std::nullopt, 2048}, 256, {{1, 1, 2048}}},
      {"equal neighbours", {2048, 2048, 2048, 3072}, 256, {{0, 2, 2048}, {3, 3, 3072}}},
      {"a default column between equal ones", {2048, std::nullopt, 2048}, 256, {{0, 0, 2048}, {2, 2, 2048}}},
      {"width 0 is a width of its own", {0, 0, std::nullopt, 0}, 256, {{0, 1, 0}, {3, 3, 0}}},
      {"the limit cuts a run", {2048, 2048, 2048, 2048}, 2, {{0, 1, 2048}}},
      {"nothing within no columns", {2048}, 0, {}},
  };
  for (const Case& c : cases) {
    Sheet sheet;
    for (size_t i = 0; i < c.firstWidths.size(); ++i) sheet.columnWidths[i] = c.firstWidths[i];
    EXPECT_EQ(widthRuns(sheet, c.columns), c.runs) << c.label;
  }
}

TEST(WidthRuns, RunsEndAtTheSheetsLastColumn) {
  Sheet xls;
  xls.columnWidths[254] = xls.columnWidths[255] = 1000;
  EXPECT_EQ(widthRuns(xls, kXlsSheet.cols), (std::vector<WidthRun>{{254, 255, 1000}}));
  // An .xlsx sheet's columns beyond the .xls sheet's: within that sheet's
  // columns only.
  Sheet xlsx(kXlsxSheet);
  for (int32_t c = 250; c < kXlsxSheet.cols; ++c) xlsx.columnWidths[static_cast<size_t>(c)] = 1000;
  EXPECT_EQ(widthRuns(xlsx, kXlsSheet.cols), (std::vector<WidthRun>{{250, 255, 1000}}));
  EXPECT_EQ(widthRuns(xlsx, kXlsxSheet.cols), (std::vector<WidthRun>{{250, 16383, 1000}}));
}

}  // namespace
}  // namespace gm::model
