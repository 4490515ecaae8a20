// The sizes and limits of a workbook: the two formats' sheets and what
// both hold at most in a cell, a sheet name and a column's width.
#pragma once

#include <cstdint>

namespace gm::model {

// How many rows and columns a sheet has: an Excel 97-2003 sheet (.xls) or
// an Excel 2007 one (.xlsx). A sheet holds cells only within its size.
struct SheetSize {
  int32_t rows = 65536;  // the .xls sheet's
  int32_t cols = 256;
  bool operator==(const SheetSize&) const = default;
};
inline constexpr SheetSize kXlsSheet{65536, 256};
inline constexpr SheetSize kXlsxSheet{1048576, 16384};

inline constexpr int32_t kMaxCellChars = 32767;  // UTF-16 code units, in both formats
inline constexpr int32_t kMaxSheetNameChars = 31;
// The widest column: 255 characters, or kMaxColumnWidth in the unit of
// Sheet::columnWidths.
inline constexpr int32_t kMaxColumnChars = 255;
inline constexpr uint32_t kMaxColumnWidth = kMaxColumnChars * 256;

}  // namespace gm::model
