// The workbook model that the spreadsheet engine fills and the writers (.xls
// here, .xlsx in src/xlsx/) write. It is kept as compact as a full sheet
// (65536 × 256 text cells) needs: texts live once in a shared string table,
// a cell is one 32-bit index, and a sheet's origin is an offset so that
// inserting a row or a column in front of everything costs O(1).
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/huge_page_allocator.h"
#include "model/pages_ahead.h"
#include "model/zeroed_array.h"

namespace gm::model {

// The .xls format's sheet.
inline constexpr int32_t kMaxRows = 65536;
inline constexpr int32_t kMaxCols = 256;
inline constexpr int32_t kMaxCellChars = 32767;  // UTF-16 code units, in both formats
inline constexpr int32_t kMaxSheetNameChars = 31;

// How many rows and columns a sheet has: an Excel 97-2003 sheet (.xls) or
// an Excel 2007 one (.xlsx). A sheet holds cells only within its size.
struct SheetSize {
  int32_t rows = kMaxRows;
  int32_t cols = kMaxCols;
  bool operator==(const SheetSize&) const = default;
};
inline constexpr SheetSize kXlsSheet{kMaxRows, kMaxCols};
inline constexpr SheetSize kXlsxSheet{1048576, 16384};

// Deduplicated UTF-8 texts in one arena. Index 0 is the first text interned.
// Each text is stored once: the lookup is an open-addressing hash set of
// 32-bit slots, each holding a text's index and, in the bits the index does
// not need, the top bits of its hash, so that a probe reads one slot and,
// only when those bits agree, the text's offset and bytes. A text costs its
// bytes plus about 13 to 19 bytes.
class StringTable {
 public:
  uint32_t intern(std::string_view utf8);
  // Interns texts[0..n) in order and writes their indexes to ids[0..n): the
  // same as n calls of intern(), but faster for many texts at once, because
  // the lookups of a group of texts wait for memory together (prefetch)
  // instead of one after the other. `hashes`, when given, holds the texts'
  // hashText, worked out by the caller; it must be exactly that, since
  // growing the table works the hashes out again from the texts.
  void internAll(const std::string_view* texts, size_t n, uint32_t* ids, const uint32_t* hashes = nullptr);
  std::string_view at(uint32_t index) const {
    uint64_t begin = offsets_[index] & kOffsetMask;
    uint64_t end = index + 1 < offsets_.size() ? offsets_[index + 1] & kOffsetMask : arena_.size();
    return std::string_view(arena_.data() + begin, end - begin);
  }
  // One byte per text for the table's user (0 until set). It is kept beside
  // the text's place, which a lookup has just read: reading it after
  // interning the text costs no memory access of its own.
  uint8_t tag(uint32_t index) const { return static_cast<uint8_t>(offsets_[index] >> kTagShift); }
  void setTag(uint32_t index, uint8_t tag) {
    offsets_[index] = (offsets_[index] & kOffsetMask) | uint64_t{tag} << kTagShift;
  }
  uint32_t size() const { return static_cast<uint32_t>(offsets_.size()); }
  // Room for more texts, so that the tables need not grow (and be copied or
  // rehashed) while they come: the lookup is sized for `likelyTexts` more
  // (it is touched all over as soon as it is used, so room costs memory),
  // the texts' index and bytes for up to `maxTexts` and `maxBytes` more
  // (they fill from the front: room never used costs address space only).
  // Throws std::bad_alloc when the room cannot be had; the table then holds
  // the same texts and works as before.
  void reserve(size_t likelyTexts, size_t maxTexts, size_t maxBytes);
  // For a thread other than the interning one that has nothing else to do
  // (the import's reading thread, waiting for the storing one): sets up one
  // piece of the pages the table is about to write first (its lookup, then
  // the room after its texts and their offsets), so that the interning
  // thread finds them ready (model/pages_ahead.h). Safe while another thread
  // interns; one such thread at a time. False when there is nothing to set
  // up for now.
  bool prepareAhead() { return ahead_.prepareStep(); }

 private:
  // A slot is 0 when free, else (hash & ~mask) | (1 + the index of a text),
  // mask being slots_.size() - 1: the index is below it (the load limit
  // keeps the texts fewer than the slots). A probe starts at the slot the
  // hash's low bits name, so the high bits kept rule out nearly every other
  // text there.
  using Slot = uint32_t;
  // The slot holding `utf8`, or the free slot where it belongs.
  size_t findSlot(std::string_view utf8, uint32_t hash) const;
  bool equals(uint32_t id, std::string_view utf8) const;
  uint32_t internHashed(std::string_view utf8, uint32_t hash);
  // Adds `utf8`, not in the table, at free slot k of its probe.
  uint32_t insertAt(size_t k, std::string_view utf8, uint32_t hash);
  // Makes room for `moreTexts` more texts within the load limit.
  void growFor(size_t moreTexts);
  // Tells prepareAhead where the tables are and how far they are written.
  void publishAhead();
  // Moves the slots into a table of `slotCount` slots (a power of 2).
  void rehash(size_t slotCount);

  // The three tables a lookup reads at random live on huge pages.
  std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>> arena_;
  // Text i occupies arena_[offsets_[i], offsets_[i+1]) (the last one ends at
  // the arena's end), the offsets read through kOffsetMask: the top byte
  // holds the text's tag.
  static constexpr int kTagShift = 56;
  static constexpr uint64_t kOffsetMask = (uint64_t{1} << kTagShift) - 1;
  std::vector<uint64_t, HugePageAllocator<uint64_t>> offsets_;
  // Invariant: at most three quarters of the slots are used (a probe reads
  // the slots after the home slot, mostly in its cache line, and the slots
  // hold hash bits, so a fuller table costs little and saves memory);
  // slots_.size() is a power of 2, at most 2^32. The lookup is written all
  // over from its first texts, so each byte of a slot costs a fresh page's
  // share on a large import: hence 4 bytes, not 8.
  ZeroedArray<Slot> slots_;
  PagesAhead ahead_;
};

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

  // Column widths in 1/256 of a character of the default font (the .xls
  // file's unit), one entry per column of the sheet; a column without an
  // entry has the default width.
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

struct Workbook {
  StringTable strings;
  std::vector<Sheet> sheets;
  int32_t activeSheet = 0;
};

}  // namespace gm::model
