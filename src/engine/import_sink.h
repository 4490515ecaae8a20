// Receives the imported cells and stores them in a Book: the text goes into
// the shared string table, its index into the sheet, its width into the
// column's histogram and its position into the used bounds. This runs once
// per cell (up to 65536 × 256 of them), so it allocates nothing of its own.
#pragma once

#include "engine/book.h"
#include "engine/import/text_import.h"

namespace gm::engine {

class BookImportSink : public CellSink {
 public:
  explicit BookImportSink(Book& book)
      : book_(book), strings_(book.workbook().strings), sheet_(book.sheet()), widths_(book.widths()) {}

  void onCell(int32_t row, int32_t col, std::string_view utf8) override;

 private:
  Book& book_;
  xls::StringTable& strings_;
  xls::Sheet& sheet_;
  ColumnTextWidths& widths_;
};

}  // namespace gm::engine
