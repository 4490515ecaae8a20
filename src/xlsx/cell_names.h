// Cell and range references as an .xlsx file writes them: "A1",
// "XFD1048576", "A1:C19", "$A$1:$C$19" (0-based rows and columns in).
// A range of one cell is written as that cell, as Excel does.
#pragma once

#include <cstdint>
#include <string>

#include "model/workbook.h"

namespace gm::xlsx {

// A column's letters, "A" to "XFD", for columns 0 to 16383, padded with
// NULs to four bytes so that a writer can always copy four.
struct ColumnName {
  char text[4];
  uint8_t size;
};
// Made once, on the first call.
const ColumnName& columnName(int32_t col);

std::string cellName(int32_t row, int32_t col);
std::string rangeName(const model::CellRange& range);
std::string absoluteRangeName(const model::CellRange& range);

}  // namespace gm::xlsx
