// The workbook that OpenText opened, with what the engine keeps beside the
// file model: each column's widest text (for AutoFit), the last used row and
// column (kept up to date so that Insert and SpecialCells cost O(1)) and the
// window's split. Its operations carry Excel's semantics; the automation
// objects only translate arguments to them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/column_text_widths.h"
#include "model/workbook.h"

namespace gm::engine {

using model::CellRange;

class Book {
 public:
  // A book of one empty sheet of `size` named `sheetName`; `name` is the
  // book's own name as Excel shows it (the file's name).
  Book(std::string name, std::string sheetName, model::SheetSize size = model::kXlsSheet);

  const std::string& name() const { return name_; }
  void rename(std::string name) { name_ = std::move(name); }
  model::Workbook& workbook() { return workbook_; }
  const model::Workbook& workbook() const { return workbook_; }
  model::Sheet& sheet() { return workbook_.sheets.front(); }
  const model::Sheet& sheet() const { return workbook_.sheets.front(); }
  model::SheetSize sheetSize() const { return sheet().size(); }
  ColumnTextWidths& widths() { return widths_; }

  // Called for every cell the import stores (the sink keeps the bounds).
  void noteUsed(int32_t row, int32_t col) {
    if (row > lastUsedRow_) lastUsedRow_ = row;
    if (col > lastUsedCol_) lastUsedCol_ = col;
  }

  // Inserting `n` blank columns in front of column A, or `n` blank rows
  // above row 1. Error 1004, with nothing changed, when a non-empty cell
  // would be pushed off the sheet. O(n).
  void insertColumnsAtLeft(int32_t n);
  void insertRowsAtTop(int32_t n);

  // Empties the cells of the range.
  void clearContents(const CellRange& range);

  // The last used cell: the last used row and the last used column (A1 for
  // an empty sheet), as SpecialCells(xlCellTypeLastCell) answers.
  CellRange lastCell() const;

  // Fits each column in [first, last] to its widest text; a column without
  // text keeps its width.
  void autoFitColumns(int32_t first, int32_t last);

  // The window: frozen panes cover the split rows and columns.
  int32_t splitRow = 0, splitColumn = 0;
  bool freezePanes = false;

 private:
  void recomputeUsedBounds();

  std::string name_;
  model::Workbook workbook_;
  ColumnTextWidths widths_;
  int32_t lastUsedRow_ = -1, lastUsedCol_ = -1;
};

}  // namespace gm::engine
