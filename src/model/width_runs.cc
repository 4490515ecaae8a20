/*
 * Merges neighbouring columns of equal width into runs in one left-to-right pass.
 */
#include "model/width_runs.h"

#include <algorithm>
#include <cstddef>

namespace gm::model {

std::vector<WidthRun> widthRuns(const Sheet& sheet, int32_t columns) {
  const auto& w = sheet.columnWidths;
  // Clamped before the cast, as a negative count would become a huge size_t.
  const size_t end = std::min(w.size(), static_cast<size_t>(std::max(columns, 0)));
  std::vector<WidthRun> runs;
  // Widths 9, 9, none, 9 give runs 0..1 and 3..3.
  for (size_t c = 0; c < end;) {
    if (!w[c]) {
      ++c;
      continue;
    }
    size_t last = c;
    while (last + 1 < end && w[last + 1] == w[c]) ++last;
    runs.push_back(WidthRun{static_cast<int32_t>(c), static_cast<int32_t>(last), *w[c]});
    c = last + 1;
  }
  return runs;
}

}  // namespace gm::model
