// One worksheet of the model (model/workbook.h): its cells, each the index
// of a text in the workbook's string table, and how it is shaped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

#include "model/limits.h"

namespace gm::model {

struct CellRange {
  int32_t firstRow = 0, lastRow = 0;  // 0-based, inclusive
  int32_t firstCol = 0, lastCol = 0;
};

// One worksheet. Cells are addressed in sheet coordinates (0-based row and
// column as the user sees them); internally they are stored relative to an
// origin that insertRowAtTop/insertColumnAtLeft move.
class Sheet {
 public:
  static constexpr uint32_t kNoCell = 0xFFFFFFFF;

  explicit Sheet(SheetSize size = kXlsSheet);
  Sheet(const Sheet& other);
  Sheet(Sheet&&) noexcept = default;
  Sheet& operator=(const Sheet& other);
  Sheet& operator=(Sheet&& other) noexcept;
  ~Sheet();

  std::string name;  // UTF-8, 1..31 characters

  SheetSize size() const { return size_; }

  // Sets the cell to shared string `stringIndex`. Row and column must lie on
  // the sheet (0 ≤ row < size().rows, 0 ≤ col < size().cols).
  void setCell(int32_t row, int32_t col, uint32_t stringIndex);
  // kNoCell for an empty cell.
  uint32_t cell(int32_t row, int32_t col) const;
  // Makes room in `row` for cells up to column `lastCol`, so that setting
  // them one by one does not grow the row step by step. Changes no cell.
  void reserveRow(int32_t row, int32_t lastCol);
  // The same as setCell(row, cols[i], ids[i]) for i in [0, n), for columns
  // in ascending order (an import's record): the row grows once.
  void setCells(int32_t row, const int32_t* cols, const uint32_t* ids, size_t n);
  // Room for rows up to `rows` rows of storage without the table of rows
  // growing step by step. Changes no cell.
  void reserveRows(int32_t rows);
  void clearRow(int32_t row);

  // The bounds of the used cells, or nothing for an empty sheet.
  std::optional<CellRange> usedRange() const;

  // Inserting in front of everything: O(1). The caller checks that nothing
  // is pushed off the sheet (usedRange().lastRow < size().rows - 1).
  void insertRowAtTop() { ++rowOrigin_; }
  void insertColumnAtLeft() { ++colOrigin_; }

  // Visits the non-empty cells row by row, columns ascending:
  // visit(row, col, stringIndex).
  template <typename Visit>
  void forEachCell(Visit&& visit) const {
    for (size_t r = 0; r < rows_.size(); ++r) {
      const RowStore& cells = rows_[r];
      for (size_t c = 0; c < cells.size(); ++c) {
        if (cells[c] != kNoCell)
          visit(static_cast<int32_t>(r) + rowOrigin_, static_cast<int32_t>(c) + colOrigin_, cells[c]);
      }
    }
  }
  // Number of non-empty cells in stored row order, for sizing buffers.
  uint64_t cellCount() const;

  // The stored cells of one sheet row, for writers that walk rows: cells[i]
  // is the cell in column firstCol + i (kNoCell when empty). A row that was
  // never stored has count 0.
  struct RowCells {
    int32_t firstCol = 0;
    const uint32_t* cells = nullptr;
    size_t count = 0;
  };
  RowCells rowCells(int32_t row) const;
  // Sheet rows [firstStoredRow(), endStoredRow()) may hold cells; no other row does.
  int32_t firstStoredRow() const { return rowOrigin_; }
  int32_t endStoredRow() const { return rowOrigin_ + static_cast<int32_t>(rows_.size()); }

  // Column widths in 1/256 of a character of the default font
  // (model/default_font.h; the .xls file's unit), one entry per column of
  // the sheet; a column without an entry has the default width.
  std::vector<std::optional<uint16_t>> columnWidths;
  uint16_t defaultColumnWidthChars = 8;

  std::optional<CellRange> autoFilter;
  bool frozenTopRow = false;
  int32_t selectedRow = 0, selectedCol = 0;

 private:
  using RowStore = std::pmr::vector<uint32_t>;
  // The rows' cells come from a pool of the sheet's own, cut from large
  // blocks on huge pages, instead of one small allocation per row from the
  // heap, each page of which the kernel would fault in and clear on its
  // own; a row's storage given up (a row grown cell by cell) is used again
  // for rows of that size. It sits behind a pointer, so that a moved
  // sheet's rows keep pointing at it.
  std::unique_ptr<std::pmr::unsynchronized_pool_resource> cellArena_;
  // rows_[r][c] is the cell at sheet position (r + rowOrigin_, c + colOrigin_).
  std::pmr::vector<RowStore> rows_;
  int32_t rowOrigin_ = 0, colOrigin_ = 0;
  SheetSize size_;
};

}  // namespace gm::model
