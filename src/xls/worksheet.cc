#include "xls/worksheet.h"

#include <algorithm>
#include <vector>

#include "common/progress.h"
#include "model/width_runs.h"
#include "xls/drawing.h"
#include "xls/little_endian.h"
#include "xls/record_ids.h"
#include "xls/records.h"
#include "xls/workbook_globals.h"

namespace gm::xls {

using model::CellRange;
using model::kXlsSheet;
using model::Sheet;

namespace {

constexpr uint16_t kRowHeightTwips = 270;  // 13.5 pt, the standard height for 11 pt ＭＳ Ｐゴシック
constexpr size_t kRowsPerBlock = 32;
constexpr size_t kRowRecordSize = 4 + 16;
constexpr size_t kLabelSstSize = 4 + 10;
static_assert(kXlsSheet.cols * kLabelSstSize <= ByteBuffer::kChunkSize, "a row's cell records fit in one reservation");

struct UsedRow {
  uint16_t row;
  uint16_t firstCol, lastCol;  // inclusive
  int32_t storedFirstCol;      // column of cells[0] in the model row
  const uint32_t* cells;
};

std::vector<UsedRow> usedRows(const Sheet& sheet) {
  std::vector<UsedRow> rows;
  for (int32_t r = sheet.firstStoredRow(); r < sheet.endStoredRow(); ++r) {
    Sheet::RowCells rc = sheet.rowCells(r);
    size_t first = 0, end = rc.count;
    while (first < end && rc.cells[first] == Sheet::kNoCell) ++first;
    if (first == end) continue;
    while (rc.cells[end - 1] == Sheet::kNoCell) --end;
    rows.push_back(UsedRow{static_cast<uint16_t>(r), static_cast<uint16_t>(rc.firstCol + static_cast<int32_t>(first)),
                           static_cast<uint16_t>(rc.firstCol + static_cast<int32_t>(end) - 1), rc.firstCol, rc.cells});
  }
  return rows;
}

// ROW := row:u16 firstCol:u16 lastCol+1:u16 height:u16 0:u16 0:u16 flags:u32
//   flags 0x000F0100: reserved bit 8 set, default cell format XF 15.
void putRow(ByteBuffer& b, const UsedRow& r) {
  uint8_t* p = b.extend(kRowRecordSize);
  const uint16_t fields[] = {rec::kRow,       16, r.row, r.firstCol, static_cast<uint16_t>(r.lastCol + 1),
                             kRowHeightTwips, 0,  0,     0x0100,     0x000F};
  for (uint16_t f : fields) {
    storeU16(p, f);
    p += 2;
  }
}

// LABELSST := row:u16 col:u16 xf:u16 sstIndex:u32, for every cell of the row.
// The row's records are reserved at once (at most 256 of 14 bytes): this
// runs once per cell of the sheet.
void putCells(ByteBuffer& b, const UsedRow& r, const SstPlan& sst) {
  const uint32_t* cells = r.cells + (r.firstCol - r.storedFirstCol);
  const size_t span = static_cast<size_t>(r.lastCol - r.firstCol) + 1;
  size_t used = 0;
  for (size_t i = 0; i < span; ++i) used += cells[i] != Sheet::kNoCell ? 1 : 0;
  uint8_t* p = b.extend(used * kLabelSstSize);
  for (size_t i = 0; i < span; ++i) {
    const uint32_t s = cells[i];
    if (s == Sheet::kNoCell) continue;
    storeU16(p, rec::kLabelSst);
    storeU16(p + 2, 10);
    storeU16(p + 4, r.row);
    storeU16(p + 6, static_cast<uint16_t>(r.firstCol + i));
    storeU16(p + 8, kXfText);
    storeU32(p + 10, sst.sstIndex(s));
    p += kLabelSstSize;
  }
}

size_t blockCount(size_t rows) { return (rows + kRowsPerBlock - 1) / kRowsPerBlock; }

// Where the INDEX fields that point at later records lie.
struct IndexFields {
  size_t defColWidth;  // the DEFCOLWIDTH record's position
  size_t dbCells;      // the first of the DBCELL positions, one u32 per row block
};

// INDEX := 0:u32 firstRow:u32 lastRow+1:u32 defColWidthPos:u32 dbCellPos:u32*
// The positions are patched when those records are written.
IndexFields writeIndex(ByteBuffer& b, const std::vector<UsedRow>& rows) {
  size_t r = beginRecord(b, rec::kIndex);
  putU32(b, 0);
  putU32(b, rows.empty() ? 0 : rows.front().row);
  putU32(b, rows.empty() ? 0 : rows.back().row + 1u);
  IndexFields fields;
  fields.defColWidth = b.size();
  putU32(b, 0);
  fields.dbCells = b.size();
  b.appendZeros(4 * blockCount(rows.size()));
  endRecord(b, r);
  return fields;
}

// CALCMODE through SAVERECALC: automatic recalculation in A1 style.
void writeCalcSettings(ByteBuffer& b) {
  putU16Record(b, rec::kCalcMode, 1);  // automatic
  putU16Record(b, rec::kCalcCount, 100);
  putU16Record(b, rec::kRefMode, 1);  // A1
  putU16Record(b, rec::kIteration, 0);
  size_t r = beginRecord(b, rec::kDelta);
  putDouble(b, 0.001);
  endRecord(b, r);
  putU16Record(b, rec::kSaveRecalc, 1);
}

// PRINTHEADERS through WSBOOL: printing, outline gutters, the standard row height.
void writeSheetSettings(ByteBuffer& b) {
  putU16Record(b, rec::kPrintHeaders, 0);
  putU16Record(b, rec::kPrintGridLines, 0);
  putU16Record(b, rec::kGridSet, 1);
  size_t r = beginRecord(b, rec::kGuts);
  b.appendZeros(8);
  endRecord(b, r);
  r = beginRecord(b, rec::kDefaultRowHeight);
  putU16(b, 0);
  putU16(b, kRowHeightTwips);
  endRecord(b, r);
  putU16Record(b, rec::kWsBool, 0x04C1);  // show automatic page breaks, outline symbols below and right
}

// DEFCOLWIDTH, whose position goes into the INDEX field at
// `defColWidthField`, then the columns of other widths:
// COLINFO := firstCol:u16 lastCol:u16 width:u16 xf:u16 flags:u16 0:u16
// Runs of adjacent columns with the same width share one record.
void writeColumnWidths(ByteBuffer& b, const Sheet& sheet, size_t defColWidthField) {
  patchU32(b, defColWidthField, static_cast<uint32_t>(b.size()));
  putU16Record(b, rec::kDefColWidth, sheet.defaultColumnWidthChars);
  for (const model::WidthRun& run : model::widthRuns(sheet, kXlsSheet.cols)) {
    size_t r = beginRecord(b, rec::kColInfo);
    putU16(b, static_cast<uint16_t>(run.firstCol));
    putU16(b, static_cast<uint16_t>(run.lastCol));
    putU16(b, run.width);
    putU16(b, kXfDefaultCell);
    putU16(b, 0x0002);  // width set by the user (not the default)
    putU16(b, 0);
    endRecord(b, r);
  }
}

// DIMENSIONS := firstRow:u32 lastRow+1:u32 firstCol:u16 lastCol+1:u16 0:u16
void writeDimensions(ByteBuffer& b, const std::vector<UsedRow>& rows) {
  size_t r = beginRecord(b, rec::kDimensions);
  if (rows.empty()) {
    b.appendZeros(14);
  } else {
    uint16_t firstCol = 0xFFFF, lastCol = 0;
    for (const UsedRow& u : rows) {
      firstCol = std::min(firstCol, u.firstCol);
      lastCol = std::max(lastCol, u.lastCol);
    }
    putU32(b, rows.front().row);
    putU32(b, rows.back().row + 1u);
    putU16(b, firstCol);
    putU16(b, static_cast<uint16_t>(lastCol + 1));
    putU16(b, 0);
  }
  endRecord(b, r);
}

// Row blocks, each followed by its DBCELL, whose position goes into the
// INDEX field at `dbCellFields` + 4 * block.
// DBCELL := firstRowOffset:u32 cellOffset:u16*
//   firstRowOffset: from the DBCELL back to the block's first ROW;
//   cellOffset[0]: from the end of the first ROW to the first row's first
//   cell; cellOffset[i]: from row i-1's first cell to row i's first cell.
void writeRowBlocks(ByteBuffer& b, const std::vector<UsedRow>& rows, const SstPlan& sst, size_t dbCellFields) {
  // Reported every 1024 rows, a few milliseconds of a full sheet.
  constexpr size_t kBlocksBetweenReports = 32;
  std::vector<uint16_t> cellOffsets;
  const size_t blocks = blockCount(rows.size());
  for (size_t block = 0; block < blocks; ++block) {
    if (block % kBlocksBetweenReports == 0) reportProgress(block, blocks);
    const size_t begin = block * kRowsPerBlock;
    const size_t end = std::min(rows.size(), begin + kRowsPerBlock);
    const size_t firstRowPos = b.size();
    for (size_t i = begin; i < end; ++i) putRow(b, rows[i]);
    cellOffsets.clear();
    size_t previous = firstRowPos + kRowRecordSize;
    for (size_t i = begin; i < end; ++i) {
      cellOffsets.push_back(static_cast<uint16_t>(b.size() - previous));
      previous = b.size();
      putCells(b, rows[i], sst);
    }
    const size_t dbCellPos = b.size();
    patchU32(b, dbCellFields + 4 * block, static_cast<uint32_t>(dbCellPos));
    size_t r = beginRecord(b, rec::kDbCell);
    putU32(b, static_cast<uint32_t>(dbCellPos - firstRowPos));
    for (uint16_t off : cellOffsets) putU16(b, off);
    endRecord(b, r);
  }
}

// SELECTION := pane:u8 activeRow:u16 activeCol:u16 activeRef:u16 refCount:u16
//              (firstRow:u16 lastRow:u16 firstCol:u8 lastCol:u8)*
void putSelection(ByteBuffer& b, uint8_t pane, uint16_t row, uint16_t col) {
  size_t r = beginRecord(b, rec::kSelection);
  putU8(b, pane);
  putU16(b, row);
  putU16(b, col);
  putU16(b, 0);
  putU16(b, 1);
  putU16(b, row);
  putU16(b, row);
  putU8(b, static_cast<uint8_t>(col));
  putU8(b, static_cast<uint8_t>(col));
  endRecord(b, r);
}

constexpr uint8_t kPaneBottomLeft = 2;
constexpr uint8_t kPaneTopLeft = 3;

void writeWindow(ByteBuffer& b, const Sheet& sheet, bool active) {
  // WINDOW2 flags: gridlines, headers, zeros, default header colour, outline
  // symbols (0x00B6); selected and shown (0x0600) on the active sheet;
  // frozen without split (0x0108) for a frozen first row.
  uint16_t flags = 0x00B6;
  if (active) flags |= 0x0600;
  if (sheet.frozenTopRow) flags |= 0x0108;
  size_t r = beginRecord(b, rec::kWindow2);
  putU16(b, flags);
  putU16(b, 0);     // top row shown
  putU16(b, 0);     // left column shown
  putU32(b, 0x40);  // gridline colour: automatic
  putU16(b, 0);     // zoom in page-break preview: default
  putU16(b, 0);     // zoom in normal view: default
  putU32(b, 0);
  endRecord(b, r);

  auto row = static_cast<uint16_t>(sheet.selectedRow);
  auto col = static_cast<uint16_t>(sheet.selectedCol);
  if (!sheet.frozenTopRow) {
    putSelection(b, kPaneTopLeft, row, col);
    return;
  }
  // PANE := x:u16 y:u16 topRow:u16 leftCol:u16 activePane:u8 0:u8
  // Frozen at row 1: the cursor lives in the lower pane unless it is on the
  // header row itself.
  uint8_t activePane = row >= 1 ? kPaneBottomLeft : kPaneTopLeft;
  r = beginRecord(b, rec::kPane);
  putU16(b, 0);
  putU16(b, 1);
  putU16(b, 1);
  putU16(b, 0);
  putU8(b, activePane);
  putU8(b, 0);
  endRecord(b, r);
  if (activePane == kPaneBottomLeft) {
    putSelection(b, kPaneTopLeft, 0, 0);
    putSelection(b, kPaneBottomLeft, row, col);
  } else {
    putSelection(b, kPaneTopLeft, row, col);
    putSelection(b, kPaneBottomLeft, 1, 0);
  }
}

}  // namespace

void writeWorksheet(ByteBuffer& b, const Sheet& sheet, const SstPlan& sst, const SheetContext& context) {
  const std::vector<UsedRow> rows = usedRows(sheet);
  writeBof(b, kBofWorksheet);
  const IndexFields index = writeIndex(b, rows);
  writeCalcSettings(b);
  writeSheetSettings(b);
  writeColumnWidths(b, sheet, index.defColWidth);
  if (const std::optional<CellRange>& filter = sheet.autoFilter)
    putU16Record(b, rec::kAutoFilterInfo, static_cast<uint16_t>(filter->lastCol - filter->firstCol + 1));
  writeDimensions(b, rows);
  writeRowBlocks(b, rows, sst, index.dbCells);
  if (sheet.autoFilter && context.drawingId != 0) writeFilterDropdowns(b, context.drawingId, *sheet.autoFilter);
  writeWindow(b, sheet, context.active);
  writeEof(b);
}

}  // namespace gm::xls
