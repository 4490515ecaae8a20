#include "engine/import_sink.h"

#include <algorithm>

#include "engine/text_width.h"

namespace gm::engine {

BookImportSink::BookImportSink(Book& book)
    : book_(book),
      strings_(book.workbook().strings),
      sheet_(book.sheet()),
      widths_(book.widths()),
      firstNewId_(strings_.size()) {
  pending_.reserve(kGroupCells);
  texts_.reserve(kGroupCells);
  ids_.resize(kGroupCells);
}

void BookImportSink::onCell(int32_t row, int32_t col, std::string_view utf8) {
  // The import hands over only positions on the sheet (it counts what lies
  // beyond as left out); the guard keeps a faulty caller from corrupting
  // the model.
  if (row < 0 || row >= xls::kMaxRows || col < 0 || col >= xls::kMaxCols || utf8.empty()) return;
  pending_.push_back(Pending{row, col, pendingText_.size(), utf8.size()});
  pendingText_.append(utf8);
  if (pending_.size() == kGroupCells) flush();
}

inline uint32_t BookImportSink::widthOf(uint32_t id) {
  size_t i = id - firstNewId_;
  if (id >= firstNewId_ && i < widthOfNew_.size()) return widthOfNew_[i];
  return measure(id);
}

uint32_t BookImportSink::measure(uint32_t id) {
  uint32_t units = widestLineUnits(strings_.at(id));
  // Texts are numbered in the order they are added: a new one is the next.
  if (id < firstNewId_ || id - firstNewId_ != widthOfNew_.size()) return units;
  widthOfNew_.push_back(static_cast<uint8_t>(std::min<uint32_t>(units, 255)));
  return widthOfNew_.back();
}

void BookImportSink::flush() {
  if (pending_.empty()) return;
  texts_.clear();
  for (const Pending& p : pending_) texts_.push_back(std::string_view(pendingText_).substr(p.begin, p.size));
  strings_.internAll(texts_.data(), texts_.size(), ids_.data());
  for (size_t i = 0; i < pending_.size(); ++i) {
    // The widths of repeated texts are read below: start fetching them.
    size_t k = ids_[i] - firstNewId_;
    if (ids_[i] >= firstNewId_ && k < widthOfNew_.size()) __builtin_prefetch(&widthOfNew_[k]);
    // A record's cells come in column order: its last cell in the group
    // tells how wide its row gets.
    if (i + 1 == pending_.size() || pending_[i + 1].row != pending_[i].row) sheet_.reserveRow(pending_[i].row, pending_[i].col);
  }
  for (size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    sheet_.setCell(p.row, p.col, ids_[i]);
    widths_.add(p.col, widthOf(ids_[i]));
    book_.noteUsed(p.row, p.col);
  }
  pending_.clear();
  pendingText_.clear();
}

}  // namespace gm::engine
