/*
 * Answers the widest-text query from the histogram alone, in at most 256 steps however many cells
 * the column has.
 */
#include "engine/column_text_widths.h"

namespace gm::engine {

std::optional<uint32_t> ColumnTextWidths::widest(int32_t col) const {
  int32_t stored = col - origin_;
  // After shiftRight(2), sheet column 5 is stored column 3, and column 1 gives -1: nothing.
  if (stored < 0 || stored >= columns_) return std::nullopt;
  const uint32_t* buckets = &counts_[static_cast<size_t>(stored) * kBuckets];
  for (uint32_t units = kBuckets; units-- > 0;)
    if (buckets[units] != 0) return units;
  return std::nullopt;
}

}  // namespace gm::engine
