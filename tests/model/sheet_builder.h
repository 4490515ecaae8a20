// Sheets made from a few cells, for the tests of the model and of both
// writers.
#pragma once

#include <string>
#include <vector>

#include "model/workbook.h"

namespace gm::test {

struct CellText {
  int32_t row, col;
  std::string text;
};

inline model::Sheet& addSheet(model::Workbook& wb, const std::string& name, const std::vector<CellText>& cells,
                              model::SheetSize size = model::kXlsSheet) {
  wb.sheets.emplace_back(size);
  model::Sheet& s = wb.sheets.back();
  s.name = name;
  for (const CellText& c : cells) s.setCell(c.row, c.col, wb.strings.intern(c.text));
  return s;
}

}  // namespace gm::test
