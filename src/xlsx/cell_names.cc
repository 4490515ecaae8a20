/*
 * Turns 0-based rows and columns into A1-style text: column letters come from a table built once,
 * the row number is appended, and a range joins two such cells, with relative and absolute forms
 * sharing one path.
 */
#include "xlsx/cell_names.h"

#include <array>

namespace gm::xlsx {
namespace {

constexpr int32_t kColumns = model::kXlsxSheet.cols;

std::array<ColumnName, kColumns> makeColumnNames() {
  // Zeroed here, so the bytes after a short name stay NUL.
  std::array<ColumnName, kColumns> names{};
  for (int32_t col = 0; col < kColumns; ++col) {
    char reversed[4];
    uint8_t n = 0;
    // No letter stands for zero, so one is taken off before each division: column 27 starts as 28,
    // giving B, then 1, giving A, reversed below to "AB".
    for (int32_t left = col + 1; left > 0; left = (left - 1) / 26)
      reversed[n++] = static_cast<char>('A' + (left - 1) % 26);
    for (uint8_t i = 0; i < n; ++i) names[col].text[i] = reversed[n - 1 - i];
    names[col].size = n;
  }
  return names;
}

std::string cellText(int32_t row, int32_t col, bool absolute) {
  const ColumnName& name = columnName(col);
  std::string text;
  if (absolute) text += '$';
  text.append(name.text, name.size);
  if (absolute) text += '$';
  return text + std::to_string(row + 1);
}

std::string rangeText(const model::CellRange& range, bool absolute) {
  std::string text = cellText(range.firstRow, range.firstCol, absolute);
  if (range.firstRow != range.lastRow || range.firstCol != range.lastCol)
    text += ':' + cellText(range.lastRow, range.lastCol, absolute);
  return text;
}

}  // namespace

const ColumnName& columnName(int32_t col) {
  static const std::array<ColumnName, kColumns> names = makeColumnNames();
  // Unchecked: col must be 0 to kColumns - 1.
  return names[static_cast<size_t>(col)];
}

std::string cellName(int32_t row, int32_t col) { return cellText(row, col, false); }
std::string rangeName(const model::CellRange& range) { return rangeText(range, false); }
std::string absoluteRangeName(const model::CellRange& range) { return rangeText(range, true); }

}  // namespace gm::xlsx
