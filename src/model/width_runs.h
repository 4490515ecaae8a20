// A sheet's column widths as both formats write them: adjacent columns of
// one width share one COLINFO record (.xls) or <col> element (.xlsx).
#pragma once

#include <cstdint>
#include <vector>

#include "model/sheet.h"

namespace gm::model {

struct WidthRun {
  int32_t firstCol = 0, lastCol = 0;  // inclusive
  uint16_t width = 0;                 // in the unit of Sheet::columnWidths
  bool operator==(const WidthRun&) const = default;
};

// The columns among the first `columns` that have a width of their own, in
// runs of adjacent columns of the same width, left to right. A column of
// the default width belongs to no run and ends the one before it.
std::vector<WidthRun> widthRuns(const Sheet& sheet, int32_t columns);

}  // namespace gm::model
