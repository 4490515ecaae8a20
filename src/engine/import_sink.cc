#include "engine/import_sink.h"

#include <algorithm>
#include <new>

#include "engine/text_width.h"

namespace gm::engine {

BookImportSink::BookImportSink(Book& book)
    : book_(book),
      strings_(book.workbook().strings),
      sheet_(book.sheet()),
      widths_(book.widths()),
      rows_(sheet_.size().rows),
      cols_(sheet_.size().cols),
      firstNewId_(strings_.size()) {
  pending_.reserve(kGroupCells);
  pendingCells_.reserve(kGroupCells);
  texts_.reserve(kGroupCells);
  ids_.resize(kGroupCells);
  recordCols_.resize(kGroupCells);
}

void BookImportSink::onInputSize(uint64_t bytes) {
  // Business exports hold about one distinct text per 36 bytes (the
  // repeated codes, dates and names take nothing): a lookup sized for that
  // many is not rehashed as it fills, and data with more distinct texts
  // only grows it from there. The lookup is touched all over as soon as it
  // is used, so it is sized for no more than a full sheet of such data
  // holds (5.3 million texts in 190 MB): a larger input, of which the sheet
  // can hold only part, does not get a larger lookup before its first text.
  // At most, every field but the record's last takes a delimiter besides
  // its byte, and CP932's two bytes become at most three of UTF-8; a sheet
  // holds no more texts than cells.
  constexpr uint64_t kBytesPerLikelyText = 36;
  constexpr uint64_t kMaxLikelyTexts = 6'000'000;
  constexpr uint64_t kMaxArenaBytes = uint64_t{1} << 30;
  uint64_t likelyTexts = std::min(bytes / kBytesPerLikelyText, kMaxLikelyTexts);
  const uint64_t sheetCells = static_cast<uint64_t>(rows_) * static_cast<uint64_t>(cols_);
  uint64_t maxTexts = std::min(bytes / 2 + 1, sheetCells);
  uint64_t maxBytes = std::min(bytes + bytes / 2, kMaxArenaBytes);
  try {
    strings_.reserve(static_cast<size_t>(likelyTexts), static_cast<size_t>(maxTexts), static_cast<size_t>(maxBytes));
    // At most one record per two bytes; the table of rows is touched only
    // as rows come.
    sheet_.reserveRows(static_cast<int32_t>(std::min<uint64_t>(bytes / 2 + 1, static_cast<uint64_t>(rows_))));
  } catch (const std::bad_alloc&) {
    // Without the room the tables grow as texts come, as they would anyway.
  }
}

void BookImportSink::onCell(int32_t row, int32_t col, std::string_view utf8) {
  // The import hands over only positions on the sheet (it counts what lies
  // beyond as left out); the guard keeps a faulty caller from corrupting
  // the model.
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_ || utf8.empty()) return;
  pending_.push_back(Pending{row, col, pendingText_.size(), utf8.size()});
  pendingText_.append(utf8);
  if (pending_.size() == kGroupCells) flush();
}

inline uint8_t BookImportSink::measure(uint32_t id) const {
  return static_cast<uint8_t>(std::min<uint32_t>(widestLineUnits(strings_.at(id)), 255));
}

inline uint32_t BookImportSink::widthOf(uint32_t id) const {
  return id >= firstNewId_ ? strings_.tag(id) : measure(id);
}

void BookImportSink::onCells(const Cell* cells, size_t count) { onHashedCells(cells, nullptr, count); }

void BookImportSink::onHashedCells(const Cell* cells, const uint32_t* hashes, size_t count) {
  flush();  // cells that came one by one go first
  for (size_t start = 0; start < count; start += kGroupCells) {
    size_t n = std::min(kGroupCells, count - start);
    const Cell* group = cells + start;
    // Unsigned, a negative position is beyond the sheet too: one comparison each.
    bool allValid = true;
    const auto rows = static_cast<uint32_t>(rows_), cols = static_cast<uint32_t>(cols_);
    for (size_t i = 0; i < n; ++i) {
      const Cell& c = group[i];
      allValid &= (static_cast<uint32_t>(c.row) < rows) & (static_cast<uint32_t>(c.col) < cols) & !c.utf8.empty();
    }
    if (allValid) {
      store(group, hashes ? hashes + start : nullptr, n);
    } else {
      for (size_t i = 0; i < n; ++i) onCell(group[i].row, group[i].col, group[i].utf8);
      flush();
    }
  }
}

void BookImportSink::flush() {
  if (pending_.empty()) return;
  pendingCells_.clear();
  for (const Pending& p : pending_)
    pendingCells_.push_back(Cell{p.row, p.col, std::string_view(pendingText_).substr(p.begin, p.size)});
  store(pendingCells_.data(), nullptr, pendingCells_.size());
  pending_.clear();
  pendingText_.clear();
}

void BookImportSink::store(const Cell* cells, const uint32_t* hashes, size_t count) {
  texts_.clear();
  for (size_t i = 0; i < count; ++i) texts_.push_back(cells[i].utf8);
  const uint32_t known = strings_.size();
  strings_.internAll(texts_.data(), texts_.size(), ids_.data(), hashes);
  // The group's new texts lie one after the other in the table.
  for (uint32_t id = known; id < strings_.size(); ++id) strings_.setTag(id, measure(id));
  // A record's cells come in column order: each record's run of cells in
  // the group goes into its row at once.
  for (size_t i = 0; i < count;) {
    const int32_t row = cells[i].row;
    size_t n = 0;
    for (; i + n < count && cells[i + n].row == row; ++n) recordCols_[n] = cells[i + n].col;
    sheet_.setCells(row, recordCols_.data(), ids_.data() + i, n);
    i += n;
  }
  for (size_t i = 0; i < count; ++i) {
    const Cell& c = cells[i];
    widths_.add(c.col, widthOf(ids_[i]));
    book_.noteUsed(c.row, c.col);
  }
}

}  // namespace gm::engine
