/*
 * Edits the book's one sheet while keeping the text widths per column, the stored column widths,
 * the AutoFilter range and the last used row and column in step with its cells. Inserts check the
 * bounds before they shift anything; clearing takes texts out of the width record and then
 * recomputes the bounds. The bounds count from 0, with -1 for an empty sheet, and autoFitColumns
 * relies on them and on widths_ being current.
 */
#include "engine/book.h"

#include <algorithm>

#include "base/error.h"
#include "engine/text_width.h"

namespace gm::engine {
namespace {

[[noreturn]] void refusePushingOff() {
  throw Error(err::kApplicationDefined, Message(MessageId::kInsertWouldLoseData));
}

// Shifts the rows or columns of `r` by `n`, dropping what leaves the sheet.
void shiftRange(std::optional<CellRange>& r, int32_t rows, int32_t cols, model::SheetSize size) {
  if (!r) return;
  r->firstRow = std::min(r->firstRow + rows, size.rows - 1);
  r->lastRow = std::min(r->lastRow + rows, size.rows - 1);
  // Both ends are held at the last column: on 256 columns, a range over 250 to 255 moved by 3
  // becomes 253 to 255.
  r->firstCol = std::min(r->firstCol + cols, size.cols - 1);
  r->lastCol = std::min(r->lastCol + cols, size.cols - 1);
}

}  // namespace

Book::Book(std::string name, std::string sheetName, model::SheetSize size)
    : name_(std::move(name)), widths_(size.cols) {
  // sheet() returns sheets.front(), so the sheet must exist before any other method runs.
  workbook_.sheets.emplace_back(size);
  workbook_.sheets.front().name = std::move(sheetName);
}

void Book::insertColumnsAtLeft(int32_t n) {
  if (n <= 0) return;
  model::Sheet& s = sheet();
  // On 256 columns with 253 the last used, n = 2 moves it to 255 and fits, while n = 3 gives 256
  // and is refused. The 64-bit sum cannot overflow.
  if (lastUsedCol_ >= 0 && int64_t{lastUsedCol_} + n >= s.size().cols) refusePushingOff();
  for (int32_t i = 0; i < n; ++i) s.insertColumnAtLeft();
  widths_.shiftRight(n);
  // Rotating through reverse iterators moves the widths right and wraps the last n to the front,
  // where the fill resets them: {a, b, c, d} with n = 1 becomes {d, a, b, c}, then {none, a, b,
  // c}.
  std::rotate(s.columnWidths.rbegin(), s.columnWidths.rbegin() + n, s.columnWidths.rend());
  std::fill(s.columnWidths.begin(), s.columnWidths.begin() + n, std::nullopt);
  shiftRange(s.autoFilter, 0, n, s.size());
  if (lastUsedCol_ >= 0) lastUsedCol_ += n;
}

void Book::insertRowsAtTop(int32_t n) {
  if (n <= 0) return;
  model::Sheet& s = sheet();
  if (lastUsedRow_ >= 0 && int64_t{lastUsedRow_} + n >= s.size().rows) refusePushingOff();
  for (int32_t i = 0; i < n; ++i) s.insertRowAtTop();
  // Cells stay in their columns here, so neither the column widths nor widths_ change.
  shiftRange(s.autoFilter, n, 0, s.size());
  if (lastUsedRow_ >= 0) lastUsedRow_ += n;
}

void Book::clearContents(const CellRange& range) {
  if (lastUsedRow_ < 0) return;
  // Only the part of the range that can hold cells is visited.
  int32_t lastRow = std::min(range.lastRow, lastUsedRow_);
  int32_t lastCol = std::min(range.lastCol, lastUsedCol_);
  model::Sheet& s = sheet();
  // Rows emptied across all their cells give their storage back.
  bool wholeRow = range.firstCol == 0 && range.lastCol >= lastUsedCol_;
  bool cleared = false;
  for (int32_t row = range.firstRow; row <= lastRow; ++row) {
    for (int32_t col = range.firstCol; col <= lastCol; ++col) {
      uint32_t id = s.cell(row, col);
      if (id == model::Sheet::kNoCell) continue;
      // Needed for each cell even when clearRow empties the row afterwards, or autoFitColumns
      // would still fit the column to a text that is gone.
      widths_.remove(col, widestLineUnits(workbook_.strings.at(id)));
      if (!wholeRow) s.setCell(row, col, model::Sheet::kNoCell);
      cleared = true;
    }
    if (wholeRow) s.clearRow(row);
  }
  // The cleared cells may have been the ones that set the bounds; if none was cleared, the bounds
  // still hold.
  if (cleared) recomputeUsedBounds();
}

void Book::recomputeUsedBounds() {
  std::optional<CellRange> used = sheet().usedRange();
  lastUsedRow_ = used ? used->lastRow : -1;
  lastUsedCol_ = used ? used->lastCol : -1;
}

CellRange Book::lastCell() const {
  // Row and column are taken separately, so the cell itself may be empty: texts only in A5 and C1
  // give C5.
  int32_t row = std::max(lastUsedRow_, 0), col = std::max(lastUsedCol_, 0);
  return CellRange{row, row, col, col};
}

void Book::autoFitColumns(int32_t first, int32_t last) {
  model::Sheet& s = sheet();
  // Columns after the last used one hold no cells: their widths stay.
  last = std::min(last, lastUsedCol_);
  for (int32_t col = first; col <= last; ++col) {
    if (std::optional<uint32_t> units = widths_.widest(col))
      s.columnWidths[static_cast<size_t>(col)] = autoFitColumnWidth(*units);
  }
}

}  // namespace gm::engine
