// A workbook at every limit of an .xls sheet, which the model's checks and
// the .xls writer must both accept.
#pragma once

#include <string>

#include "model/sheet_builder.h"

namespace gm::test {

inline model::Workbook bookAtTheLimits() {
  model::Workbook wb;
  // 32767 units in 98,301 bytes of UTF-8: a text is measured in units.
  std::string kanji;
  for (int i = 0; i < 32767; ++i) kanji += "日";
  addSheet(wb, std::string(31, 'x'), {{0, 0, kanji}, {65535, 255, std::string(32765, 'a') + "\xF0\x9F\x98\x80"}});
  std::string name;
  for (int i = 0; i < 31; ++i) name += "表";
  model::Sheet& s = addSheet(wb, name, {{0, 0, std::string(32767, 'b')}});
  s.autoFilter = model::CellRange{0, 65535, 0, 255};
  s.columnWidths[0] = model::kMaxColumnWidth;
  s.defaultColumnWidthChars = model::kMaxColumnChars;
  s.selectedRow = 65535;
  s.selectedCol = 255;
  wb.activeSheet = 1;
  return wb;
}

}  // namespace gm::test
