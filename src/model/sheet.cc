/*
 * Stores a sheet's cells as one vector of string indices per row, with kNoCell marking the gaps.
 * Row and column numbers are turned into vector positions by subtracting rowOrigin_ and
 * colOrigin_, and the readers add the origins back. Rows grow only as far as the last cell
 * written, so whatever lies beyond a vector's end counts as empty. The row memory comes from a
 * pool belonging to the sheet, which draws on cellBlocks() for its larger chunks; the pool
 * therefore has to outlive the rows.
 */
#include "model/sheet.h"

#include <algorithm>
#include <new>

#include "model/huge_page_allocator.h"

namespace gm::model {

namespace {

// Where the cells' pools get their blocks: a block of a huge page or more
// is huge-page memory, a smaller one (a small sheet's first blocks, an
// .xlsx sheet's long row) comes from operator new.
class CellBlocks : public std::pmr::memory_resource {
  void* do_allocate(size_t bytes, size_t alignment) override {
    if (bytes < kHugePageSize) return ::operator new(bytes, std::align_val_t(alignment));
    return allocateHugePages(bytes);
  }
  void do_deallocate(void* p, size_t bytes, size_t alignment) override {
    // Must test the same threshold as do_allocate, since the two kinds of memory are released
    // differently.
    if (bytes < kHugePageSize)
      ::operator delete(p, std::align_val_t(alignment));
    else
      freeHugePageBlock(p);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

std::pmr::memory_resource* cellBlocks() {
  static CellBlocks blocks;
  return &blocks;
}

// The pool does no locking, so a sheet must not be changed from two threads at once.
std::unique_ptr<std::pmr::unsynchronized_pool_resource> newCellArena() {
  std::pmr::pool_options options;
  options.max_blocks_per_chunk = 1 << 20;                        // chunks grow to huge pages
  // 256 cells of 4 bytes make 1024 bytes; requests well above that bypass the pools and go
  // straight to cellBlocks().
  options.largest_required_pool_block = 256 * sizeof(uint32_t);  // a row of a .xls sheet
  return std::make_unique<std::pmr::unsynchronized_pool_resource>(options, cellBlocks());
}

}  // namespace

Sheet::Sheet(SheetSize size)
    : columnWidths(static_cast<size_t>(size.cols)), cellArena_(newCellArena()), rows_(cellArena_.get()), size_(size) {}

// The copy gets an arena of its own and its rows are copied into it, so neither sheet depends on
// the other's lifetime or shares its unlocked pool.
Sheet::Sheet(const Sheet& other)
    : name(other.name),
      columnWidths(other.columnWidths),
      defaultColumnWidthChars(other.defaultColumnWidthChars),
      autoFilter(other.autoFilter),
      frozenTopRow(other.frozenTopRow),
      selectedRow(other.selectedRow),
      selectedCol(other.selectedCol),
      cellArena_(newCellArena()),
      rows_(other.rows_, cellArena_.get()),
      rowOrigin_(other.rowOrigin_),
      colOrigin_(other.colOrigin_),
      size_(other.size_) {}

Sheet& Sheet::operator=(const Sheet& other) {
  // Copies into a temporary first: if that throws, this sheet is still unchanged.
  if (this != &other) *this = Sheet(other);
  return *this;
}

// The rows must go before the pool they came from: a member-wise move
// would replace the pool first.
Sheet& Sheet::operator=(Sheet&& other) noexcept {
  // Without this test, self-assignment would destroy the sheet and then move from what was
  // destroyed.
  if (this != &other) {
    this->~Sheet();
    new (this) Sheet(std::move(other));
  }
  return *this;
}

Sheet::~Sheet() = default;

// The row and column must not lie before the origins: the differences are cast to unsigned and
// would become huge positions.
void Sheet::setCell(int32_t row, int32_t col, uint32_t stringIndex) {
  size_t r = static_cast<size_t>(row - rowOrigin_);
  size_t c = static_cast<size_t>(col - colOrigin_);
  if (rows_.size() <= r) rows_.resize(r + 1);
  RowStore& cells = rows_[r];
  if (c == cells.size()) {
    cells.push_back(stringIndex);  // the import's case: a row's cells come in column order
    return;
  }
  // Writing position 5 of a row holding 2 cells grows it to 6, with positions 2 to 4 set to
  // kNoCell. A position already inside the row is simply overwritten.
  if (cells.size() < c) cells.resize(c + 1, kNoCell);
  cells[c] = stringIndex;
}

// The columns must be in ascending order, or at least end with the largest: the row is sized once
// from the last one, and the loop writes without checking.
void Sheet::setCells(int32_t row, const int32_t* cols, const uint32_t* ids, size_t n) {
  if (n == 0) return;
  size_t r = static_cast<size_t>(row - rowOrigin_);
  if (rows_.size() <= r) rows_.resize(r + 1);
  RowStore& cells = rows_[r];
  size_t last = static_cast<size_t>(cols[n - 1] - colOrigin_);
  if (cells.size() <= last) {
    cells.reserve(last + 1);
    cells.resize(last + 1, kNoCell);
  }
  for (size_t i = 0; i < n; ++i) cells[static_cast<size_t>(cols[i] - colOrigin_)] = ids[i];
}

void Sheet::reserveRows(int32_t rows) {
  // A negative count would turn into an enormous size in the cast, so it is ignored.
  if (rows > 0) rows_.reserve(static_cast<size_t>(rows));
}

void Sheet::reserveRow(int32_t row, int32_t lastCol) {
  if (row < rowOrigin_ || lastCol < colOrigin_) return;
  size_t r = static_cast<size_t>(row - rowOrigin_);
  if (rows_.size() <= r) rows_.resize(r + 1);
  rows_[r].reserve(static_cast<size_t>(lastCol - colOrigin_) + 1);
}

uint32_t Sheet::cell(int32_t row, int32_t col) const {
  if (row < rowOrigin_ || col < colOrigin_) return kNoCell;
  size_t r = static_cast<size_t>(row - rowOrigin_);
  size_t c = static_cast<size_t>(col - colOrigin_);
  if (r >= rows_.size() || c >= rows_[r].size()) return kNoCell;
  return rows_[r][c];
}

void Sheet::clearRow(int32_t row) {
  if (row < rowOrigin_) return;
  size_t r = static_cast<size_t>(row - rowOrigin_);
  if (r < rows_.size()) {
    // The row is emptied but stays in rows_, so the rows after it keep their positions. Since
    // clear alone keeps the capacity, shrink_to_fit asks for the memory to be given back.
    rows_[r].clear();
    rows_[r].shrink_to_fit();
  }
}

// Gives the smallest rectangle around the filled cells, or nothing for a sheet without any. Rows
// holding only kNoCell do not extend it.
std::optional<CellRange> Sheet::usedRange() const {
  std::optional<CellRange> range;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const RowStore& cells = rows_[r];
    auto first = std::find_if(cells.begin(), cells.end(), [](uint32_t v) { return v != kNoCell; });
    if (first == cells.end()) continue;
    auto last = std::find_if(cells.rbegin(), cells.rend(), [](uint32_t v) { return v != kNoCell; });
    int32_t row = static_cast<int32_t>(r) + rowOrigin_;
    int32_t firstCol = static_cast<int32_t>(first - cells.begin()) + colOrigin_;
    // With colOrigin_ 1 and cells {none, 7, 9, none}, rend - last is 3, so the last column is 3 -
    // 1 + 1 = 3; the first is 1 + 1 = 2.
    int32_t lastCol = static_cast<int32_t>(cells.rend() - last) - 1 + colOrigin_;
    if (!range) {
      range = CellRange{row, row, firstCol, lastCol};
    } else {
      // Rows are visited from the top, so the latest filled one is the last so far and needs no
      // max.
      range->lastRow = row;
      range->firstCol = std::min(range->firstCol, firstCol);
      range->lastCol = std::max(range->lastCol, lastCol);
    }
  }
  return range;
}

// Hands out a pointer into the row, not a copy, so it is good only until that row is changed. The
// cells may include kNoCell.
Sheet::RowCells Sheet::rowCells(int32_t row) const {
  if (row < rowOrigin_) return {};
  size_t r = static_cast<size_t>(row - rowOrigin_);
  if (r >= rows_.size()) return {};
  return RowCells{colOrigin_, rows_[r].data(), rows_[r].size()};
}

// Counts afresh on each call by scanning every stored position, so its cost grows with the sheet.
uint64_t Sheet::cellCount() const {
  uint64_t n = 0;
  for (const auto& cells : rows_)
    n += static_cast<uint64_t>(std::count_if(cells.begin(), cells.end(), [](uint32_t v) { return v != kNoCell; }));
  return n;
}

}  // namespace gm::model
