// A1-style range addresses as Excel writes them: a cell ("A1", "$B$7"), a
// rectangle ("A1:Z65536"), whole columns ("A:A", "B:D") and whole rows
// ("1:1", "65536:65536"). Columns run A..IV and rows 1..65536; letter case
// and "$" marks are ignored, and the two corners may come in either order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xls/workbook.h"

namespace gm::engine {

using xls::CellRange;

inline constexpr CellRange kWholeSheet{0, xls::kMaxRows - 1, 0, xls::kMaxCols - 1};

// Nothing for text that is not an address on the sheet.
std::optional<CellRange> parseRangeAddress(std::string_view address);

// "A1", "B2:C3": the form Excel's Address gives without "$".
std::string formatRangeAddress(const CellRange& range);

inline bool coversWholeColumns(const CellRange& r) { return r.firstRow == 0 && r.lastRow == xls::kMaxRows - 1; }
inline bool coversWholeRows(const CellRange& r) { return r.firstCol == 0 && r.lastCol == xls::kMaxCols - 1; }

}  // namespace gm::engine
