#include "xls/drawing.h"

#include <algorithm>

#include "xls/little_endian.h"
#include "xls/record_ids.h"
#include "xls/records.h"

namespace gm::xls {

using model::CellRange;
using model::kXlsSheet;

namespace {

void putArtHeader(ByteBuffer& b, uint16_t version, uint16_t instance, uint16_t type, uint32_t length) {
  putU16(b, static_cast<uint16_t>(version | (instance << 4)));
  putU16(b, type);
  putU32(b, length);
}

void putProperty(ByteBuffer& b, uint16_t id, uint32_t value) {
  putU16(b, id);
  putU32(b, value);
}

constexpr uint32_t kShapesPerDrawing = 1024;
constexpr uint32_t kDropdownSpContainer = 88;  // contents of one dropdown's SpContainer
constexpr uint32_t kGroupSpContainer = 40;

// SpContainer of dropdown `k` (1-based) over column `col` of header row `row`.
void putDropdownShape(ByteBuffer& b, uint32_t drawingId, uint32_t k, uint16_t row, uint16_t col) {
  putArtHeader(b, 0xF, 0, 0xF004, kDropdownSpContainer);
  // FSP: shape type 0xC9 (host control), flags fHaveAnchor | fHaveSpt.
  putArtHeader(b, 2, 0x0C9, 0xF00A, 8);
  putU32(b, drawingId * kShapesPerDrawing + k);
  putU32(b, 0x00000A00);
  // OPT: lock against grouping, no fill fit text, no line, print, hidden when printing.
  putArtHeader(b, 3, 5, 0xF00B, 30);
  putProperty(b, 0x007F, 0x01040104);
  putProperty(b, 0x00BF, 0x00080008);
  putProperty(b, 0x01BF, 0x00010000);
  putProperty(b, 0x01FF, 0x00080000);
  putProperty(b, 0x03BF, 0x000A0000);
  // ClientAnchor := flags:u16 (1: move with cells, don't size) col1 dx1 row1 dy1 col2 dx2 row2 dy2,
  // from the cell's top-left corner to the next cell's. On the last column
  // or row there is no next cell: the arrow ends at the cell's own far edge
  // (dx in 1/1024 of the width, dy in 1/256 of the height).
  const bool lastCol = col == kXlsSheet.cols - 1, lastRow = row == kXlsSheet.rows - 1;
  putArtHeader(b, 0, 0, 0xF010, 18);
  for (uint16_t v : {uint16_t{1}, col, uint16_t{0}, row, uint16_t{0}, uint16_t(lastCol ? col : col + 1),
                     uint16_t(lastCol ? 1023 : 0), uint16_t(lastRow ? row : row + 1), uint16_t(lastRow ? 255 : 0)})
    putU16(b, v);
  putArtHeader(b, 0, 0, 0xF011, 0);  // ClientData
}

// OBJ for dropdown `id`: ftCmo (combo box, autofilter flags), ftSbs, ftLbsData, ftEnd.
void putDropdownObj(ByteBuffer& b, uint16_t id) {
  size_t r = beginRecord(b, rec::kObj);
  putU16(b, 0x0015);  // ftCmo
  putU16(b, 0x0012);
  putU16(b, 0x0014);  // ot: drop-down list
  putU16(b, id);
  putU16(b, 0x2101);  // fLocked | fPrint | fAutoFill | fAutoLine ... as Excel writes for filter arrows
  b.appendZeros(12);
  putU16(b, 0x000C);  // ftSbs (scroll bar data), unused by a filter arrow
  putU16(b, 0x0014);
  b.appendZeros(20);
  putU16(b, 0x0013);  // ftLbsData
  putU16(b, 0x1FEE);
  putBytes(b, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x02, 0x00, 0x08, 0x00, 0x40, 0x00});
  putU32(b, 0);  // ftEnd
  endRecord(b, r);
}

}  // namespace

void writeDrawingGroup(ByteBuffer& b, const std::vector<SheetDrawing>& drawings) {
  if (drawings.empty()) return;
  uint32_t d = static_cast<uint32_t>(drawings.size());
  uint32_t shapes = 0, spidMax = 0;
  for (const SheetDrawing& dr : drawings) {
    shapes += dr.dropdowns + 1;
    spidMax = std::max(spidMax, dr.drawingId * kShapesPerDrawing + dr.dropdowns + 1);
  }
  size_t r = beginRecord(b, rec::kMsoDrawingGroup);
  uint32_t fdgg = 16 + 8 * d;
  putArtHeader(b, 0xF, 0, 0xF000, (8 + fdgg) + (8 + 18) + (8 + 16));
  putArtHeader(b, 0, 0, 0xF006, fdgg);
  putU32(b, spidMax);
  putU32(b, d + 1);  // cidcl: clusters + 1
  putU32(b, shapes);
  putU32(b, d);
  for (const SheetDrawing& dr : drawings) {
    putU32(b, dr.drawingId);
    putU32(b, dr.dropdowns + 1);
  }
  // Default shape properties: fit text, fill colour, line colour.
  putArtHeader(b, 3, 3, 0xF00B, 18);
  putProperty(b, 0x00BF, 0x00080008);
  putProperty(b, 0x0181, 0x08000041);
  putProperty(b, 0x01C0, 0x08000040);
  putArtHeader(b, 0, 4, 0xF11E, 16);  // SplitMenuColors
  for (uint32_t v : {0x0800000Du, 0x0800000Cu, 0x08000017u, 0x100000F7u}) putU32(b, v);
  endRecord(b, r);
}

void writeFilterDropdowns(ByteBuffer& b, uint32_t drawingId, const CellRange& filter) {
  uint32_t n = static_cast<uint32_t>(filter.lastCol - filter.firstCol + 1);
  uint16_t row = static_cast<uint16_t>(filter.firstRow);
  for (uint32_t k = 1; k <= n; ++k) {
    uint16_t col = static_cast<uint16_t>(filter.firstCol + static_cast<int32_t>(k) - 1);
    size_t r = beginRecord(b, rec::kMsoDrawing);
    if (k == 1) {
      uint32_t spgr = (8 + kGroupSpContainer) + n * (8 + kDropdownSpContainer);
      putArtHeader(b, 0xF, 0, 0xF002, 16 + 8 + spgr);                   // DgContainer
      putArtHeader(b, 0, static_cast<uint16_t>(drawingId), 0xF008, 8);  // FDG
      putU32(b, n + 1);
      putU32(b, drawingId * kShapesPerDrawing + n);
      putArtHeader(b, 0xF, 0, 0xF003, spgr);  // SpgrContainer
      putArtHeader(b, 0xF, 0, 0xF004, kGroupSpContainer);
      putArtHeader(b, 1, 0, 0xF009, 16);  // FSPGR
      b.appendZeros(16);
      putArtHeader(b, 2, 0, 0xF00A, 8);  // FSP of the group: fGroup | fPatriarch
      putU32(b, drawingId * kShapesPerDrawing);
      putU32(b, 0x00000005);
    }
    putDropdownShape(b, drawingId, k, row, col);
    endRecord(b, r);
    putDropdownObj(b, static_cast<uint16_t>(k));
  }
}

}  // namespace gm::xls
