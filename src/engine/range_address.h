// A1-style range addresses as Excel writes them: a cell ("A1", "$B$7"), a
// rectangle ("A1:Z65536"), whole columns ("A:A", "B:D") and whole rows
// ("1:1", "65536:65536"). Columns run from A and rows from 1 to the sheet's
// last ones (IV and 65536 on an .xls sheet, XFD and 1048576 on an .xlsx
// one); letter case and "$" marks are ignored, and the two corners may come
// in either order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/workbook.h"

namespace gm::engine {

using model::CellRange;

inline CellRange wholeSheet(model::SheetSize size) { return CellRange{0, size.rows - 1, 0, size.cols - 1}; }

// Nothing for text that is not an address on a sheet of `size`.
std::optional<CellRange> parseRangeAddress(std::string_view address, model::SheetSize size);

// "A1", "B2:C3": the form Excel's Address gives without "$".
std::string formatRangeAddress(const CellRange& range);

inline bool coversWholeColumns(const CellRange& r, model::SheetSize size) {
  return r.firstRow == 0 && r.lastRow == size.rows - 1;
}
inline bool coversWholeRows(const CellRange& r, model::SheetSize size) {
  return r.firstCol == 0 && r.lastCol == size.cols - 1;
}

}  // namespace gm::engine
