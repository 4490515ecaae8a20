// The autofilter's drop-down arrows as drawing objects: one combo-box shape
// per filtered column, anchored on the header cell. Every writer Excel's own
// files come from stores them, and Gnumeric drops a filter without them.
//
// OfficeArt record := verInst:u16 (version bits 0-3, instance bits 4-15)
//                     type:u16 length:u32 contents[length]
// Containers (version 0xF) hold records; their length counts everything
// inside, including SpContainers that follow in later MSODRAWING records.
#pragma once

#include <cstdint>
#include <vector>

#include "model/workbook.h"
#include "xls/byte_buffer.h"

namespace gm::xls {

// One sheet's drawing: drawing id d (1, 2, ... over the sheets that have
// one) and its shapes d*1024 (the group) + 1..dropdowns.
struct SheetDrawing {
  uint32_t drawingId = 0;
  uint32_t dropdowns = 0;
};

// Globals: MSODRAWINGGROUP describing every sheet's drawing.
void writeDrawingGroup(ByteBuffer& b, const std::vector<SheetDrawing>& drawings);

// Worksheet: MSODRAWING/OBJ pairs, one per column of the filter range.
void writeFilterDropdowns(ByteBuffer& b, uint32_t drawingId, const model::CellRange& filter);

}  // namespace gm::xls
