#include "xls/workbook.h"

#include <algorithm>

namespace gm::xls {

uint32_t StringTable::intern(std::string_view utf8) {
  auto it = index_.find(utf8);
  if (it != index_.end()) return it->second;
  uint32_t id = static_cast<uint32_t>(offsets_.size());
  offsets_.push_back(arena_.size());
  lengths_.push_back(static_cast<uint32_t>(utf8.size()));
  arena_.append(utf8);
  index_.emplace(std::string(utf8), id);
  return id;
}

std::string_view StringTable::at(uint32_t index) const {
  return std::string_view(arena_).substr(offsets_[index], lengths_[index]);
}

void Sheet::setCell(int32_t row, int32_t col, uint32_t stringIndex) {
  size_t r = static_cast<size_t>(row - rowOrigin_);
  size_t c = static_cast<size_t>(col - colOrigin_);
  if (rows_.size() <= r) rows_.resize(r + 1);
  std::vector<uint32_t>& cells = rows_[r];
  if (cells.size() <= c) cells.resize(c + 1, kNoCell);
  cells[c] = stringIndex;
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
    rows_[r].clear();
    rows_[r].shrink_to_fit();
  }
}

std::optional<CellRange> Sheet::usedRange() const {
  std::optional<CellRange> range;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const std::vector<uint32_t>& cells = rows_[r];
    auto first = std::find_if(cells.begin(), cells.end(), [](uint32_t v) { return v != kNoCell; });
    if (first == cells.end()) continue;
    auto last = std::find_if(cells.rbegin(), cells.rend(), [](uint32_t v) { return v != kNoCell; });
    int32_t row = static_cast<int32_t>(r) + rowOrigin_;
    int32_t firstCol = static_cast<int32_t>(first - cells.begin()) + colOrigin_;
    int32_t lastCol = static_cast<int32_t>(cells.rend() - last) - 1 + colOrigin_;
    if (!range) {
      range = CellRange{row, row, firstCol, lastCol};
    } else {
      range->lastRow = row;
      range->firstCol = std::min(range->firstCol, firstCol);
      range->lastCol = std::max(range->lastCol, lastCol);
    }
  }
  return range;
}

uint64_t Sheet::cellCount() const {
  uint64_t n = 0;
  for (const auto& cells : rows_) n += static_cast<uint64_t>(std::count_if(cells.begin(), cells.end(), [](uint32_t v) { return v != kNoCell; }));
  return n;
}

}  // namespace gm::xls
