// The widest text of every column, kept while cells come and go, so that
// AutoFit needs no walk over the cells. Each column holds a histogram of its
// cells' widths (half-width units, 0..254, and one bucket for 255 and more,
// which all fit the widest column): adding or clearing a cell is one counter,
// and the widest text is the highest bucket in use.
//
// Columns are sheet columns; shiftRight follows an insertion in front of the
// sheet in O(1), as the sheet model's origin does.
#pragma once

#include <cstdint>
#include <optional>

#include "model/zeroed_array.h"

namespace gm::engine {

class ColumnTextWidths {
 public:
  static constexpr uint32_t kBuckets = 256;

  // For a sheet of `columns` columns. The counters' memory is taken as the
  // columns are used (an .xlsx sheet has 16,384 of them).
  explicit ColumnTextWidths(int32_t columns) : columns_(columns), counts_(static_cast<size_t>(columns) * kBuckets) {}

  void add(int32_t col, uint32_t units) { ++counts_[slot(col, units)]; }
  void remove(int32_t col, uint32_t units) { --counts_[slot(col, units)]; }
  // Every column moves `n` to the right; the caller has made sure no column
  // with cells leaves the sheet.
  void shiftRight(int32_t n) { origin_ += n; }

  // The widest text of the column in half-width units (255 standing for 255
  // and more), or nothing when the column holds no cell.
  std::optional<uint32_t> widest(int32_t col) const;

 private:
  size_t slot(int32_t col, uint32_t units) const {
    return static_cast<size_t>(col - origin_) * kBuckets + (units < kBuckets ? units : kBuckets - 1);
  }
  int32_t columns_;
  model::ZeroedArray<uint32_t> counts_;  // [stored column][bucket]
  int32_t origin_ = 0;                   // sheet column of stored column 0
};

}  // namespace gm::engine
