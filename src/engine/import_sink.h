// Receives the imported cells and stores them in a Book: the text goes into
// the shared string table, its index into the sheet, its width into the
// column's histogram and its position into the used bounds. This runs once
// per cell (up to 65536 × 256 of them on an .xls sheet, more on an .xlsx
// one), so it allocates nothing per cell.
//
// Cells are gathered and stored in groups, so that the string table looks up
// a whole group at once (StringTable::internAll); finish() stores the last
// group and must be called once the import has returned.
#pragma once

#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/import/text_import.h"

namespace gm::engine {

class BookImportSink : public CellSink {
 public:
  explicit BookImportSink(Book& book);

  // Sizes the string table for the texts such an input usually holds.
  void onInputSize(uint64_t bytes) override;
  void onCell(int32_t row, int32_t col, std::string_view utf8) override;
  // A group from the import is stored as it comes, without copying its texts.
  void onCells(const Cell* cells, size_t count) override;
  void onHashedCells(const Cell* cells, const uint32_t* hashes, size_t count) override;
  void finish() { flush(); }
  // From the thread that hands the cells over, while this sink stores
  // others on its own: sets up a piece of memory the string table is about
  // to write (StringTable::prepareAhead); false when there is none.
  bool prepareAhead() { return strings_.prepareAhead(); }

 private:
  static constexpr size_t kGroupCells = 256;

  struct Pending {
    int32_t row, col;
    size_t begin, size;  // of the text in pendingText_
  };
  void flush();
  // Stores cells[0..count), all on the sheet and non-empty; count <= kGroupCells.
  // `hashes`: the texts' hashText, or null.
  void store(const Cell* cells, const uint32_t* hashes, size_t count);
  // Text `id`'s width in half-width units, 255 standing for 255 and more.
  uint8_t measure(uint32_t id) const;
  uint32_t widthOf(uint32_t id) const;  // measured once for this sink's texts

  Book& book_;
  model::StringTable& strings_;
  model::Sheet& sheet_;
  ColumnTextWidths& widths_;
  const int32_t rows_, cols_;  // the sheet's size

  std::vector<Pending> pending_;
  std::vector<Cell> pendingCells_;
  std::string pendingText_;
  std::vector<std::string_view> texts_;
  std::vector<uint32_t> ids_;
  std::vector<int32_t> recordCols_;  // the columns of one record's cells in a group
  // Each text this sink adds to the table is measured once, when it is
  // added, rather than once per cell: its width in half-width units, 255
  // standing for 255 and more (the histogram's last bucket), is its tag in
  // the table. Texts from firstNewId_ on are this sink's.
  uint32_t firstNewId_;
};

}  // namespace gm::engine
