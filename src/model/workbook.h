// The workbook model that the spreadsheet engine fills and the writers
// (src/xls/, src/xlsx/) write. It is kept as compact as a full sheet
// (65536 × 256 text cells) needs: texts live once in a shared string table,
// a cell is one 32-bit index, and a sheet's origin is an offset so that
// inserting a row or a column in front of everything costs O(1).
#pragma once

#include <cstdint>
#include <vector>

#include "model/sheet.h"
#include "model/string_table.h"

namespace gm::model {

struct Workbook {
  StringTable strings;
  std::vector<Sheet> sheets;
  int32_t activeSheet = 0;
};

}  // namespace gm::model
