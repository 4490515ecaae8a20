/*
 * Carries out the members of a Range and builds ranges for the application and the worksheet. A
 * call comes in through the member table, converts its arguments and works on the rectangle the
 * object holds, which is zero-based with both ends included, whereas Row, Column and Cells count
 * from 1. Members that alter the workbook report it with changed() only after the work is done, so
 * a refused call reports nothing. No member here alters the rectangle itself: after an insertion a
 * range still names the same coordinates, not the cells that moved.
 */
#include "engine/range_object.h"

#include <algorithm>

#include "base/error.h"

namespace gm::engine {
namespace {

constexpr int32_t kXlToRight = -4161;
constexpr int32_t kXlDown = -4121;
constexpr int32_t kXlCellTypeLastCell = 11;

[[noreturn]] void methodFailed(const char* method, MessageId why) {
  throw Error(err::kApplicationDefined, Message(MessageId::kMethodFailed, {"Range", method, why}));
}

}  // namespace

const MemberTable<RangeObject>& RangeObject::members() {
  // Built on the first call and shared by all ranges. A parameter's place in its list is the index
  // the method asks Arguments for, so Shift and Type are both read at 0.
  static const MemberTable<RangeObject> table{
      {"Insert", {{"Shift"}}, &RangeObject::insert},
      {"ClearContents", {}, &RangeObject::clearContents},
      {"Select", {}, &RangeObject::select},
      {"EntireColumn", {}, &RangeObject::entireColumn},
      {"EntireRow", {}, &RangeObject::entireRow},
      {"AutoFit", {}, &RangeObject::autoFit},
      {"AutoFilter", {}, &RangeObject::autoFilter},
      {"SpecialCells", {{"Type", true}}, &RangeObject::specialCells},
      {"Row", {}, &RangeObject::row},
      {"Column", {}, &RangeObject::column},
      {"Address", {}, &RangeObject::address},
  };
  return table;
}

// The new object shares the engine state with this one and leaves this one's area as it was.
Variant RangeObject::rangeOf(const CellRange& area) const {
  return Variant(ObjectRef(std::make_shared<RangeObject>(state_, area)));
}

// Inserting costs O(1) per row or column because the engine inserts only in
// front of the sheet (whole columns from A, whole rows from 1), where the
// sheet model moves its origin instead of its cells.
Variant RangeObject::insert(const Arguments& args) {
  Book& b = book("Insert");
  bool columns = coversWholeColumns(area_, size()), rows = coversWholeRows(area_, size());
  // With no Shift, the direction follows from the shape: "A:B" shifts right, "1:2" shifts down. A
  // block of cells, or the whole sheet, which is both shapes at once, gives 0 and ends in the
  // refusal that names the Shift values.
  int32_t shift = columns && !rows ? kXlToRight : rows && !columns ? kXlDown : 0;
  if (const Variant* v = args.find(0)) shift = asInteger(*v);
  if (shift == kXlToRight && columns && area_.firstCol == 0) {
    // Both ends are included, hence the + 1: "A:C" is 0 to 2 and inserts 3 columns.
    b.insertColumnsAtLeft(area_.lastCol - area_.firstCol + 1);
  } else if (shift == kXlDown && rows && area_.firstRow == 0) {
    b.insertRowsAtTop(area_.lastRow - area_.firstRow + 1);
  } else if ((shift == kXlToRight && rows) || (shift == kXlDown && columns)) {
    // Whole rows shifted right, or whole columns shifted down, would push
    // their last cells off the sheet, as in Excel.
    methodFailed("Insert", MessageId::kInsertPushesCellsOff);
  } else if (shift != kXlToRight && shift != kXlDown) {
    methodFailed("Insert", MessageId::kInsertShiftValues);
  } else {
    methodFailed("Insert", MessageId::kInsertWholeLinesOnly);
  }
  state_->changed();
  return Variant(true);
}

Variant RangeObject::clearContents(const Arguments&) {
  book("ClearContents").clearContents(area_);
  state_->changed();
  return Variant(true);
}

Variant RangeObject::select(const Arguments&) {
  Book& b = book("Select");
  // Only the top left cell is kept: selecting B2:D5 stores row 1 and column 1. FreezePanes reads
  // this cell when the window has no split.
  b.sheet().selectedRow = area_.firstRow;
  b.sheet().selectedCol = area_.firstCol;
  state_->changed();
  return Variant(true);
}

// Works from the sheet size alone, without asking for the workbook: B2:C3 keeps columns 1 to 2 and
// takes rows 0 to the last.
Variant RangeObject::entireColumn(const Arguments&) {
  return rangeOf(CellRange{0, size().rows - 1, area_.firstCol, area_.lastCol});
}

Variant RangeObject::entireRow(const Arguments&) {
  return rangeOf(CellRange{area_.firstRow, area_.lastRow, 0, size().cols - 1});
}

Variant RangeObject::autoFit(const Arguments&) {
  Book& b = book("AutoFit");
  // Columns are tested first, so a range over the whole sheet has its columns fitted.
  if (coversWholeColumns(area_, size())) {
    b.autoFitColumns(area_.firstCol, area_.lastCol);
  } else if (!coversWholeRows(area_, size())) {
    // Row heights are not kept: fitting whole rows changes nothing.
    methodFailed("AutoFit", MessageId::kAutoFitWholeLinesOnly);
  }
  state_->changed();
  return Variant(true);
}

// Without arguments AutoFilter switches the filter arrows: it removes the
// sheet's autofilter when there is one, else sets it on exactly this range.
Variant RangeObject::autoFilter(const Arguments&) {
  model::Sheet& sheet = book("AutoFilter").sheet();
  if (sheet.autoFilter) {
    sheet.autoFilter.reset();
  } else {
    sheet.autoFilter = area_;
  }
  state_->changed();
  return Variant(true);
}

Variant RangeObject::specialCells(const Arguments& args) {
  Book& b = book("SpecialCells");
  int32_t type = asInteger(args.required(0));
  if (type != kXlCellTypeLastCell) methodFailed("SpecialCells", MessageId::kLastCellTypeOnly);
  return rangeOf(b.lastCell());
}

// A range of several cells answers for its first row: B3:D9 gives 3.
Variant RangeObject::row(const Arguments&) { return Variant(int32_t{area_.firstRow + 1}); }
Variant RangeObject::column(const Arguments&) { return Variant(int32_t{area_.firstCol + 1}); }
Variant RangeObject::address(const Arguments&) { return Variant(formatRangeAddress(area_)); }

namespace {

// Turns one argument of Range into an area. A range object gives its own rectangle; another kind
// of object, or an empty reference, is a type mismatch, while text that cannot be parsed is error
// 1004 naming the address.
CellRange areaOf(const Variant& cell, model::SheetSize size) {
  if (cell.kind() == VariantKind::Object) {
    if (auto* range = dynamic_cast<RangeObject*>(cell.object().get())) return range->area();
    throw Error(err::kTypeMismatch);
  }
  const std::string& address = asText(cell);
  std::optional<CellRange> area = parseRangeAddress(address, size);
  if (!area) throw Error(err::kApplicationDefined, Message(MessageId::kInvalidRangeAddress, {address}));
  return *area;
}

// Cells(n) alone counts cells row by row from A1.
CellRange cellAt(int32_t row, int32_t col, model::SheetSize size) {
  // Tested while still counting from 1, so the 0 that callers pass for an unusable index is
  // refused here too.
  if (row < 1 || row > size.rows || col < 1 || col > size.cols)
    throw Error(err::kApplicationDefined, Message(MessageId::kCellsOutsideSheet));
  return CellRange{row - 1, row - 1, col - 1, col - 1};
}

// A column may be given by letter: "B" is parsed as "B1" and gives 2. The result 0 stands for text
// that names no single column; cellAt then refuses it.
int32_t columnNumber(const Variant& v, model::SheetSize size) {
  if (v.kind() != VariantKind::Text) return asInteger(v);
  std::optional<CellRange> area = parseRangeAddress(v.text() + "1", size);
  if (!area || area->firstCol != area->lastCol) return 0;
  return area->firstCol + 1;
}

}  // namespace

Variant rangeProperty(const std::shared_ptr<EngineState>& state, const Arguments& args) {
  // Called for its check alone: without a workbook the arguments are not looked at.
  state->requireBook("Range");
  const model::SheetSize size = state->sheetSize;
  CellRange area = areaOf(args.required(0), size);
  if (const Variant* second = args.find(1)) {
    CellRange other = areaOf(*second, size);
    // Spans both areas whatever their order: Range("B2", "D1") covers rows 0 to 1 and columns 1 to
    // 3, which is B1:D2.
    area = CellRange{std::min(area.firstRow, other.firstRow), std::max(area.lastRow, other.lastRow),
                     std::min(area.firstCol, other.firstCol), std::max(area.lastCol, other.lastCol)};
  }
  return Variant(ObjectRef(std::make_shared<RangeObject>(state, area)));
}

Variant cellsProperty(const std::shared_ptr<EngineState>& state, const Arguments& args) {
  state->requireBook("Cells");
  const model::SheetSize size = state->sheetSize;
  const Variant* row = args.find(0);
  const Variant* col = args.find(1);
  CellRange area = wholeSheet(size);
  if (row && col) {
    area = cellAt(asInteger(*row), columnNumber(*col, size), size);
  } else if (row) {
    // 64 bits are needed because an .xlsx sheet has 1048576 * 16384 cells, more than int32_t
    // holds. On an .xls sheet of 256 columns, Cells(257) gives 256 / 256 + 1 = row 2 and 256 % 256
    // + 1 = column 1, which is A2.
    int64_t n = asInteger(*row);
    if (n < 1 || n > int64_t{size.rows} * size.cols) n = 0;  // refused by cellAt
    area = n == 0 ? cellAt(0, 0, size)
                  : cellAt(static_cast<int32_t>((n - 1) / size.cols) + 1, static_cast<int32_t>((n - 1) % size.cols) + 1,
                           size);
  } else if (col) {
    throw Error(err::kArgNotOptional);
  }
  return Variant(ObjectRef(std::make_shared<RangeObject>(state, area)));
}

}  // namespace gm::engine
