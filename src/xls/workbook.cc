/*
 * Keeps each distinct text once in an arena and lets sheet cells refer to it by index. Interning
 * hashes the text, probes the slot table and appends only unknown texts, so equal texts share an
 * id. Sheets store rows of such ids relative to an origin, with kNoCell marking gaps.
 */
#include "xls/workbook.h"

#include <algorithm>

namespace gm::xls {

namespace {
uint32_t hashText(std::string_view s) {
  uint64_t h = std::hash<std::string_view>{}(s);
  return static_cast<uint32_t>(h ^ (h >> 32));
}
}  // namespace

// Linear probing over slots that hold id + 1, with 0 for empty. Returns the text's slot or the
// empty one where it belongs. The mask needs a power-of-two size, and the loop needs an empty slot
// to end.
size_t StringTable::findSlot(std::string_view utf8, uint32_t hash) const {
  size_t mask = slots_.size() - 1;
  for (size_t k = hash & mask;; k = (k + 1) & mask) {
    uint32_t entry = slots_[k];
    if (entry == 0) return k;
    uint32_t id = entry - 1;
    if (hashes_[id] == hash && at(id) == utf8) return k;
  }
}

void StringTable::grow() {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
  size_t mask = slots_.size() - 1;
  // Entries are distinct, so the saved hashes suffice to place them again.
  for (uint32_t entry : old) {
    if (entry == 0) continue;
    size_t k = hashes_[entry - 1] & mask;
    while (slots_[k] != 0) k = (k + 1) & mask;
    slots_[k] = entry;
  }
}

uint32_t StringTable::intern(std::string_view utf8) {
  // Grows before probing, as growing moves slots. The table stays at most half full: with 8 texts
  // stored, 18 > 16 doubles it to 32.
  if ((offsets_.size() + 1) * 2 > slots_.size()) grow();
  uint32_t hash = hashText(utf8);
  size_t slot = findSlot(utf8, hash);
  if (slots_[slot] != 0) return slots_[slot] - 1;
  uint32_t id = static_cast<uint32_t>(offsets_.size());
  offsets_.push_back(arena_.size());
  hashes_.push_back(hash);
  arena_.append(utf8);
  slots_[slot] = id + 1;
  return id;
}

std::string_view StringTable::at(uint32_t index) const {
  uint64_t begin = offsets_[index];
  // A text ends where the next begins, the last at the arena's end.
  uint64_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : arena_.size();
  return std::string_view(arena_).substr(begin, end - begin);
}

// Row and column must not lie before the origin; unlike cell(), this does not check.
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
    // The emptied row keeps its place, so later rows keep their numbers.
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
    // With 5 stored cells and the last used at index 3, the reverse distance is 4, less 1 gives 3.
    int32_t lastCol = static_cast<int32_t>(cells.rend() - last) - 1 + colOrigin_;
    if (!range) {
      range = CellRange{row, row, firstCol, lastCol};
    } else {
      // Rows come in ascending order, so the latest used one is the last.
      range->lastRow = row;
      range->firstCol = std::min(range->firstCol, firstCol);
      range->lastCol = std::max(range->lastCol, lastCol);
    }
  }
  return range;
}

// Points into the row's own storage, so changing the row can invalidate it; gaps appear as
// kNoCell.
Sheet::RowCells Sheet::rowCells(int32_t row) const {
  if (row < rowOrigin_) return {};
  size_t r = static_cast<size_t>(row - rowOrigin_);
  if (r >= rows_.size()) return {};
  return RowCells{colOrigin_, rows_[r].data(), rows_[r].size()};
}

uint64_t Sheet::cellCount() const {
  uint64_t n = 0;
  for (const auto& cells : rows_) n += static_cast<uint64_t>(std::count_if(cells.begin(), cells.end(), [](uint32_t v) { return v != kNoCell; }));
  return n;
}

}  // namespace gm::xls
