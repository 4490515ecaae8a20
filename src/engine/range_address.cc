/*
 * Converts between A1-style addresses and 0-based cell ranges. Each side of the colon is parsed
 * alone and checked against the sheet's size, then the two are put in order, so "B2:A1" and
 * "A1:B2" give the same range.
 */
#include "engine/range_address.h"

#include <algorithm>

namespace gm::engine {
namespace {

// One side of an address: a cell, a column only or a row only.
struct Reference {
  std::optional<int32_t> col, row;  // 0-based
};

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Reference> parseReference(std::string_view s, model::SheetSize size) {
  Reference ref;
  size_t i = 0;
  if (i < s.size() && s[i] == '$') ++i;
  size_t letters = i;
  int32_t col = 0;
  // At most three letters are taken, which keeps `col` small; a fourth is left over and fails the
  // final check.
  while (i < s.size() && isLetter(s[i]) && i - letters < 3) {
    // Letters count from 1, so "AB" is 1 * 26 + 2 = 28, stored as column 27; `| 0x20` makes the
    // letter lower case.
    col = col * 26 + ((s[i] | 0x20) - 'a' + 1);
    ++i;
  }
  if (i > letters) {
    if (col > size.cols) return std::nullopt;
    ref.col = col - 1;
  } else {
    i = 0;  // no column: a leading "$" belongs to the row ("$1:$3")
  }
  size_t dollar = i;
  if (i < s.size() && s[i] == '$') ++i;
  size_t digits = i;
  int64_t row = 0;
  while (i < s.size() && isDigit(s[i]) && i - digits < 7) {
    row = row * 10 + (s[i] - '0');
    ++i;
  }
  if (i > digits) {
    // A leading zero is refused too: "A01" is no address.
    if (row < 1 || row > size.rows || s[digits] == '0') return std::nullopt;
    ref.row = static_cast<int32_t>(row - 1);
  } else if (i > dollar) {
    return std::nullopt;  // a "$" with no row after it
  }
  if (i != s.size() || (!ref.col && !ref.row)) return std::nullopt;
  return ref;
}

}  // namespace

std::optional<CellRange> parseRangeAddress(std::string_view address, model::SheetSize size) {
  size_t colon = address.find(':');
  std::optional<Reference> a = parseReference(address.substr(0, colon), size);
  if (!a) return std::nullopt;
  std::optional<Reference> b = a;
  if (colon != std::string_view::npos) {
    b = parseReference(address.substr(colon + 1), size);
    if (!b) return std::nullopt;
  }
  bool aCell = a->col && a->row, bCell = b->col && b->row;
  // Both sides of one kind: cell:cell, column:column or row:row; a lone
  // column ("A") or row ("1") is no address.
  if (aCell != bCell || a->col.has_value() != b->col.has_value()) return std::nullopt;
  if (!aCell && colon == std::string_view::npos) return std::nullopt;
  // Starting from the whole sheet leaves "A:C" with all its rows and "1:3" with all its columns.
  CellRange r = wholeSheet(size);
  if (a->col) r.firstCol = std::min(*a->col, *b->col), r.lastCol = std::max(*a->col, *b->col);
  if (a->row) r.firstRow = std::min(*a->row, *b->row), r.lastRow = std::max(*a->row, *b->row);
  return r;
}

namespace {
std::string cellName(int32_t row, int32_t col) {
  std::string letters;
  // There is no zero digit, hence the c - 1: column 27 starts as c = 28, gives 'B', then c = 1
  // gives 'A', so "AB".
  for (int32_t c = col + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}
}  // namespace

// Whole columns are written out as cells: "A:A" on a sheet of 65536 rows comes back as
// "A1:A65536".
std::string formatRangeAddress(const CellRange& r) {
  std::string first = cellName(r.firstRow, r.firstCol);
  if (r.firstRow == r.lastRow && r.firstCol == r.lastCol) return first;
  return first + ":" + cellName(r.lastRow, r.lastCol);
}

}  // namespace gm::engine
