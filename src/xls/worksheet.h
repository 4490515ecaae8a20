// One worksheet substream, BOF to EOF.
//
//   BOF INDEX calc-settings sheet-settings DEFCOLWIDTH COLINFO*
//   [AUTOFILTERINFO] DIMENSIONS row-block* [MSODRAWING OBJ]* WINDOW2
//   [PANE] SELECTION+ EOF
//   calc-settings  := CALCMODE CALCCOUNT REFMODE ITERATION DELTA SAVERECALC
//   sheet-settings := PRINTHEADERS PRINTGRIDLINES GRIDSET GUTS DEFAULTROWHEIGHT WSBOOL
//   row-block := ROW{1,32} cell-records DBCELL
#pragma once

#include <cstdint>

#include "model/workbook.h"
#include "xls/byte_buffer.h"
#include "xls/sst.h"

namespace gm::xls {

struct SheetContext {
  bool active = false;
  uint32_t drawingId = 0;  // 0: no drawing (no autofilter)
};

// The sheet's cells must lie on the sheet (checked by validateWorkbook).
void writeWorksheet(ByteBuffer& b, const model::Sheet& sheet, const SstPlan& sst, const SheetContext& context);

}  // namespace gm::xls
