// Workbook models for the benchmarks: what a text import produces.
#pragma once

#include "model/workbook.h"

namespace gm::bench {

// rows x cols of mixed Japanese and ASCII texts as a business export holds
// them: codes with leading zeros, Japanese names and addresses, dates,
// amounts; about half the columns are distinct per row.
model::Workbook mixedSheet(int32_t rows, int32_t cols);

// The whole sheet, 65536 x 256: the same mix, or every cell distinct
// (the worst case for the shared string table).
model::Workbook fullSheet(bool allDistinct);

}  // namespace gm::bench
